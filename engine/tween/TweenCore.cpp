// The tween pool, the per-phase update and the kill/complete/goto machinery.
//
// Re-entrancy is the hard part: every setter and callback is user code that may create, kill or
// complete tweens, including the one being updated. Three rules keep that safe:
//   - slots never move (block storage) and are only cleared by the update walk, after the code
//     that used them has returned, so a reference to a slot stays valid across callbacks;
//   - after every callback the walk re-checks the root tween's generation and stops when the
//     tween died meanwhile;
//   - a callback is moved out of its slot while it runs (Fire), so a callback that replaces
//     itself does not destroy the function being executed.

#include "engine/tween/detail/TweenCore.h"

#include "engine/tween/detail/EaseCurves.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::detail
{

TweenCore::TweenCore(TweenManager* i_Owner, std::size_t i_Capacity) : m_Owner(i_Owner)
{
    const std::size_t blocks = std::max<std::size_t>(1, (i_Capacity + k_BlockSize - 1) / k_BlockSize);
    for (std::size_t i = 0; i < blocks; ++i)
        Grow();
    for (auto& list : m_Lists)
        list.reserve(i_Capacity);
}

TweenCore::~TweenCore()
{
    // Targets may outlive the manager: take its live tweens off their counts.
    for (std::uint32_t i = 0; i < m_SlotCount; ++i)
    {
        TweenSlot& slot = Slot(i);
        if (slot.state == SlotState::Live && slot.target.Cell()) --slot.target.Cell()->tweens;
    }
}

void TweenCore::SetTarget(TweenSlot& io_Slot, const ObjectRef& i_Target)
{
    if (const auto& old = io_Slot.target.Cell()) --old->tweens;
    io_Slot.target = i_Target;
    if (const auto& cell = io_Slot.target.Cell()) ++cell->tweens;
}

// ============================================================================================
// Slots
// ============================================================================================

void TweenCore::Grow()
{
    m_Blocks.push_back(std::make_unique<Block>());
    const auto first = m_SlotCount;
    m_SlotCount += static_cast<std::uint32_t>(k_BlockSize);
    m_Free.reserve(m_SlotCount);
    // Lowest index on top, so a fresh pool hands out slots in order.
    for (std::uint32_t i = m_SlotCount; i > first; --i)
        m_Free.push_back(i - 1);
}

TweenSlot* TweenCore::Find(std::uint32_t i_Index, std::uint32_t i_Generation)
{
    if (i_Index >= m_SlotCount) return nullptr;
    TweenSlot& slot = Slot(i_Index);
    return slot.state == SlotState::Live && slot.generation == i_Generation ? &slot : nullptr;
}

const TweenSlot* TweenCore::Find(std::uint32_t i_Index, std::uint32_t i_Generation) const
{
    if (i_Index >= m_SlotCount) return nullptr;
    const TweenSlot& slot = Slot(i_Index);
    return slot.state == SlotState::Live && slot.generation == i_Generation ? &slot : nullptr;
}

std::uint32_t TweenCore::Allocate(TweenKind i_Kind)
{
    if (m_Free.empty()) Grow();
    const std::uint32_t index = m_Free.back();
    m_Free.pop_back();

    TweenSlot& slot = Slot(index);
    // Start from defaults but keep the generation and the item buffer's capacity.
    TweenSlot fresh;
    fresh.generation = slot.generation;
    fresh.items = std::move(slot.items);
    fresh.items.clear();
    slot = std::move(fresh);
    slot.state = SlotState::Live;
    slot.kind = i_Kind;
    slot.inList = true;
    slot.listPhase = UpdateType::Normal;
    m_Lists[static_cast<int>(UpdateType::Normal)].push_back(index);
    return index;
}

void TweenCore::MarkDead(std::uint32_t i_Index, bool i_Silent)
{
    TweenSlot& slot = Slot(i_Index);
    if (slot.state != SlotState::Live) return;
    slot.state = SlotState::Dead;
    ++slot.generation;
    if (const auto& cell = slot.target.Cell()) --cell->tweens;
    slot.playing = false;
    // Nested tweens go first: the sequence is disposed last, so its OnKill sees them gone.
    for (std::size_t i = 0; i < slot.items.size(); ++i)
        if (slot.items[i].child != k_NoSlot) MarkDead(slot.items[i].child, i_Silent);
    if (!i_Silent) Fire(slot.onKill);
}

void TweenCore::Release(std::uint32_t i_Index)
{
    TweenSlot& slot = Slot(i_Index);
    assert(slot.state == SlotState::Dead && !slot.inList);
    for (const SequenceItem& item : slot.items)
    {
        if (item.child == k_NoSlot) continue;
        TweenSlot& child = Slot(item.child);
        // A nested tween still in a list is released when that list is next walked.
        if (child.state == SlotState::Dead && !child.inList) Release(item.child);
    }
    slot.items.clear();
    slot.getter = std::monostate{};
    slot.setter = std::monostate{};
    slot.onUpdate = nullptr;
    slot.onComplete = nullptr;
    slot.onKill = nullptr;
    slot.call = nullptr;
    slot.target.Reset();
    slot.state = SlotState::Free;
    m_Free.push_back(i_Index);
}

void TweenCore::Fire(std::function<void()>& io_Callback)
{
    if (!io_Callback) return;
    std::function<void()> running = std::move(io_Callback);
    io_Callback = nullptr;
    running();
    // Put it back unless the callback installed a replacement.
    if (!io_Callback) io_Callback = std::move(running);
}

// ============================================================================================
// Moving a tween
// ============================================================================================

void TweenCore::Startup(std::uint32_t i_Index)
{
    TweenSlot& slot = Slot(i_Index);
    slot.started = true;
    slot.delayElapsed = slot.delay;
    if (slot.kind == TweenKind::Value) CaptureStart(slot);
    if (slot.kind == TweenKind::Sequence)
        std::stable_sort(slot.items.begin(), slot.items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; });
}

