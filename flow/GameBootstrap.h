#pragma once
// Builds the game's one scene from its authored template ("scenes/Game.json"): the manager root with
// the core managers on its children, and the scene-wide managers beside it. The whole tree is built
// before any manager wakes, so the managers come to life in their execution order.

#include <string_view>

namespace engine
{
class Engine;
class GameObject;
}
struct LevelsVariablesEditor;

namespace TavrinSDKSlim
{

inline constexpr std::string_view k_GameSceneAssetPath = "scenes/Game.json";

/// Instantiates the game scene in `io_Engine`'s scene and wakes it; returns the scene's root object.
/// Throws engine::AssetError when the scene template cannot be loaded.
engine::GameObject& BuildGameScene(engine::Engine& io_Engine);

/// Loads every level template `i_Levels` lists, so that a broken arena is found at start-up rather
/// than when its level comes; they stay cached for play. Throws engine::AssetError naming the first
/// that does not load or whose root is not a level.
void LoadLevelTemplates(const LevelsVariablesEditor& i_Levels);

} // namespace TavrinSDKSlim
