/*
 * Answers the game-state machine with fixed values and empty actions; only level creation touches
 * the scene.
 */
#include "core/GameFlowHooks.h"

#include "engine/core/Engine.h"

namespace TavrinSDKSlim::GameFlowHooks
{

void InitDeveloperAids() {}

engine::GameObject* InstantiateLevel(int i_Level)
{
    // Level 3 becomes "Level 3"; the address of a reference is never null.
    return &engine::CurrentScene().CreateObject("Level " + std::to_string(i_Level));
}

void ShufflePlayerVisuals() {}
void PlayCompleteHaptic() {}
void PlayFailHaptic() {}
float LevelCompleteDelay() { return 1.0f; }
bool OpenLevelFailedScreenAfterReviveScreen() { return false; }

} // namespace TavrinSDKSlim::GameFlowHooks
