#pragma once
// Registration of the UI components under their template type names: "Canvas", "CanvasScaler",
// "RectTransform", "CanvasGroup", "Image", "Text", "RichText", "Button". The game's start-up calls it
// once (registering twice is harmless).

namespace engine
{

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& io_Registry);

} // namespace engine
