#pragma once
// Registration of the game flow's components: the manager root and the game manager.

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

/// Registers this module's component types under the names templates use (repeating is harmless).
void RegisterFlowComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
