#pragma once

namespace TavrinSDKSlim::GameManagerV1
{

/// The states of the level cycle. The values are stored and compared as integers.
enum class eGameState : int
{
    Idle = 0,
    Playing = 1,
    Paused = 2,
    GamePreOver = 3, ///< lost, a revive is offered
    GameOver = 4,    ///< lost for good
    Finished = 5,    ///< won
    IsReloading = 6, ///< declared; no operation sets it
};
static_assert(static_cast<int>(eGameState::Finished) == 5 && static_cast<int>(eGameState::IsReloading) == 6);

const char* ToString(eGameState i_State);

} // namespace TavrinSDKSlim::GameManagerV1
