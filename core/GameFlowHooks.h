#pragma once
// What the game-state machine reads from the configuration and asks of the level, haptics and
// developer modules, gathered in one place.

namespace engine
{
class GameObject;
}

namespace TavrinSDKSlim::GameFlowHooks
{

/// Lets the debug record create its developer aids.
void InitDeveloperAids();
/// Builds the level template of the given level number; the level sets itself up as it is enabled.
engine::GameObject* InstantiateLevel(int i_Level);
/// Shuffles the player visuals in place.
void ShufflePlayerVisuals();
void PlayCompleteHaptic();
void PlayFailHaptic();
/// Seconds of real time between a win and the completed screen.
float LevelCompleteDelay();
bool OpenLevelFailedScreenAfterReviveScreen();

} // namespace TavrinSDKSlim::GameFlowHooks