void TweenCore::Step(std::uint32_t i_Index, float i_Dt)
{
    TweenSlot& slot = Slot(i_Index);
    const std::uint32_t generation = slot.generation;
    float dt = i_Dt;
    if (slot.delayElapsed < slot.delay)
    {
        slot.delayElapsed += dt;
        if (slot.delayElapsed < slot.delay) return;
        dt = slot.delayElapsed - slot.delay;
    }
    if (!slot.started)
    {
        Startup(i_Index);
        if (!IsAlive(i_Index, generation)) return; // the getter killed it
    }
    MoveTo(i_Index, slot.FullPosition() + double(dt), true, i_Index, generation);
}

bool TweenCore::MoveTo(std::uint32_t i_Index, double i_Full, bool i_Callbacks, std::uint32_t i_Root,
                       std::uint32_t i_RootGeneration)
{
    TweenSlot& slot = Slot(i_Index);
    if (!IsAlive(i_Root, i_RootGeneration)) return false;

    const bool topLevel = !slot.IsNested();
    // A nested tween whose target is gone keeps its place on the timeline but does nothing.
    const bool muted = !topLevel && slot.target.IsDestroyed();
    const bool notify = (topLevel || i_Callbacks) && !muted;
    const bool finished = !slot.IsInfinite() && i_Full >= slot.FullDuration() - k_TimeEpsilon;

    int loop = 0;
    double pos = 0;
    if (finished)
    {
        loop = slot.loops - 1;
        pos = slot.duration;
    }
    else if (slot.duration > 0.0f)
    {
        const double full = std::max(0.0, i_Full);
        const double duration = slot.duration;
        // Most moves stay in the current pass; only a pass change needs the division.
        const double inPass = full - duration * slot.completedLoops;
        if (inPass >= 0.0 && inPass < duration - k_TimeEpsilon)
        {
            loop = slot.completedLoops;
            pos = inPass;
        }
        else
        {
            loop = static_cast<int>(std::floor((full + k_TimeEpsilon) / duration));
            pos = std::clamp(full - duration * loop, 0.0, duration);
        }
    }
    const int oldLoop = slot.completedLoops;
    const double oldPos = slot.position;
    slot.completedLoops = loop;
    slot.position = pos;

    const bool wasBusy = slot.busy;
    slot.busy = true;
    bool alive = true;
    switch (slot.kind)
    {
    case TweenKind::Value:
        if (!muted)
        {
            const bool backwards = slot.loopType == LoopType::Yoyo && (loop % 2) == 1;
            ApplyValue(slot, loop, static_cast<float>(backwards ? slot.duration - pos : pos));
        }
        break;
    case TweenKind::Sequence:
        alive = MoveSequence(i_Index, oldLoop, oldPos, loop, pos, i_Callbacks && !muted, i_Root, i_RootGeneration);
        break;
    case TweenKind::Call: break;
    }
    slot.busy = wasBusy;
    if (!alive || !IsAlive(i_Root, i_RootGeneration)) return false;

    if (notify)
    {
        Fire(slot.onUpdate);
        if (!IsAlive(i_Root, i_RootGeneration)) return false;
    }

    const bool wasComplete = slot.complete;
    slot.complete = finished;
    if (finished && !wasComplete)
    {
        if (notify && slot.kind == TweenKind::Call)
        {
            Fire(slot.call);
            if (!IsAlive(i_Root, i_RootGeneration)) return false;
        }
        if (notify)
        {
            Fire(slot.onComplete);
            if (!IsAlive(i_Root, i_RootGeneration)) return false;
        }
        // A finished top-level tween is disposed; a nested one stays for its sequence.
        if (topLevel) MarkDead(i_Index, false);
    }
    return IsAlive(i_Root, i_RootGeneration);
}

