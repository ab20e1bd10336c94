#pragma once
// The one place where every component type that templates may name is registered.

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

/// Registers the engine's and the game's components (call once at start-up; repeating is harmless).
void RegisterGameComponents(engine::ComponentRegistry& io_Registry);

// One function per folder, so that each module lists its own components.
void RegisterCoreComponents(engine::ComponentRegistry& io_Registry);
void RegisterGameplayComponents(engine::ComponentRegistry& io_Registry);
void RegisterUiComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
