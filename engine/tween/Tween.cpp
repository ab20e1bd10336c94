// Tween handles, the manager's public operations and the current-manager registry.

#include "engine/tween/Tween.h"

#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine
{

namespace
{
// Turns calls on handles, sequences and the manager into operations on the pooled slots of a
// TweenCore. A handle holds only a manager, an index and a generation, so its operations look the
// slot up again on every call and return a neutral value when the tween is gone. Creation
// allocates a slot, fills it in and returns a handle; nothing moves until Update reaches the core.
// Sequence building edits the timeline stored in the sequence's slot and stops once that sequence
// has started. This pointer is the one piece of state shared between managers: SetCurrent, Current
// and the destructor use it without locking.
TweenManager* s_Current = nullptr;
}

// ============================================================================================
// Handles
// ============================================================================================

namespace detail
{

// Returns the core and not the slot, because the sequence builders go on to call several core
// operations by index. The manager is dereferenced before the generation is compared, so the check
// covers a reused slot while the manager itself must still exist.
TweenCore* TweenHandle::Core() const
{
    if (!m_Manager) return nullptr;
    TweenCore* core = m_Manager->m_Core.get();
    return core->Find(m_Index, m_Generation) ? core : nullptr;
}

// Every handle operation starts by finding its live slot; an inactive handle does nothing.
#define ARENA_TWEEN_SLOT_OR_RETURN(...)                                                                           \
    TweenCore* core = m_Manager ? m_Manager->m_Core.get() : nullptr;                                              \
    TweenSlot* slot = core ? core->Find(m_Index, m_Generation) : nullptr;                                          \
    if (!slot) return __VA_ARGS__

bool TweenHandle::IsActive() const { return Core() != nullptr; }

bool TweenHandle::IsPlaying() const
{
    // The macro declares core and slot in the enclosing scope and puts its argument into the
    // return statement, so it must stand as its own statement, once per function.
    ARENA_TWEEN_SLOT_OR_RETURN(false);
    return slot->playing;
}

bool TweenHandle::IsNested() const
{
    ARENA_TWEEN_SLOT_OR_RETURN(false);
    return slot->IsNested();
}

float TweenHandle::Elapsed(bool i_IncludeLoops) const
{
    ARENA_TWEEN_SLOT_OR_RETURN(0.0f);
    return static_cast<float>(i_IncludeLoops ? slot->FullPosition() : slot->position);
}

float TweenHandle::Duration(bool i_IncludeLoops) const
{
    ARENA_TWEEN_SLOT_OR_RETURN(0.0f);
    return i_IncludeLoops ? static_cast<float>(slot->FullDuration()) : slot->duration;
}

int TweenHandle::CompletedLoops() const
{
    ARENA_TWEEN_SLOT_OR_RETURN(0);
    return slot->completedLoops;
}

int TweenHandle::Id() const
{
    ARENA_TWEEN_SLOT_OR_RETURN(k_NoId);
    // The flag decides, not the number, so 0 and negative ids are as usable as others.
    return slot->hasId ? slot->id : k_NoId;
}

void TweenHandle::DoSetEase(Ease i_Ease, float i_OvershootOrAmplitude, float i_Period) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    // There is no started or nested check, unlike in DoSetDelay, so the ease of a running tween
    // can be replaced.
    slot->ease = i_Ease;
    slot->overshoot = i_OvershootOrAmplitude;
    slot->period = i_Period;
}

void TweenHandle::DoSetDelay(float i_Seconds) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    if (slot->started || slot->IsNested()) return;
    // A negative delay becomes 0. So does NaN, because the comparison inside std::max fails and
    // the first argument is returned; keep 0.0f first.
    slot->delay = std::max(0.0f, i_Seconds);
}

void TweenHandle::DoSetLoops(int i_Count, LoopType i_Type) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    if (slot->IsNested()) return;
    // Stores one normal form: -7 becomes k_InfiniteLoops, 0 becomes 1 and 3 stays 3. Other code
    // can then rely on the count being either k_InfiniteLoops or at least 1.
    slot->loops = i_Count < 0 ? k_InfiniteLoops : std::max(1, i_Count);
    slot->loopType = i_Type;
}

void TweenHandle::DoSetRelative(bool i_Relative) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    slot->relative = i_Relative;
}

void TweenHandle::DoSetSnapping(bool i_Snapping) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    slot->snapping = i_Snapping;
}

