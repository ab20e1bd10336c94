#pragma once
// Pointer state: where the one tracked pointer (the first finger, or the mouse) is, and whether it is
// pressed.
//
// This is state, not an event source. The window backend writes it while it reads platform events
// (frame step 1), the autoplay driver and tests write it directly, and game code reads it whenever it
// samples, typically in the physics step. Button-style press and release notifications go through the
// UI's pointer handlers instead; this only answers "where is the pointer now".
//
// Positions are screen pixels with the origin at the bottom-left corner, x to the right and y up, the
// same space as engine::Screen. A backend whose events have a top-left origin flips y before writing.

#include <glm/glm.hpp>

namespace engine
{

struct PointerState
{
    glm::vec2 position{0.0f, 0.0f}; ///< pixels, bottom-left origin; kept after a release
    bool isDown = false;            ///< a finger is on the screen or the primary mouse button is held

    friend bool operator==(const PointerState&, const PointerState&) = default;
};

class Pointer
{
  public:
    /// The last position written, in pixels. Not cleared on release, so a reader that samples once
    /// more after the release sees where the pointer left.
    static glm::vec2 Position() { return State().position; }
    static bool IsDown() { return State().isDown; }
    static const PointerState& Get() { return State(); }

    static void SetPosition(glm::vec2 i_Position) { State().position = i_Position; }
    static void SetDown(bool i_IsDown) { State().isDown = i_IsDown; }
    static void Set(const PointerState& i_State) { State() = i_State; }
    /// Back to the start-up state: at the origin, released. Tests call it so no state leaks.
    static void Reset() { State() = PointerState{}; }

  private:
    static PointerState& State();
};

} // namespace engine