// ============================================================================================
// Control
// ============================================================================================

void TweenCore::Kill(std::uint32_t i_Index, bool i_Complete, bool i_Silent)
{
    TweenSlot& slot = Slot(i_Index);
    if (slot.state != SlotState::Live) return;
    if (i_Complete && !i_Silent && !slot.IsInfinite())
    {
        Complete(i_Index);
        if (slot.state != SlotState::Live) return;
    }
    MarkDead(i_Index, i_Silent);
}

void TweenCore::Complete(std::uint32_t i_Index)
{
    TweenSlot& slot = Slot(i_Index);
    if (slot.state != SlotState::Live || slot.IsInfinite()) return;
    const std::uint32_t generation = slot.generation;
    if (!slot.started)
    {
        Startup(i_Index);
        if (!IsAlive(i_Index, generation)) return;
    }
    MoveTo(i_Index, slot.FullDuration(), false, i_Index, generation);
}

void TweenCore::Goto(std::uint32_t i_Index, double i_Seconds, bool i_AndPlay)
{
    TweenSlot& slot = Slot(i_Index);
    if (slot.state != SlotState::Live || slot.busy) return;
    const std::uint32_t generation = slot.generation;
    slot.playing = i_AndPlay;
    if (!slot.started)
    {
        Startup(i_Index);
        if (!IsAlive(i_Index, generation)) return;
    }
    MoveTo(i_Index, std::max(0.0, i_Seconds), false, i_Index, generation);
}

void TweenCore::SetPhase(std::uint32_t i_Index, UpdateType i_Phase)
{
    TweenSlot& slot = Slot(i_Index);
    slot.phase = i_Phase;
    if (!slot.inList || slot.listPhase == i_Phase) return;
    const int from = static_cast<int>(slot.listPhase);
    // The list being walked is fixed up lazily by the walk itself.
    if (m_Walking == from) return;
    auto& list = m_Lists[from];
    // Usually called right after creation, so the index is near the back.
    const auto it = std::find(list.rbegin(), list.rend(), i_Index);
    if (it == list.rend()) return;
    list.erase(std::next(it).base());
    m_Lists[static_cast<int>(i_Phase)].push_back(i_Index);
    slot.listPhase = i_Phase;
}

bool TweenCore::IsTweening(const ObjectRef& i_Target) const
{
    const auto& cell = i_Target.Cell();
    if (!cell || !cell->object || cell->tweens == 0) return false;
    for (std::uint32_t i = 0; i < m_SlotCount; ++i)
    {
        const TweenSlot& slot = Slot(i);
        if (slot.state == SlotState::Live && slot.target.Cell() == cell) return true;
    }
    return false;
}

int TweenCore::Count(bool i_PlayingOnly) const
{
    int count = 0;
    for (const auto& list : m_Lists)
        for (std::uint32_t index : list)
        {
            const TweenSlot& slot = Slot(index);
            if (slot.state == SlotState::Live && !slot.IsNested() && (!i_PlayingOnly || slot.playing)) ++count;
        }
    return count;
}