void TweenHandle::DoSetId(int i_Id) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    slot->hasId = true;
    slot->id = i_Id;
}

void TweenHandle::DoSetTarget(const ObjectRef& i_Target) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    core->SetTarget(*slot, i_Target);
}

void TweenHandle::DoSetUpdate(UpdateType i_Phase, bool i_IndependentOfTimeScale) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    slot->independent = i_IndependentOfTimeScale;
    core->SetPhase(m_Index, i_Phase);
}

void TweenHandle::DoSetIndependent(bool i_IndependentOfTimeScale) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    slot->independent = i_IndependentOfTimeScale;
}

void TweenHandle::DoOnUpdate(std::function<void()> i_Callback) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    slot->onUpdate = std::move(i_Callback);
}

void TweenHandle::DoOnComplete(std::function<void()> i_Callback) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    slot->onComplete = std::move(i_Callback);
}

void TweenHandle::DoOnKill(std::function<void()> i_Callback) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    slot->onKill = std::move(i_Callback);
}

void TweenHandle::DoPause() const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    if (!slot->IsNested()) slot->playing = false;
}

void TweenHandle::DoPlay() const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    if (!slot->IsNested()) slot->playing = true;
}

void TweenHandle::DoGoto(float i_Seconds, bool i_AndPlay) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    if (!slot->IsNested()) core->Goto(m_Index, i_Seconds, i_AndPlay);
}

void TweenHandle::DoKill(bool i_Complete) const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    // The slot is not touched after this call, which disposes the tween and may run user
    // callbacks. Keep it the last step, as in DoComplete.
    if (!slot->IsNested()) core->Kill(m_Index, i_Complete, false);
}

void TweenHandle::DoComplete() const
{
    ARENA_TWEEN_SLOT_OR_RETURN();
    if (!slot->IsNested()) core->Complete(m_Index);
}

#undef ARENA_TWEEN_SLOT_OR_RETURN

} // namespace detail

// ============================================================================================
// Sequence building
// ============================================================================================

namespace
{
/// The sequence's core when `i_Sequence` may still be built, else nullptr.
detail::TweenCore* BuildableCore(detail::TweenCore* i_Core, std::uint32_t i_Index)
{
    // Callers pass the result of Core(), which is null for an inactive handle. When it is not null
    // the generation has already matched, so the plain Slot lookup below reads this sequence's own
    // slot.
    if (!i_Core) return nullptr;
    const detail::TweenSlot& slot = i_Core->Slot(i_Index);
    return slot.kind == detail::TweenKind::Sequence && !slot.started ? i_Core : nullptr;
}
} // namespace

TweenSequence& TweenSequence::Append(const Tween& i_Tween)
{
    detail::TweenCore* core = BuildableCore(Core(), m_Index);
    // An index means something only within its own manager's pool, so a tween from another manager
    // must be turned away before its index is used here.
    if (!core || i_Tween.m_Manager != m_Manager || !i_Tween.IsActive()) return *this;
    if (!core->CanNest(m_Index, i_Tween.m_Index)) return *this;
    // The sequence's current duration is the insertion point. After a 1 s tween, a second one is
    // placed at 1 s.
    core->Nest(m_Index, i_Tween.m_Index, core->Slot(m_Index).duration);
    return *this;
}

