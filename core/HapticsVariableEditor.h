#pragma once
// The haptics record of the game configuration: the pattern of each game moment, and the gate that
// keeps them from playing too often.
//
// Every moment goes through PlayHaptic, which shares one gate: a request closes it for
// m_DelayBetweenHaptics seconds of real time, and requests that arrive while it is closed are dropped,
// not queued. The gate closes even when the haptic player's switches silence the request, so turning
// vibration off does not change which later requests pass.
//
// JSON fields: "Melee", "Collect", "Kick", "Kill", "Complete", "Fail" (pattern numbers, 0-9) and
// "m_DelayBetweenHaptics" (seconds). The gate itself is run-time state and is not authored.

#include "core/HapticManager.h"

#include <memory>

namespace engine
{
class Reflector;
}

class HapticsVariableEditor
{
  public:
    using HapticTypes = TavrinSDKSlim::HapticTypes;

    HapticsVariableEditor() = default;
    /// Copies the settings; the gate is each record's own run-time state, so a new copy starts open.
    HapticsVariableEditor(const HapticsVariableEditor& i_Other) { CopySettings(i_Other); }
    /// Copies the settings and keeps this record's own gate.
    HapticsVariableEditor& operator=(const HapticsVariableEditor& i_Other)
    {
        CopySettings(i_Other);
        return *this;
    }

    /// One of the player's body parts is in a contact that counts as a hit.
    HapticTypes Melee = HapticTypes::Selection;
    /// The player collects an energy item.
    HapticTypes Collect = HapticTypes::Selection;
    /// The player kicks.
    HapticTypes Kick = HapticTypes::Selection;
    /// The player is awarded a kill.
    HapticTypes Kill = HapticTypes::Selection;
    /// The level is completed.
    HapticTypes Complete = HapticTypes::Selection;
    /// The level is failed with a revive offered.
    HapticTypes Fail = HapticTypes::Selection;

    /// Seconds of real time the gate stays closed after a request.
    float m_DelayBetweenHaptics = 0.1f;
    /// The gate: true when the next request may play. Run-time state, true at start.
    bool m_IsHapticReady = true;

    /// The gated request: dropped while the gate is closed; otherwise closes the gate, asks the haptic
    /// player for the pattern (flags false, true) and reopens the gate m_DelayBetweenHaptics seconds of
    /// real time later, whatever the game's time scale.
    void PlayHaptic(HapticTypes i_Pattern);
    void PlayMelee() { PlayHaptic(Melee); }
    void PlayCollect() { PlayHaptic(Collect); }
    void PlayKick() { PlayHaptic(Kick); }
    void PlayKill() { PlayHaptic(Kill); }
    void PlayComplete() { PlayHaptic(Complete); }
    void PlayFail() { PlayHaptic(Fail); }

    void Reflect(engine::Reflector& r);

  private:
    void CopySettings(const HapticsVariableEditor& i_Other);

    /// Lives exactly as long as this record, so the delayed reopening of a record that has gone in the
    /// meantime does nothing. Never shared between copies.
    std::shared_ptr<char> m_Alive = std::make_shared<char>();
};
