#pragma once
// Registration of the arena's components: level, characters, energy, score, camera and pointers.

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

/// Registers this module's component types under the names templates use (repeating is harmless).
void RegisterGameplayComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
