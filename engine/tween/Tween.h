#pragma once
// Tweens: values animated over time, sequences of them, and delayed calls.
//
// Sections:
//   [Types]     loop, update-phase and rotation modes
//   [Tween]     the handle to one tween and its chainable settings
//   [Sequence]  the handle to a sequence and its timeline builder
//   [Manager]   TweenManager: creation, bulk control, the per-phase update
//   [Facade]    Tweens(): the current manager
//
// The model. A tween moves one value from its start to its end value over `Duration` seconds,
// shaped by an ease, optionally after a delay and for several passes (loops). The manager owns
// every tween in pooled slots; callers hold `Tween` handles (slot + generation), which read as
// inactive once the tween is gone, so an old handle can never reach a recycled slot.
//
// Timing rules every caller relies on:
//   - Nothing happens in the call that creates a tween. Its delay starts counting at its first
//     update; when the delay has passed, the tween captures its start value (reads the getter)
//     and begins to move. A zero-duration tween therefore completes at the next update of its
//     phase, never inside the creating call.
//   - A tween created while the manager updates (from a callback) is first updated by the next
//     update of its phase.
//   - On completion OnComplete fires, then the tween is disposed and OnKill fires. OnKill fires
//     whenever a tween is disposed: after completion, or on a kill.
//   - A tween whose target (`SetTarget`) has been destroyed is killed silently, with no
//     callbacks at all, at its next update: its setter may touch the dead object, so nothing of
//     it may run any more.
//   - A position within 10 µs of a pass end counts as the end, so that frame times summed in
//     floats still end a 1 s tween on the 60th frame of 1/60 s.
//   - An endlessly looping tween has no end: Complete() leaves it where it is and Kill(true)
//     only kills it (OnKill, no OnComplete).
//
// Everything here runs on the game thread. Handles must not outlive their manager.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine
{

// ============================================================================================
// [Types]
// ============================================================================================

/// How a tween with several passes starts each pass after the first.
enum class LoopType : int
{
    Restart = 0,     ///< Jump back to the start value and play again.
    Yoyo = 1,        ///< Play backwards (end to start) on every second pass.
    Incremental = 2, ///< Start each pass where the last ended, adding the change again.
};

/// The update phase that advances a tween (see `TweenManager::Update`).
enum class UpdateType : int
{
    Normal = 0, ///< Once per frame, after the per-frame hooks.
    Late = 1,   ///< Once per frame, before the late-frame hooks.
    Fixed = 2,  ///< Once per physics step.
};

/// How an Euler rotation tween reaches its end rotation.
enum class RotateMode : int
{
    Fast = 0,          ///< Shortest path to the end rotation (never more than 180°).
    FastBeyond360 = 1, ///< Interpolate the Euler angles themselves, so 360° spins one full turn.
    WorldAxisAdd = 2,  ///< Add the Euler rotation around the world axes (always relative).
    LocalAxisAdd = 3,  ///< Add the Euler rotation around the object's own axes (always relative).
};

/// Loop count meaning "loop for ever".
inline constexpr int k_InfiniteLoops = -1;

class TweenManager;
class TweenSequence;

namespace detail
{
class TweenCore;

/// Data and queries shared by the handle types. A default-constructed handle is inactive.
class TweenHandle
{
  public:
    TweenHandle() = default;

    /// True while the tween exists (playing, paused or waiting for its delay); false once it
    /// has been disposed, also when its slot has since been reused.
    bool IsActive() const;
    /// True while active and not paused (a tween counting down its delay is playing).
    bool IsPlaying() const;
    /// True while active and nested in a sequence; such a tween is driven by its sequence and
    /// ignores Pause, Play, Goto, Complete and Kill.
    bool IsNested() const;
    /// Seconds played since the end of the delay; with `i_IncludeLoops` false, seconds into
    /// the current pass. 0 for an inactive handle.
    float Elapsed(bool i_IncludeLoops = true) const;
    /// Seconds of one pass, times the loop count when `i_IncludeLoops` (infinity for endless
    /// loops); the delay is not included. 0 for an inactive handle.
    float Duration(bool i_IncludeLoops = true) const;
    /// Passes completed so far.
    int CompletedLoops() const;
    /// The id set with SetId, or `k_NoId` when none.
    int Id() const;

    /// Id of a tween that was never given one.
    static constexpr int k_NoId = std::numeric_limits<int>::min();

    friend bool operator==(const TweenHandle& a, const TweenHandle& b)
    {
        return a.m_Manager == b.m_Manager && a.m_Index == b.m_Index && a.m_Generation == b.m_Generation;
    }

  protected:
    friend class engine::TweenManager;
    friend class TweenCore;
    TweenHandle(TweenManager* i_Manager, std::uint32_t i_Index, std::uint32_t i_Generation)
        : m_Manager(i_Manager), m_Index(i_Index), m_Generation(i_Generation)
    {
    }

    TweenCore* Core() const; ///< The owning core when this handle is active, else nullptr.

    void DoSetEase(Ease i_Ease, float i_OvershootOrAmplitude, float i_Period) const;
    void DoSetDelay(float i_Seconds) const;
    void DoSetLoops(int i_Count, LoopType i_Type) const;
    void DoSetRelative(bool i_Relative) const;
    void DoSetSnapping(bool i_Snapping) const;
    void DoSetId(int i_Id) const;
    void DoSetTarget(const ObjectRef& i_Target) const;
    void DoSetUpdate(UpdateType i_Phase, bool i_IndependentOfTimeScale) const;
    void DoSetIndependent(bool i_IndependentOfTimeScale) const;
    void DoOnUpdate(std::function<void()> i_Callback) const;
    void DoOnComplete(std::function<void()> i_Callback) const;
    void DoOnKill(std::function<void()> i_Callback) const;
    void DoPause() const;
    void DoPlay() const;
    void DoGoto(float i_Seconds, bool i_AndPlay) const;
    void DoKill(bool i_Complete) const;
    void DoComplete() const;

    TweenManager* m_Manager = nullptr;
    std::uint32_t m_Index = 0;
    std::uint32_t m_Generation = 0;
};

/// The chainable settings and controls, returning the concrete handle type so that
/// `seq.SetLoops(2).Append(t)` keeps working on a sequence. Every call on an inactive handle
/// does nothing.
template <class Self> class TweenControls : public TweenHandle
{
  public:
    /// Ease of each pass. Overshoot/amplitude and period as `engine::Evaluate` takes them.
    Self& SetEase(Ease i_Ease, float i_OvershootOrAmplitude = k_DefaultOvershoot, float i_Period = 0.0f)
    {
        DoSetEase(i_Ease, i_OvershootOrAmplitude, i_Period);
        return Me();
    }
    /// Seconds to wait before starting, on the tween's own clock. Only before the tween starts;
    /// a nested tween's delay must be set before it is added to its sequence.
    Self& SetDelay(float i_Seconds)
    {
        DoSetDelay(i_Seconds);
        return Me();
    }
    /// Number of passes; `k_InfiniteLoops` (-1) loops for ever; 0 and 1 both play one pass.
    /// A nested tween's loops must be set before it is added; endless loops play one pass there.
    Self& SetLoops(int i_Count, LoopType i_Type = LoopType::Restart)
    {
        DoSetLoops(i_Count, i_Type);
        return Me();
    }
    /// When true, the end value is an offset from the start value captured at start-up.
    Self& SetRelative(bool i_Relative = true)
    {
        DoSetRelative(i_Relative);
        return Me();
    }
    /// Rounds every component of a vector value to a whole number on each change.
    Self& SetSnapping(bool i_Snapping = true)
    {
        DoSetSnapping(i_Snapping);
        return Me();
    }
    /// Tag used by the manager's id-based controls.
    Self& SetId(int i_Id)
    {
        DoSetId(i_Id);
        return Me();
    }
    /// The object the tween animates: destroying it kills the tween silently, and the manager's
    /// target-based controls find the tween by it.
    Self& SetTarget(const ObjectRef& i_Target)
    {
        DoSetTarget(i_Target);
        return Me();
    }
    /// The phase that advances the tween, and whether it runs on real time (unscaled) instead of
    /// game time.
    Self& SetUpdate(UpdateType i_Phase, bool i_IndependentOfTimeScale = false)
    {
        DoSetUpdate(i_Phase, i_IndependentOfTimeScale);
        return Me();
    }
    /// Keeps the phase and sets only the time-scale independence.
    Self& SetUpdate(bool i_IndependentOfTimeScale)
    {
        DoSetIndependent(i_IndependentOfTimeScale);
        return Me();
    }
    /// Called after every change of the value (once per update while it moves). Replaces any
    /// earlier callback; the tween keeps the function until it is disposed.
    Self& OnUpdate(std::function<void()> i_Callback)
    {
        DoOnUpdate(std::move(i_Callback));
        return Me();
    }
    /// Called once when the last pass ends (a nested tween: each time its sequence plays it
    /// to its end).
    Self& OnComplete(std::function<void()> i_Callback)
    {
        DoOnComplete(std::move(i_Callback));
        return Me();
    }
    /// Called when the tween is disposed: after completion (following OnComplete) or on a kill,
    /// but not when a destroyed target kills it.
    Self& OnKill(std::function<void()> i_Callback)
    {
        DoOnKill(std::move(i_Callback));
        return Me();
    }
    /// Stops advancing; the tween stays where it is until Play.
    Self& Pause()
    {
        DoPause();
        return Me();
    }
    Self& Play()
    {
        DoPlay();
        return Me();
    }
    /// Moves to `i_Seconds` since the end of the delay (counted across loops), skipping what is
    /// left of the delay and capturing the start value first if needed; then plays when
    /// `i_AndPlay`, else pauses. A sequence's timeline callbacks are skipped on the way.
    /// Going to or past the end completes the tween. Ignored from the tween's own callbacks.
    Self& Goto(float i_Seconds, bool i_AndPlay = false)
    {
        DoGoto(i_Seconds, i_AndPlay);
        return Me();
    }
    /// Disposes the tween. With `i_Complete`, first jumps to the end value and fires
    /// OnComplete (finite loops only); OnKill fires in both cases.
    void Kill(bool i_Complete = false) const { DoKill(i_Complete); }
    /// Jumps to the end value, fires OnComplete, then disposes the tween (OnKill). Does nothing
    /// for endless loops. A sequence's timeline callbacks are skipped.
    void Complete() const { DoComplete(); }

  protected:
    TweenControls() = default;
    TweenControls(TweenManager* i_Manager, std::uint32_t i_Index, std::uint32_t i_Generation)
        : TweenHandle(i_Manager, i_Index, i_Generation)
    {
    }

  private:
    Self& Me() { return static_cast<Self&>(*this); }
};
} // namespace detail

// ============================================================================================
// [Tween]
// ============================================================================================

/// Handle to one tween (value tween, delayed call or sequence). Copyable value; the manager
/// keeps ownership of the tween itself.
class Tween : public detail::TweenControls<Tween>
{
  public:
    Tween() = default;

  private:
    friend class TweenManager;
    friend class TweenSequence;
    friend class detail::TweenCore;
    Tween(TweenManager* i_Manager, std::uint32_t i_Index, std::uint32_t i_Generation)
        : TweenControls(i_Manager, i_Index, i_Generation)
    {
    }
};

// ============================================================================================
// [Sequence]
// ============================================================================================

/// Handle to a sequence: a timeline of nested tweens and callbacks that plays as one tween.
/// Items are placed when they are added: "append" places at the current end, "insert" at an
/// absolute time, which lengthens the sequence when it lies past the end. Build the sequence
/// before its first update; additions after it started are ignored. Nested tweens are owned by
/// the sequence and disposed with it. A sequence's default ease is Linear; another ease remaps
/// its whole timeline. Its loops Restart or Yoyo (Incremental plays as Restart).
class TweenSequence : public detail::TweenControls<TweenSequence>
{
  public:
    TweenSequence() = default;

    /// The sequence as a plain tween handle (for nesting, storing, comparing).
    operator Tween() const { return Tween(m_Manager, m_Index, m_Generation); }

    /// Places `i_Tween` at the current end (plus its own delay). The tween must be active,
    /// not started, not nested and not this sequence; otherwise nothing happens.
    TweenSequence& Append(const Tween& i_Tween);
    /// Places `i_Tween` at `i_AtSeconds` (plus its own delay) from the sequence's start.
    TweenSequence& Insert(float i_AtSeconds, const Tween& i_Tween);
    /// Places `i_Tween` at the start time of the tween added last by Append, Insert or Join.
    TweenSequence& Join(const Tween& i_Tween);
    /// Lengthens the sequence by `i_Seconds` of nothing.
    TweenSequence& AppendInterval(float i_Seconds);
    /// Calls `i_Callback` when playback reaches the current end.
    TweenSequence& AppendCallback(std::function<void()> i_Callback);
    /// Calls `i_Callback` when playback reaches `i_AtSeconds`; lengthens the sequence to it.
    TweenSequence& InsertCallback(float i_AtSeconds, std::function<void()> i_Callback);

  private:
    friend class TweenManager;
    TweenSequence(TweenManager* i_Manager, std::uint32_t i_Index, std::uint32_t i_Generation)
        : TweenControls(i_Manager, i_Index, i_Generation)
    {
    }
};

// ============================================================================================
// [Manager]
// ============================================================================================

/// Owns and advances every tween. Slots are pooled: after warm-up, updating allocates nothing;
/// creating a tween may allocate for its callbacks and, when the pool is full, a new block of
/// slots.
class TweenManager
{
  public:
    /// `i_Capacity`: slots preallocated up front.
    explicit TweenManager(std::size_t i_Capacity = 512);
    /// Drops every tween without callbacks; stops being the current manager.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- Creation. Getters are read once, at start-up; setters are called on every change.

    Tween To(std::function<float()> i_Getter, std::function<void(float)> i_Setter, float i_End, float i_Duration);
    Tween To(std::function<glm::vec2()> i_Getter, std::function<void(glm::vec2)> i_Setter, glm::vec2 i_End,
             float i_Duration);
    Tween To(std::function<glm::vec3()> i_Getter, std::function<void(glm::vec3)> i_Setter, glm::vec3 i_End,
             float i_Duration);
    /// Also the colour tween (RGBA).
    Tween To(std::function<glm::vec4()> i_Getter, std::function<void(glm::vec4)> i_Setter, glm::vec4 i_End,
             float i_Duration);
    /// Rotation along the shortest arc (spherical interpolation); relative ends are applied
    /// after the start rotation (start × end).
    Tween To(std::function<glm::quat()> i_Getter, std::function<void(glm::quat)> i_Setter, glm::quat i_End,
             float i_Duration);
    /// Rotation given as Euler degrees (`EulerToQuat` convention), reached as `i_Mode` says.
    Tween Rotate(std::function<glm::quat()> i_Getter, std::function<void(glm::quat)> i_Setter,
                 glm::vec3 i_EulerDegrees, float i_Duration, RotateMode i_Mode = RotateMode::Fast);
    /// A punch: the value shakes around its start by up to `i_Punch` and settles back on it.
    /// `i_Vibrato`: half-swings per second (at least two in all); `i_Elasticity` in [0, 1]: how
    /// far the swings go past the start to the other side (0: never). Linear ease by default.
    Tween Punch(std::function<glm::vec3()> i_Getter, std::function<void(glm::vec3)> i_Setter, glm::vec3 i_Punch,
                float i_Duration, int i_Vibrato = 10, float i_Elasticity = 1.0f);
    /// An empty sequence to build (see TweenSequence).
    TweenSequence Sequence();
    /// Calls `i_Callback` after `i_Seconds`, on real time when `i_IgnoreTimeScale`, else on game
    /// time. A handle like any tween (ids, kill, pause); OnComplete fires after the call.
    Tween DelayedCall(float i_Seconds, std::function<void()> i_Callback, bool i_IgnoreTimeScale = true);

    // --- Bulk control. Nested tweens are reached through their sequence only. Each returns the
    // number of tweens it acted on.

    /// Kills the tweens whose target is `i_Target` (none matches nothing).
    int Kill(const ObjectRef& i_Target, bool i_Complete = false);
    /// Kills the tweens with id `i_Id`.
    int Kill(int i_Id, bool i_Complete = false);
    /// Kills every tween except those whose id is listed, in creation order per phase.
    int KillAll(bool i_Complete = false, std::span<const int> i_IdsToExclude = {});
    int Complete(int i_Id);
    int Pause(int i_Id);
    int Play(int i_Id);
    /// True when an active tween (playing or paused, nested ones included) has the target.
    bool IsTweening(const ObjectRef& i_Target) const;
    /// Number of tweens that are active and not paused (a sequence counts once).
    int TotalPlaying() const;
    /// Number of active tweens (a sequence counts once).
    int TotalActive() const;

    // --- Update.

    /// Advances the tweens of `i_Phase`: those set independent of the time scale by
    /// `i_UnscaledDt`, the others by `i_ScaledDt` (seconds). Disposed tweens are recycled here.
    /// A call from inside a tween callback is ignored.
    void Update(UpdateType i_Phase, float i_ScaledDt, float i_UnscaledDt);

    // --- The current manager.

    /// Makes `i_Manager` (or none) the one `Tweens()` returns; returns the previous one.
    static TweenManager* SetCurrent(TweenManager* i_Manager);
    /// The registered manager, or a process-wide default one created on first use.
    static TweenManager& Current();

  private:
    friend class detail::TweenHandle;
    friend class TweenSequence;
    template <class Self> friend class detail::TweenControls;

    std::unique_ptr<detail::TweenCore> m_Core;
};

// ============================================================================================
// [Facade]
// ============================================================================================

/// The current tween manager (`TweenManager::Current()`): the engine registers its own.
inline TweenManager& Tweens() { return TweenManager::Current(); }

// The Euler convention of the rotation tweens is the transform's: engine::EulerToQuat / QuatToEuler.

} // namespace engine
