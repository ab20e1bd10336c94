#pragma once
// Keyboard input: keys pressed and released in the window, as a per-frame state.
//
// The window backend posts each key event (Post); at the start of the frame, with the pointer events,
// the engine drains them (Drain), so during the frame WentDown / WentUp tell the keys that changed
// since the last frame and IsDown the keys held. Key codes are the window backend's key codes:
// letters and digits are their lowercase ASCII codes ('a' = 97, '1' = 49), other keys the backend's
// own numbers. Held keys are a small fixed set: no allocation per frame. Game thread only.

#include <cstddef>

namespace engine
{

class Keyboard
{
  public:
    /// A key went down (true) or up (false) in the window.
    static void Post(int i_Key, bool i_Down);
    /// Applies the posted events: the frame's went-down and went-up sets start over.
    static void Drain();
    static bool IsDown(int i_Key);
    static bool WentDown(int i_Key);
    static bool WentUp(int i_Key);
    /// Forgets every key (tests).
    static void Reset();

    /// At most this many keys are held, changed or waiting at once; more are dropped.
    static constexpr std::size_t k_MaxKeys = 32;
};

} // namespace engine
