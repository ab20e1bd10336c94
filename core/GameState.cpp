/*
 * Turns a level-cycle state into its enumerator's spelling.
 */
#include "core/GameState.h"

namespace TavrinSDKSlim::GameManagerV1
{

const char* ToString(eGameState i_State)
{
    switch (i_State)
    {
    case eGameState::Idle: return "Idle";
    case eGameState::Playing: return "Playing";
    case eGameState::Paused: return "Paused";
    case eGameState::GamePreOver: return "GamePreOver";
    case eGameState::GameOver: return "GameOver";
    case eGameState::Finished: return "Finished";
    case eGameState::IsReloading: return "IsReloading";
    }
    // Reached only by a value outside the enumerators, such as a cast 7; without a default case,
    // compilers can warn about an unlisted state.
    return "Unknown";
}

} // namespace TavrinSDKSlim::GameManagerV1
