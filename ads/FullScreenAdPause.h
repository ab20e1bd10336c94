#pragma once
// The game held still while a full-screen ad plays: its playing audio muted and its game time paused,
// both given back when the ad ends, whichever way it ends. Game thread only.

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

#include <vector>

namespace TavrinSDKSlim
{

class FullScreenAdPause
{
  public:
    /// Mutes every audio source of the scene that is playing and not muted (remembering that set in
    /// place of any earlier one) and pauses game time (time scale 0), remembering the scale. A second
    /// Hold before Release changes nothing.
    static void Hold();
    /// Unmutes each remembered source that still exists and puts the time scale back. Does nothing
    /// unless a Hold is outstanding, so an ad that ends twice, or fails before it displayed, does not
    /// unmute what the player muted since.
    static void Release();
    static bool IsHeld() { return s_Held; }
    /// Forgets the hold without touching the scene (tests start afresh).
    static void Reset();

  private:
    static inline std::vector<engine::Ref<engine::AudioSource>> s_Muted;
    static inline bool s_Held = false;
    static inline float s_TimeScale = 1.0f;
};

} // namespace TavrinSDKSlim
