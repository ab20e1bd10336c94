#pragma once
// Registration of the UI components under their template type names: "Canvas", "CanvasScaler",
// "RectTransform", "CanvasGroup", "Image", "Text", "RichText", "Button", "SafeArea". The executable calls
// it (registering twice is harmless).

namespace engine
{

class ComponentRegistry;

void RegisterUiToolkitComponents(ComponentRegistry& io_Registry);

} // namespace engine
