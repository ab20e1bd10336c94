#pragma once
// The static level and game events of the game-state machine. Subscribers register when they are
// enabled and unregister when disabled (Add(this, ...) / Remove(this)).

#include "engine/core/Event.h"

#include <array>
#include <vector>

namespace TavrinSDKSlim::GameManagerV1
{

using GameEvent = engine::Event<>;
using LevelEvent = engine::Event<>;

struct GameEvents
{
    static inline LevelEvent OnLevelLoaded;
    static inline LevelEvent OnLevelStarted;
    static inline LevelEvent OnLevelCompleted;
    static inline LevelEvent OnLevelFailed;
    static inline LevelEvent OnLevelFailedNoContinue;
    static inline LevelEvent OnLevelContinue;
    static inline GameEvent OnGameReset;
    static inline GameEvent OnLevelReset;
    static inline GameEvent OnGamePause;
    static inline GameEvent OnGameUnPause;

    /// Every event with its name, in declaration order (for observers that log or record them all).
    struct Named
    {
        const char* name;
        engine::Event<>* event;
    };
    static const std::array<Named, 10>& All()
    {
        static const std::array<Named, 10> s_All{{
            {"OnLevelLoaded", &OnLevelLoaded},
            {"OnLevelStarted", &OnLevelStarted},
            {"OnLevelCompleted", &OnLevelCompleted},
            {"OnLevelFailed", &OnLevelFailed},
            {"OnLevelFailedNoContinue", &OnLevelFailedNoContinue},
            {"OnLevelContinue", &OnLevelContinue},
            {"OnGameReset", &OnGameReset},
            {"OnLevelReset", &OnLevelReset},
            {"OnGamePause", &OnGamePause},
            {"OnGameUnPause", &OnGameUnPause},
        }};
        return s_All;
    }
};

/// Reserved tween ids. Tweens with an id in ExclusionIds() survive the reset's tween kill.
class TweenIDsBase
{
  public:
    static constexpr int RateUsRays = -100;
    static constexpr int NoKillOnReset = -90;
    static constexpr int Default = -80;
    /// The SDK's reserved ids that a reset never touches: RateUsRays, NoKillOnReset.
    static const std::vector<int>& IdsBase()
    {
        static const std::vector<int> s_Ids{RateUsRays, NoKillOnReset};
        return s_Ids;
    }
};

class TweenIDs : public TweenIDsBase
{
  public:
    static constexpr int Example = 1;
    /// The ids excluded from the reset's tween kill: the SDK's, then the game's (-100, -90, 1).
    static const std::vector<int>& ExclusionList()
    {
        static const std::vector<int> s_Ids = [] {
            std::vector<int> ids = IdsBase();
            ids.push_back(Example);
            return ids;
        }();
        return s_Ids;
    }
};

} // namespace TavrinSDKSlim::GameManagerV1
