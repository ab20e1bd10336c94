#pragma once
// The haptic player and the gate of the haptics record.
//
// HapticManager is the one place game code asks for vibration: a plain component on a child of the
// manager root, reached through Managers::Instance().HapticManager. A request reaches the platform's
// haptics service (engine::Services::Haptics()) only while the build allows haptics (the root's
// IsHapticEnabled) and the player's stored vibration switch is on; either switch being off drops it.
//
// The haptics record of the game configuration (HapticsVariableEditor: a pattern per game moment,
// m_DelayBetweenHaptics and the run-time flag m_IsHapticReady) plays its moments through
// PlayGatedHaptic. All moments share the record's one gate: a request closes it for
// m_DelayBetweenHaptics seconds of real time, whatever the game's time scale, and requests that arrive
// while it is closed are dropped, not queued. The gate closes even when the player's switches silence
// the request, so turning vibration off does not change which later requests pass.

#include "engine/core/Component.h"
#include "engine/platform/Haptics.h"

namespace TavrinSDKSlim
{

/// The haptic patterns of the platform's haptics library, by the numbers configuration stores.
using HapticTypes = engine::HapticPattern;

class HapticManager : public engine::Component
{
  public:
    /// Hands the pattern and both flags to the haptics service when both switches allow it; otherwise
    /// does nothing. Callers in the game pass false and true.
    void Haptic(HapticTypes i_Pattern, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices);
    /// Whether a request made now would reach the service.
    static bool IsHapticAllowed();
};

/// The gated request. Dropped while `io_IsHapticReady` is false; otherwise sets it false, asks the
/// manager root's haptic player for the pattern (flags false, true), and sets it true again after
/// `i_DelayBetweenHaptics` seconds of real time. The flag must outlive that delay (the configuration
/// asset lives for the whole run). A game reset's tween kill spares the delay; any other kill of it
/// reopens the gate at once, and if the engine goes away first the gate stays closed.
void PlayGatedHaptic(bool& io_IsHapticReady, float i_DelayBetweenHaptics, HapticTypes i_Pattern);

/// The same for a haptics record (any type with m_IsHapticReady and m_DelayBetweenHaptics); the pattern
/// may be a HapticTypes or its number.
template <class Record, class Pattern> void PlayGatedHaptic(Record& io_Record, Pattern i_Pattern)
{
    PlayGatedHaptic(io_Record.m_IsHapticReady, io_Record.m_DelayBetweenHaptics, static_cast<HapticTypes>(i_Pattern));
}

// The record's moments, each with its own field's pattern.
template <class Record> void PlayMelee(Record& io_Record) { PlayGatedHaptic(io_Record, io_Record.Melee); }
template <class Record> void PlayCollect(Record& io_Record) { PlayGatedHaptic(io_Record, io_Record.Collect); }
template <class Record> void PlayKick(Record& io_Record) { PlayGatedHaptic(io_Record, io_Record.Kick); }
template <class Record> void PlayKill(Record& io_Record) { PlayGatedHaptic(io_Record, io_Record.Kill); }
template <class Record> void PlayComplete(Record& io_Record) { PlayGatedHaptic(io_Record, io_Record.Complete); }
template <class Record> void PlayFail(Record& io_Record) { PlayGatedHaptic(io_Record, io_Record.Fail); }

} // namespace TavrinSDKSlim