// ============================================================================================
// Update
// ============================================================================================

namespace
{
template <class T> inline void Write(TweenSlot& io_Slot, const T& i_Value)
{
    auto* set = std::get_if<std::function<void(T)>>(&io_Slot.setter);
    if (set && *set) (*set)(i_Value);
}
} // namespace

inline bool TweenCore::AdvanceWithinPass(TweenSlot& io_Slot, float i_Dt)
{
    // The same arithmetic as Step and MoveTo, so that both paths land on the same values.
    if (io_Slot.kind != TweenKind::Value || !io_Slot.started || io_Slot.busy || io_Slot.valueKind > ValueKind::Vec4 ||
        io_Slot.delayElapsed < io_Slot.delay || !(io_Slot.duration > 0.0f))
        return false;
    const double duration = io_Slot.duration;
    const double passStart = duration * io_Slot.completedLoops;
    const double full = passStart + io_Slot.position + double(i_Dt);
    if (!io_Slot.IsInfinite() && full >= io_Slot.FullDuration() - k_TimeEpsilon) return false;
    const double inPass = std::max(0.0, full) - passStart;
    if (!(inPass >= 0.0 && inPass < duration - k_TimeEpsilon)) return false;

    io_Slot.position = inPass;
    const int loop = io_Slot.completedLoops;
    const bool backwards = io_Slot.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float passTime = static_cast<float>(backwards ? duration - inPass : inPass);
    const float e = EvaluateCurve(io_Slot.ease, passTime, io_Slot.duration, io_Slot.overshoot, io_Slot.period);
    const float amount = static_cast<float>(io_Slot.loopType == LoopType::Incremental ? loop : 0) + e;
    glm::vec4 value = io_Slot.start + io_Slot.change * amount;
    if (io_Slot.snapping) value = glm::round(value);

    const std::uint32_t generation = io_Slot.generation;
    io_Slot.busy = true;
    switch (io_Slot.valueKind)
    {
    case ValueKind::Float: Write(io_Slot, value.x); break;
    case ValueKind::Vec2: Write(io_Slot, glm::vec2(value)); break;
    case ValueKind::Vec3: Write(io_Slot, glm::vec3(value)); break;
    default: Write(io_Slot, value); break;
    }
    io_Slot.busy = false;
    if (io_Slot.generation != generation) return true; // the setter killed it
    if (io_Slot.onUpdate)
    {
        Fire(io_Slot.onUpdate);
        if (io_Slot.generation != generation) return true;
    }
    io_Slot.complete = false;
    return true;
}


void TweenCore::Update(UpdateType i_Phase, float i_ScaledDt, float i_UnscaledDt)
{
    constexpr std::size_t k_Prefetch = 6;
    if (m_Updating) return;
    m_Updating = true;
    const int phase = static_cast<int>(i_Phase);
    m_Walking = phase;
    auto& list = m_Lists[phase];
    // Tweens created by callbacks during the walk are appended past `count` and wait for the
    // next update.
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t read = 0; read < count; ++read)
    {
        // Slots are a few hundred bytes apart: fetch those a few steps ahead while this one runs.
        if (read + k_Prefetch < count)
        {
            const char* ahead = reinterpret_cast<const char*>(&Slot(list[read + k_Prefetch]));
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        const std::uint32_t index = list[read];
        TweenSlot& slot = Slot(index);
        if (slot.state == SlotState::Live && !slot.IsNested())
        {
            if (slot.phase != i_Phase)
            {
                m_Lists[static_cast<int>(slot.phase)].push_back(index);
                slot.listPhase = slot.phase;
                continue;
            }
            if (slot.target.IsDestroyed())
                MarkDead(index, true);
            else if (slot.playing)
            {
                const float dt = slot.independent ? i_UnscaledDt : i_ScaledDt;
                if (!AdvanceWithinPass(slot, dt)) Step(index, dt);
            }
        }
        if (slot.state == SlotState::Live && !slot.IsNested())
        {
            list[kept++] = index;
            continue;
        }
        slot.inList = false;
        if (slot.state == SlotState::Dead) Release(index);
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
    m_Walking = -1;
    m_Updating = false;
}

} // namespace engine::detail
