#pragma once
// Registration of the menus', HUD's and widgets' components.

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

/// Registers this module's component types under the names templates use (repeating is harmless).
void RegisterUiComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
