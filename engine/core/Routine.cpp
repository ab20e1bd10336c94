/*
 * Runs coroutines across frames by keeping, per started routine, a slot that names the coroutine
 * to resume and what it waits for. Start runs a routine to its first wait; there the awaitable
 * finds the scheduler through a process-wide pointer and fills in the slot. The frame and physics
 * passes then scan the slots, resume those that are due and free those that have ended. Pass
 * numbers keep a wait made during a pass from being served by that same pass, and generations tell
 * a reused slot from its earlier use.
 */
#include "engine/core/Routine.h"

#include <cassert>
#include <stdexcept>

namespace engine
{
namespace
{
RoutineScheduler* s_Current = nullptr;

// Stores the wait in the slot shared by a routine and those nested in it. `h` is the innermost
// coroutine, so the scheduler later resumes it directly rather than through its parents.
void Park(std::coroutine_handle<Routine::promise_type> h, detail::WaitKind i_Kind, double i_Wake)
{
    detail::RoutineSlot* slot = h.promise().slot;
    assert(slot && "a routine must be started through a scheduler before it can wait");
    const RoutineScheduler& scheduler = RoutineScheduler::Current();
    slot->resume = h;
    slot->wait = i_Kind;
    slot->wakeTime = i_Wake;
    slot->passQueued = scheduler.Pass();
}
} // namespace

namespace detail
{
template <WaitKind K> void SimpleWait<K>::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept
{
    Park(h, K, 0.0);
}
template struct SimpleWait<WaitKind::NextFrame>;
template struct SimpleWait<WaitKind::NextPhysicsStep>;
} // namespace detail

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept
{
    // The wait counts from the clock of the current pass: 0.5 seconds asked for at 10.0 is due at
    // 10.5.
    Park(h, detail::WaitKind::ScaledTime, RoutineScheduler::Current().ScaledTime() + seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept
{
    Park(h, detail::WaitKind::RealTime, RoutineScheduler::Current().RealTime() + seconds);
}

RoutineScheduler::RoutineScheduler()
{
    // The first scheduler made becomes the current one; later ones take over only through
    // SetCurrent.
    if (!s_Current) s_Current = this;
}

RoutineScheduler::~RoutineScheduler()
{
    if (s_Current == this) s_Current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current()
{
    if (!s_Current) throw std::logic_error("no routine scheduler is running");
    return *s_Current;
}

void RoutineScheduler::SetCurrent(RoutineScheduler* i_Scheduler) { s_Current = i_Scheduler; }

RoutineHandle RoutineScheduler::Start(Routine i_Routine, ObjectRef i_Owner)
{
    if (!i_Routine.Valid()) return {};
    std::uint32_t index;
    if (!m_Free.empty())
    {
        index = m_Free.back();
        m_Free.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(m_Entries.size());
        m_Entries.emplace_back();
    }
    Entry& e = m_Entries[index];
    e.routine = std::move(i_Routine);
    e.ownerKey = i_Owner.Get();
    e.owner = std::move(i_Owner);
    e.active = true;
    e.slot = {};
    e.slot.resume = e.routine.m_Handle;
    // The promise keeps a pointer into the entry, which holds because appending to a deque does
    // not move its elements.
    e.routine.m_Handle.promise().slot = &e.slot;
    ++m_Running;
    // Built before the first run, since a routine that ends without waiting frees its slot there
    // and raises the generation. The returned handle then simply reads as not running.
    const RoutineHandle handle{index, e.generation};
    Resume(index); // runs to the first wait
    return handle;
}

void RoutineScheduler::Resume(std::uint32_t i_Index)
{
    Entry& e = m_Entries[i_Index];
    e.slot.wait = detail::WaitKind::None;
    // A routine may start another from its body, so resumes nest and the outer index has to come
    // back afterwards. It is restored before Finish below, which would otherwise take this for a
    // routine stopping itself and only set the flag again.
    const std::uint32_t outer = m_Resuming;
    m_Resuming = i_Index;
    e.slot.resume.resume();
    m_Resuming = outer;
    const auto& root = e.routine.m_Handle;
    if (e.stopRequested || root.done())
    {
        // Taken out before Finish destroys the frame that holds it; it is rethrown to the caller
        // once the slot is free.
        std::exception_ptr error = root.done() ? root.promise().exception : nullptr;
        e.stopRequested = false;
        Finish(i_Index);
        if (error) std::rethrow_exception(error);
    }
}

void RoutineScheduler::Finish(std::uint32_t i_Index)
{
    Entry& e = m_Entries[i_Index];
    if (!e.active) return;
    if (i_Index == m_Resuming)
    {
        // A routine stopping itself: its frame is still executing, so it ends at its next wait.
        e.stopRequested = true;
        return;
    }
    // Cleared before the frame is destroyed: that runs the destructors of the routine's locals,
    // and a Stop of this routine from there must find it no longer running.
    e.active = false;
    e.routine = Routine();
    e.owner.Reset();
    e.ownerKey = nullptr;
    e.slot = {};
    // Old handles stop matching: one with generation 0 stays inert when the slot is reused with
    // generation 1.
    ++e.generation;
    m_Free.push_back(i_Index);
    --m_Running;
}

void RoutineScheduler::Stop(RoutineHandle i_Handle)
{
    if (!IsRunning(i_Handle)) return;
    Finish(i_Handle.index);
}

bool RoutineScheduler::IsRunning(RoutineHandle i_Handle) const
{
    return i_Handle && i_Handle.index < m_Entries.size() && m_Entries[i_Handle.index].active &&
           m_Entries[i_Handle.index].generation == i_Handle.generation;
}

void RoutineScheduler::StopOwnedBy(const Object* i_Owner)
{
    // The raw key is only compared, not dereferenced. This scan covers all slots, so it is skipped
    // when nothing runs.
    if (!m_Running) return;
    for (std::uint32_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].active && m_Entries[i].ownerKey == i_Owner) Finish(i);
}

void RoutineScheduler::ResumePhysics()
{
    // A routine parked before this pass carries a lower number and may run; one that parks again
    // during pass 5 is stamped 5 and waits for pass 6 or later.
    const std::uint64_t pass = ++m_Pass;
    for (std::uint32_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry& e = m_Entries[i];
        if (!e.active || e.slot.wait != detail::WaitKind::NextPhysicsStep || e.slot.passQueued >= pass) continue;
        // Only an owner that was set and then destroyed ends the routine; one started without an
        // owner keeps running.
        if (e.owner.IsDestroyed())
        {
            Finish(i);
            continue;
        }
        Resume(i);
    }
}

void RoutineScheduler::ResumeFrame(std::uint64_t i_Frame, double i_ScaledTime, double i_RealTime)
{
    // Set first, so that waits made by routines resumed below count from this frame's times.
    SetClocks(i_Frame, i_ScaledTime, i_RealTime);
    const std::uint64_t pass = ++m_Pass;
    // Entries started during this pass are appended or reuse freed slots; either way their wait
    // carries this pass's number and is skipped until the next frame.
    for (std::uint32_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry& e = m_Entries[i];
        if (!e.active || e.slot.passQueued >= pass) continue;
        bool due = false;
        switch (e.slot.wait)
        {
        case detail::WaitKind::NextFrame: due = true; break;
        // The small tolerance absorbs rounding in the clock sums: a wake time of 1.5 is met at
        // 1.4999999995 instead of a frame later.
        case detail::WaitKind::ScaledTime: due = i_ScaledTime + 1e-9 >= e.slot.wakeTime; break;
        case detail::WaitKind::RealTime: due = i_RealTime + 1e-9 >= e.slot.wakeTime; break;
        default: break;
        }
        if (!due) continue;
        if (e.owner.IsDestroyed())
        {
            Finish(i);
            continue;
        }
        Resume(i);
    }
}

} // namespace engine
