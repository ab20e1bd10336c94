#pragma once
// Registration of the coin and collectable components.

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

/// Registers this module's component types under the names templates use (repeating is harmless).
void RegisterCollectablesComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
