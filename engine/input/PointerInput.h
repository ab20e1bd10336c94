#pragma once
// Pointer input: the one way a press, a drag or a release enters the engine.
//
// Whoever sees a touch (the window backend, the headless autopilot, a test) posts it here as an
// event; nothing else writes the pointer. At the start of each frame, right after the platform
// backends have read their events (frame step 1), the engine drains the queue in posting order. For
// each event it first updates the pointer state (engine::Pointer), so code that samples the pointer
// from a handler or later sees that event, and then hands the event to the listener, which is the UI
// event system when one exists. Events posted while draining (a handler that taps something) wait
// for the next frame, like input arriving during a frame would.
//
// Positions are screen pixels with the origin at the bottom-left corner, as engine::Pointer.
//
// The queue keeps its storage between frames, so steady input allocates nothing. Game thread only.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine
{

struct PointerEvent
{
    enum class eKind : std::uint8_t
    {
        Down,
        Move,
        Up,
    };
    eKind kind = eKind::Down;
    glm::vec2 position{0.0f};

    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

/// Receives the drained events, after the pointer state has been updated for each.
class PointerListener
{
  public:
    virtual ~PointerListener() = default;
    virtual void OnPointerEvent(const PointerEvent& i_Event) = 0;
};

class PointerInput
{
  public:
    static void Post(const PointerEvent& i_Event);
    static void PostDown(glm::vec2 i_Position) { Post({PointerEvent::eKind::Down, i_Position}); }
    static void PostMove(glm::vec2 i_Position) { Post({PointerEvent::eKind::Move, i_Position}); }
    static void PostUp(glm::vec2 i_Position) { Post({PointerEvent::eKind::Up, i_Position}); }
    /// A press and a release at the same point.
    static void PostTap(glm::vec2 i_Position)
    {
        PostDown(i_Position);
        PostUp(i_Position);
    }

    /// Applies every event posted so far, in order (the engine calls it once a frame).
    static void Drain();
    /// Events posted and not yet drained.
    static std::size_t Pending();
    /// Drops undrained events and resets the pointer state; tests call it so nothing leaks.
    static void Reset();

    /// Makes `i_Listener` (or nobody) the receiver of drained events and returns the previous one,
    /// so a listener that goes away can hand the slot back.
    static PointerListener* SetListener(PointerListener* i_Listener);
    static PointerListener* Listener();
    /// Makes `i_Observer` (or nobody) see every drained event first, before the pointer state and the
    /// listener (input recording); returns the previous observer.
    static PointerListener* SetObserver(PointerListener* i_Observer);
};

} // namespace engine