TweenSequence& TweenSequence::Insert(float i_AtSeconds, const Tween& i_Tween)
{
    detail::TweenCore* core = BuildableCore(Core(), m_Index);
    if (!core || i_Tween.m_Manager != m_Manager || !i_Tween.IsActive()) return *this;
    if (!core->CanNest(m_Index, i_Tween.m_Index)) return *this;
    core->Nest(m_Index, i_Tween.m_Index, i_AtSeconds);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& i_Tween)
{
    detail::TweenCore* core = BuildableCore(Core(), m_Index);
    if (!core || i_Tween.m_Manager != m_Manager || !i_Tween.IsActive()) return *this;
    if (!core->CanNest(m_Index, i_Tween.m_Index)) return *this;
    // Intervals and callbacks leave lastTweenAt alone, so they do not move the join point. With no
    // delays, appending A (1 s), B (2 s) and an interval of 1 s and then joining C starts C at 1 s
    // together with B, not at 4 s.
    core->Nest(m_Index, i_Tween.m_Index, core->Slot(m_Index).lastTweenAt);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float i_Seconds)
{
    // An interval is no item of its own; it only moves the end that the next append uses. Negative
    // and NaN lengths count as 0, so the timeline cannot shrink.
    if (detail::TweenCore* core = BuildableCore(Core(), m_Index))
        core->Slot(m_Index).duration += std::max(0.0f, i_Seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> i_Callback)
{
    if (detail::TweenCore* core = BuildableCore(Core(), m_Index))
    {
        detail::TweenSlot& slot = core->Slot(m_Index);
        // k_NoSlot in place of a tween index marks the item as a callback. It takes up no time, so
        // two callbacks appended in a row get the same time and are stored in the order they were
        // added.
        slot.items.push_back(detail::SequenceItem{slot.duration, detail::k_NoSlot, std::move(i_Callback)});
    }
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float i_AtSeconds, std::function<void()> i_Callback)
{
    if (detail::TweenCore* core = BuildableCore(Core(), m_Index))
    {
        detail::TweenSlot& slot = core->Slot(m_Index);
        const float at = std::max(0.0f, i_AtSeconds);
        slot.items.push_back(detail::SequenceItem{at, detail::k_NoSlot, std::move(i_Callback)});
        // The same clamped time serves the item and the end, so the callback cannot lie outside
        // the timeline. In a 2 s sequence, inserting at 3 s makes it 3 s long, while inserting at
        // 1 s leaves it at 2 s.
        slot.duration = std::max(slot.duration, at);
    }
    return *this;
}

// ============================================================================================
// Manager
// ============================================================================================

TweenManager::TweenManager(std::size_t i_Capacity)
    : m_Core(std::make_unique<detail::TweenCore>(this, i_Capacity))
{
}

TweenManager::~TweenManager()
{
    // Without this, Current() would hand out a destroyed manager. The test leaves another
    // registered manager in place. The body runs before m_Core is destroyed, so code run by the
    // destruction of stored callbacks no longer gets this manager from Tweens().
    if (s_Current == this) s_Current = nullptr;
}

namespace
{
// Shared by all value tweens. The slot has one end field for every type, a vec4, and i_Kind says
// how to read it: a float in x, a quaternion as x, y, z, w, or Euler degrees in x, y, z. T and
// i_Kind must therefore agree at each call. The getter is only stored here, not called.
template <class T>
Tween MakeValue(detail::TweenCore& io_Core, detail::ValueKind i_Kind, std::function<T()> i_Getter,
                std::function<void(T)> i_Setter, glm::vec4 i_End, float i_Duration)
{
    const std::uint32_t index = io_Core.Allocate(detail::TweenKind::Value);
    detail::TweenSlot& slot = io_Core.Slot(index);
    slot.valueKind = i_Kind;
    slot.getter = std::move(i_Getter);
    slot.setter = std::move(i_Setter);
    slot.end = i_End;
    // Negative and NaN durations become 0, which Punch also relies on when it multiplies by this
    // value.
    slot.duration = std::max(0.0f, i_Duration);
    return io_Core.HandleOf(index);
}
} // namespace

Tween TweenManager::To(std::function<float()> i_Getter, std::function<void(float)> i_Setter, float i_End,
                       float i_Duration)
{
    return MakeValue<float>(*m_Core, detail::ValueKind::Float, std::move(i_Getter), std::move(i_Setter),
                            glm::vec4(i_End, 0, 0, 0), i_Duration);
}

Tween TweenManager::To(std::function<glm::vec2()> i_Getter, std::function<void(glm::vec2)> i_Setter,
                       glm::vec2 i_End, float i_Duration)
{
    return MakeValue<glm::vec2>(*m_Core, detail::ValueKind::Vec2, std::move(i_Getter), std::move(i_Setter),
                                glm::vec4(i_End, 0, 0), i_Duration);
}

Tween TweenManager::To(std::function<glm::vec3()> i_Getter, std::function<void(glm::vec3)> i_Setter,
                       glm::vec3 i_End, float i_Duration)
{
    return MakeValue<glm::vec3>(*m_Core, detail::ValueKind::Vec3, std::move(i_Getter), std::move(i_Setter),
                                glm::vec4(i_End, 0), i_Duration);
}

Tween TweenManager::To(std::function<glm::vec4()> i_Getter, std::function<void(glm::vec4)> i_Setter,
                       glm::vec4 i_End, float i_Duration)
{
    return MakeValue<glm::vec4>(*m_Core, detail::ValueKind::Vec4, std::move(i_Getter), std::move(i_Setter), i_End,
                                i_Duration);
}

Tween TweenManager::To(std::function<glm::quat()> i_Getter, std::function<void(glm::quat)> i_Setter,
                       glm::quat i_End, float i_Duration)
{
    // The components are copied by name because glm's quaternion constructor takes w first, while
    // the slot keeps x, y, z, w.
    return MakeValue<glm::quat>(*m_Core, detail::ValueKind::QuatArc, std::move(i_Getter), std::move(i_Setter),
                                glm::vec4(i_End.x, i_End.y, i_End.z, i_End.w), i_Duration);
}

Tween TweenManager::Rotate(std::function<glm::quat()> i_Getter, std::function<void(glm::quat)> i_Setter,
                           glm::vec3 i_EulerDegrees, float i_Duration, RotateMode i_Mode)
{
    switch (i_Mode)
    {
    // Converting to a quaternion drops whole turns and direction: from no rotation, 360° about one
    // axis does not move at all, and 270° goes 90° the other way.
    case RotateMode::Fast: return To(std::move(i_Getter), std::move(i_Setter), EulerToQuat(i_EulerDegrees), i_Duration);
    case RotateMode::FastBeyond360:
        // The end stays in degrees, so 360 is still 360 when the core interpolates it. The kind is
        // what keeps it from being read as a quaternion.
        return MakeValue<glm::quat>(*m_Core, detail::ValueKind::QuatEuler, std::move(i_Getter), std::move(i_Setter),
                                    glm::vec4(i_EulerDegrees, 0), i_Duration);
    case RotateMode::WorldAxisAdd:
        return MakeValue<glm::quat>(*m_Core, detail::ValueKind::QuatWorldAdd, std::move(i_Getter),
                                    std::move(i_Setter), glm::vec4(i_EulerDegrees, 0), i_Duration);
    // Leaves the switch for the return below, so every path returns a tween and a mode value
    // outside the enum is also handled as a local add.
    case RotateMode::LocalAxisAdd: break;
    }
    return MakeValue<glm::quat>(*m_Core, detail::ValueKind::QuatLocalAdd, std::move(i_Getter), std::move(i_Setter),
                                glm::vec4(i_EulerDegrees, 0), i_Duration);
}

Tween TweenManager::Punch(std::function<glm::vec3()> i_Getter, std::function<void(glm::vec3)> i_Setter,
                          glm::vec3 i_Punch, float i_Duration, int i_Vibrato, float i_Elasticity)
{
    Tween tween = MakeValue<glm::vec3>(*m_Core, detail::ValueKind::Punch, std::move(i_Getter), std::move(i_Setter),
                                       glm::vec4(i_Punch, 0), i_Duration);
    detail::TweenSlot& slot = m_Core->Slot(tween.m_Index);
    // Replaces the default ease, since a curve would bend the time along which the swings are
    // spaced.
    slot.ease = Ease::Linear;
    // Whole half-swings, at least two. Counted in floats: vibrato times an endless or absurd
    // duration does not fit an int (and NaN fits nothing), so it is capped where floats still
    // hold whole numbers exactly.
    constexpr float k_MaxHalfWaves = 16777216.0f; // 2^24
    // Uses the slot's duration, already clamped to 0 or more, and not the raw parameter.
    const float halfWaves = float(i_Vibrato) * slot.duration;
    // A vibrato of 10 over 0.55 s gives 5.5, floored to 5; over 0.1 s it gives 1, raised to 2. A
    // negative product fails the comparison and gives 2, as does NaN, for example from 0 times an
    // infinite duration.
    slot.punchHalfWaves = halfWaves >= 2.0f ? std::floor(std::min(halfWaves, k_MaxHalfWaves)) : 2.0f;
    slot.punchElasticity = std::clamp(i_Elasticity, 0.0f, 1.0f);
    return tween;
}

TweenSequence TweenManager::Sequence()
{
    const std::uint32_t index = m_Core->Allocate(detail::TweenKind::Sequence);
    detail::TweenSlot& slot = m_Core->Slot(index);
    // With a linear ease the sequence's own time maps one to one onto its timeline, so items run
    // at the times they were placed.
    slot.ease = Ease::Linear;
    return TweenSequence(this, index, slot.generation);
}

Tween TweenManager::DelayedCall(float i_Seconds, std::function<void()> i_Callback, bool i_IgnoreTimeScale)
{
    const std::uint32_t index = m_Core->Allocate(detail::TweenKind::Call);
    detail::TweenSlot& slot = m_Core->Slot(index);
    slot.ease = Ease::Linear;
    // The wait is stored as the duration, not as a delay, so Elapsed counts it and Duration
    // reports it. A SetDelay on the handle comes on top of it.
    slot.duration = std::max(0.0f, i_Seconds);
    slot.call = std::move(i_Callback);
    slot.independent = i_IgnoreTimeScale;
    return m_Core->HandleOf(index);
}

int TweenManager::Kill(const ObjectRef& i_Target, bool i_Complete)
{
    const auto& cell = i_Target.Cell();
    // Tweens without a target have an empty cell too, so without this return an empty reference
    // would match and kill all of them.
    if (!cell) return 0;
    return m_Core->ForEachTopLevel([&](const detail::TweenSlot& s) { return s.target.Cell() == cell; },
                                   [&](std::uint32_t index) { m_Core->Kill(index, i_Complete, false); });
}

int TweenManager::Kill(int i_Id, bool i_Complete)
{
    // hasId is tested first so that a tween that was never tagged cannot match through whatever
    // number its id field holds.
    return m_Core->ForEachTopLevel([&](const detail::TweenSlot& s) { return s.hasId && s.id == i_Id; },
                                   [&](std::uint32_t index) { m_Core->Kill(index, i_Complete, false); });
}

int TweenManager::KillAll(bool i_Complete, std::span<const int> i_IdsToExclude)
{
    return m_Core->ForEachTopLevel(
        [&](const detail::TweenSlot& s) {
            // A tween without an id cannot be excluded. With {7} only tweens tagged 7 survive, and
            // with an empty list none do.
            return !(s.hasId && std::find(i_IdsToExclude.begin(), i_IdsToExclude.end(), s.id) != i_IdsToExclude.end());
        },
        [&](std::uint32_t index) { m_Core->Kill(index, i_Complete, false); });
}

int TweenManager::Complete(int i_Id)
{
    // Endless tweens are filtered out here, not just left alone by Complete, so that they do not
    // add to the returned count.
    return m_Core->ForEachTopLevel([&](const detail::TweenSlot& s) { return s.hasId && s.id == i_Id && !s.IsInfinite(); },
                                   [&](std::uint32_t index) { m_Core->Complete(index); });
}

int TweenManager::Pause(int i_Id)
{
    // Testing playing makes the result the number of tweens that changed state: a second Pause
    // with the same id returns 0. Play mirrors this.
    return m_Core->ForEachTopLevel([&](const detail::TweenSlot& s) { return s.hasId && s.id == i_Id && s.playing; },
                                   [&](std::uint32_t index) { m_Core->Slot(index).playing = false; });
}

int TweenManager::Play(int i_Id)
{
    return m_Core->ForEachTopLevel([&](const detail::TweenSlot& s) { return s.hasId && s.id == i_Id && !s.playing; },
                                   [&](std::uint32_t index) { m_Core->Slot(index).playing = true; });
}

bool TweenManager::IsTweening(const ObjectRef& i_Target) const { return m_Core->IsTweening(i_Target); }

// The argument limits the count to tweens that are playing; TotalActive passes false to include
// paused ones.
int TweenManager::TotalPlaying() const { return m_Core->Count(true); }

int TweenManager::TotalActive() const { return m_Core->Count(false); }

void TweenManager::Update(UpdateType i_Phase, float i_ScaledDt, float i_UnscaledDt)
{
    m_Core->Update(i_Phase, i_ScaledDt, i_UnscaledDt);
}

TweenManager* TweenManager::SetCurrent(TweenManager* i_Manager)
{
    // The previous pointer is returned so a caller can put it back later. Ownership does not
    // change hands, and passing null makes Current() fall back to the default manager.
    TweenManager* previous = s_Current;
    s_Current = i_Manager;
    return previous;
}

TweenManager& TweenManager::Current()
{
    if (s_Current) return *s_Current;
    // Built only if Current() is called while nothing is registered. It is never stored in
    // s_Current, so a later SetCurrent takes over at once, while tweens already created here stay
    // with this manager and advance only when it is updated.
    static TweenManager s_Default;
    return s_Default;
}

} // namespace engine
