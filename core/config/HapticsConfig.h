#pragma once
// The haptic pattern of each game moment, `GameConfig::Haptics`, and the gate that keeps patterns
// from piling up. The gated play operations belong to the haptic player (core/HapticManager), which
// reads the gate fields below.

#include "core/config/ConfigTypes.h"
#include "engine/assets/Reflector.h"

struct HapticsVariableEditor
{
    /// One of the player's body parts is in a contact that counts as a hit.
    TavrinSDKSlim::HapticPatternId Melee = 0;
    /// The player collects an energy item.
    TavrinSDKSlim::HapticPatternId Collect = 0;
    /// The player kicks.
    TavrinSDKSlim::HapticPatternId Kick = 0;
    /// The player is awarded a kill.
    TavrinSDKSlim::HapticPatternId Kill = 0;
    /// The level is completed.
    TavrinSDKSlim::HapticPatternId Complete = 0;
    /// The level is failed with a revive offered.
    TavrinSDKSlim::HapticPatternId Fail = 0;
    /// Least seconds of real time between two patterns played through this record.
    float m_DelayBetweenHaptics = 0.1f;
    /// Run-time state of that gate: false from a played pattern until the delay has passed. Not a
    /// setting, so it is not read from the asset.
    bool m_IsHapticReady = true;

    void Reflect(engine::Reflector& r)
    {
        r.Field("Melee", Melee);
        r.Field("Collect", Collect);
        r.Field("Kick", Kick);
        r.Field("Kill", Kill);
        r.Field("Complete", Complete);
        r.Field("Fail", Fail);
        r.Field("m_DelayBetweenHaptics", m_DelayBetweenHaptics);
    }
};
