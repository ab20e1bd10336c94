#pragma once
// Builds the game's one scene: the manager root with the core managers on its children. The whole
// tree is built before any manager wakes, so the managers come to life in their execution order.

namespace engine
{
class Engine;
class GameObject;
}

namespace TavrinSDKSlim
{

/// Creates the scene's managers in `io_Engine`'s scene and wakes them; returns the manager root.
engine::GameObject& BuildGameScene(engine::Engine& io_Engine);

} // namespace TavrinSDKSlim
