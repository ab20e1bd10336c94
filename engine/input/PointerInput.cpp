#include "engine/input/PointerInput.h"

#include "engine/input/Pointer.h"

#include <utility>

namespace engine
{
namespace
{
struct Queue
{
    Queue()
    {
        // Enough for many frames of moves; beyond it the vector grows once and keeps the room.
        posted.reserve(64);
        draining.reserve(64);
    }
    std::vector<PointerEvent> posted;
    std::vector<PointerEvent> draining;
    PointerListener* listener = nullptr;
    PointerListener* observer = nullptr;
};

Queue& TheQueue()
{
    // One queue for the process, like the pointer it feeds.
    static Queue s_Queue;
    return s_Queue;
}

void Apply(const PointerEvent& i_Event)
{
    switch (i_Event.kind)
    {
    case PointerEvent::eKind::Down: Pointer::Set({i_Event.position, true}); break;
    case PointerEvent::eKind::Move: Pointer::SetPosition(i_Event.position); break;
    case PointerEvent::eKind::Up: Pointer::Set({i_Event.position, false}); break;
    }
}
} // namespace

void PointerInput::Post(const PointerEvent& i_Event) { TheQueue().posted.push_back(i_Event); }

void PointerInput::Drain()
{
    Queue& q = TheQueue();
    if (q.posted.empty()) return;
    // Handlers may post; those events go to the other buffer and wait for the next frame.
    std::swap(q.posted, q.draining);
    for (const PointerEvent& e : q.draining)
    {
        if (q.observer) q.observer->OnPointerEvent(e);
        Apply(e);
        if (q.listener) q.listener->OnPointerEvent(e);
    }
    q.draining.clear();
}

std::size_t PointerInput::Pending() { return TheQueue().posted.size(); }

void PointerInput::Reset()
{
    TheQueue().posted.clear();
    Pointer::Reset();
}

PointerListener* PointerInput::SetObserver(PointerListener* i_Observer)
{
    return std::exchange(TheQueue().observer, i_Observer);
}

PointerListener* PointerInput::SetListener(PointerListener* i_Listener)
{
    return std::exchange(TheQueue().listener, i_Listener);
}

PointerListener* PointerInput::Listener() { return TheQueue().listener; }

} // namespace engine
