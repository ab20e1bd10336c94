#pragma once
// Routines: multi-frame behaviour written as C++20 coroutines.
//
//   engine::Routine Blink(Image& image) {
//       for (int i = 0; i < 3; ++i) {
//           image.SetEnabled(false);
//           co_await engine::WaitForSeconds{0.2f};   // scaled game time
//           image.SetEnabled(true);
//           co_await engine::NextFrame{};
//       }
//   }
//   component.StartRoutine(Blink(image));
//
// A routine runs at once up to its first wait, then the scheduler resumes it at the frame step the
// wait names (see ENGINE.md): NextPhysicsStep after a physics step, NextFrame / WaitForSeconds /
// WaitForSecondsRealtime after the per-frame hooks. `co_await OtherRoutine()` runs a nested routine
// to its end. Coroutine frames are allocated when a routine starts, never while it waits.

#include "engine/core/Object.h"

#include <coroutine>
#include <deque>
#include <cstdint>
#include <exception>
#include <vector>

namespace engine
{

class RoutineScheduler;

namespace detail
{
/// What the innermost suspended coroutine of a running routine waits for.
enum class WaitKind : std::uint8_t
{
    None,
    NextFrame,
    NextPhysicsStep,
    ScaledTime,
    RealTime,
};

/// One running routine in the scheduler: the coroutine to resume next and its wait.
struct RoutineSlot
{
    std::coroutine_handle<> resume;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;
    std::uint64_t passQueued = 0; // a wait queued during resume pass P is served by a later pass
};
} // namespace detail

/// The coroutine type of a routine. Move-only; owns its coroutine frame until started.
class Routine
{
  public:
    struct promise_type
    {
        detail::RoutineSlot* slot = nullptr;       // the scheduler slot of the outermost routine
        std::coroutine_handle<> continuation;      // the awaiting parent of a nested routine
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                auto parent = h.promise().continuation;
                return parent ? parent : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            Destroy();
            m_Handle = o.m_Handle;
            o.m_Handle = nullptr;
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool Done() const { return !m_Handle || m_Handle.done(); }

    // Awaiting a routine from another routine runs it nested, to its end.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> i_Parent) noexcept
    {
        m_Handle.promise().continuation = i_Parent;
        m_Handle.promise().slot = i_Parent.promise().slot;
        return m_Handle;
    }
    void await_resume()
    {
        if (m_Handle && m_Handle.promise().exception) std::rethrow_exception(m_Handle.promise().exception);
    }

  private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_Handle(h) {}
    void Destroy()
    {
        if (m_Handle) m_Handle.destroy();
        m_Handle = nullptr;
    }
    std::coroutine_handle<promise_type> m_Handle;
};

namespace detail
{
template <WaitKind K> struct SimpleWait
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resume after the per-frame hooks of the next frame.
struct NextFrame : detail::SimpleWait<detail::WaitKind::NextFrame>
{
};
/// Resume after the next physics step.
struct NextPhysicsStep : detail::SimpleWait<detail::WaitKind::NextPhysicsStep>
{
};
/// Resume in the first frame at least `seconds` of scaled game time later.
struct WaitForSeconds
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
/// Resume in the first frame at least `seconds` of real time later (ignores the time scale).
struct WaitForSecondsRealtime
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Identifies a started routine; stays valid (and inert) after the routine ends.
struct RoutineHandle
{
    std::uint32_t index = 0xFFFFFFFFu;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0xFFFFFFFFu; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

/// Runs routines. One per engine; reached by the awaitables through RoutineScheduler::Current().
class RoutineScheduler
{
  public:
    RoutineScheduler();
    ~RoutineScheduler();

    /// Starts a routine owned by `i_Owner` (destroying or deactivating the owner stops it).
    RoutineHandle Start(Routine i_Routine, ObjectRef i_Owner);
    void Stop(RoutineHandle i_Handle);
    /// Stops every routine whose owner is `i_Owner`.
    void StopOwnedBy(const Object* i_Owner);
    bool IsRunning(RoutineHandle i_Handle) const;
    std::size_t RunningCount() const { return m_Running; }

    /// Resumes routines waiting for the next physics step.
    void ResumePhysics();
    /// Resumes routines waiting for a frame or for time, given both clocks' current values.
    void ResumeFrame(std::uint64_t i_Frame, double i_ScaledTime, double i_RealTime);

    /// The clock values the awaitables read when they suspend.
    void SetClocks(std::uint64_t i_Frame, double i_ScaledTime, double i_RealTime)
    {
        m_Frame = i_Frame;
        m_ScaledTime = i_ScaledTime;
        m_RealTime = i_RealTime;
    }
    std::uint64_t Frame() const { return m_Frame; }
    std::uint64_t Pass() const { return m_Pass; }
    double ScaledTime() const { return m_ScaledTime; }
    double RealTime() const { return m_RealTime; }

    static RoutineScheduler& Current();
    static void SetCurrent(RoutineScheduler* i_Scheduler);

  private:
    struct Entry
    {
        detail::RoutineSlot slot;
        Routine routine;
        ObjectRef owner;
        const Object* ownerKey = nullptr;
        std::uint32_t generation = 0;
        bool active = false;
        bool stopRequested = false;
    };
    void Resume(std::uint32_t i_Index);
    void Finish(std::uint32_t i_Index);

    std::deque<Entry> m_Entries; // slots are reused; a deque keeps their addresses stable
    std::vector<std::uint32_t> m_Free;
    std::size_t m_Running = 0;
    std::uint32_t m_Resuming = 0xFFFFFFFFu;
    std::uint64_t m_Pass = 1;
    std::uint64_t m_Frame = 0;
    double m_ScaledTime = 0.0;
    double m_RealTime = 0.0;
};

} // namespace engine
