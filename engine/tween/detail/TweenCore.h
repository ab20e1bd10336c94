#pragma once
// Internals of the tween manager: the slot pool, the per-phase update lists, the value kinds
// and the sequence timeline. Only engine/tween/*.cpp include this file.
//
// Slots. Every tween lives in a slot of a block-allocated pool; blocks never move, so a slot
// reference stays valid while user callbacks create more tweens. A slot is Free, Live or Dead.
// Killing a tween makes it Dead at once (its generation moves on, so handles read inactive) but
// the slot is only cleared and returned to the free list when no list refers to it any more:
// a Dead slot may still sit in an update list, and its callbacks may still be running.
//
// Update lists. One list of slot indices per phase, in creation order. A new tween joins the
// Normal list; a tween moved to another phase, nested in a sequence or disposed leaves its
// list lazily, when that list is next walked. Walking happens only in Update, which compacts
// the list in place, so steady-state updates never allocate.

#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

namespace engine::detail
{

inline constexpr std::uint32_t k_NoSlot = 0xFFFFFFFFu;

/// Positions this close to a pass end count as the end: frame times summed in floats land a
/// hair short of it, and a 1 s tween should still end on the 60th frame of 1/60 s.
inline constexpr double k_TimeEpsilon = 1e-5;

enum class SlotState : std::uint8_t
{
    Free,
    Live,
    Dead,
};

enum class TweenKind : std::uint8_t
{
    Value,    ///< Moves a value through a getter/setter pair.
    Call,     ///< Delayed call: nothing moves; `call` fires at the end.
    Sequence, ///< A timeline of nested tweens and callbacks.
};

/// How a value tween turns the eased fraction into a value. All values are stored as vec4
/// (x only for float; x, y, z, w for a quaternion).
enum class ValueKind : std::uint8_t
{
    Float,
    Vec2,
    Vec3,
    Vec4,
    QuatArc,      ///< Spherical interpolation from start to end rotation.
    QuatEuler,    ///< Interpolates Euler degrees (start → end), converted on every change.
    QuatLocalAdd, ///< start · rotation(change · e): around the object's own axes.
    QuatWorldAdd, ///< rotation(change · e) · start: around the world axes.
    Punch,        ///< start + punch · wave(e).
};

/// The caller's setter and getter, typed by the value kind. Kept apart so that the setter, which
/// runs on every update, sits with the other hot fields.
using AnySetter = std::variant<std::monostate, std::function<void(float)>, std::function<void(glm::vec2)>,
                               std::function<void(glm::vec3)>, std::function<void(glm::vec4)>,
                               std::function<void(glm::quat)>>;
using AnyGetter = std::variant<std::monostate, std::function<float()>, std::function<glm::vec2()>,
                               std::function<glm::vec3()>, std::function<glm::vec4()>, std::function<glm::quat()>>;

/// One entry of a sequence's timeline.
struct SequenceItem
{
    float at = 0;                  ///< Seconds into a pass where the item starts.
    std::uint32_t child = k_NoSlot; ///< The nested tween, or none for a callback.
    std::function<void()> callback;
};

/// One tween. The fields an update of a running value tween reads come first and fill exactly the
/// first three cache lines of the (line-aligned) slot: flags and timing; eases, values and target;
/// setter and OnUpdate. A frame walks thousands of slots, and the rest is touched only on
/// start-up, completion and kills.
struct alignas(64) TweenSlot
{
    // Identity and state.
    std::uint32_t generation = 1;
    SlotState state = SlotState::Free;
    TweenKind kind = TweenKind::Value;
    ValueKind valueKind = ValueKind::Float;
    bool playing = true;
    bool started = false;   ///< Start values captured (delay over).
    bool complete = false;  ///< At the end of its last pass (nested tweens can come back).
    bool independent = false;
    bool snapping = false;
    bool busy = false;      ///< Inside its own MoveTo (its callbacks are running).
    bool inList = false;    ///< Some update list still holds this index.
    UpdateType phase = UpdateType::Normal;
    UpdateType listPhase = UpdateType::Normal; ///< The list holding the index (while inList).
    LoopType loopType = LoopType::Restart;
    Ease ease = k_DefaultEase;
    std::uint32_t parent = k_NoSlot;

    // Timing.
    int loops = 1; ///< Passes; -1 for ever.
    int completedLoops = 0;
    float duration = 0;  ///< One pass, seconds (a sequence: its timeline length).
    float delay = 0;
    float delayElapsed = 0;
    double position = 0; ///< Seconds into the current pass (double: endless loops run for hours).

    // Values: start and change are filled at start-up; `end` holds what the caller gave.
    float overshoot = k_DefaultOvershoot;
    float period = 0;
    glm::vec4 start{0.0f};
    glm::vec4 change{0.0f};
    ObjectRef target;
    float punchHalfWaves = 0;
    float punchElasticity = 1;

    AnySetter setter;
    std::function<void()> onUpdate;

    // Cold.
    AnyGetter getter;
    glm::vec4 end{0.0f};
    int id = 0;
    bool relative = false;
    bool hasId = false;
    bool timelineEntered = false; ///< Sequence: the current pass has begun (callbacks at its start fired).
    float timeline = 0;    ///< Sequence: timeline position of the current pass (after its ease).
    float lastTweenAt = 0; ///< Sequence: where the tween added last starts.
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> call;
    std::vector<SequenceItem> items; ///< Sequence: its timeline.

    bool IsNested() const { return parent != k_NoSlot; }
    bool IsInfinite() const { return loops < 0; }
    /// Seconds of all passes (infinity for endless loops).
    double FullDuration() const
    {
        return IsInfinite() ? std::numeric_limits<double>::infinity() : double(duration) * loops;
    }
    double FullPosition() const { return double(duration) * completedLoops + position; }
};

/// The pool and everything that operates on slots. Handle calls arrive here with their index
/// and generation already checked by `Find`.
class TweenCore
{
  public:
    explicit TweenCore(TweenManager* i_Owner, std::size_t i_Capacity);
    ~TweenCore();

    // --- Slots
    TweenSlot& Slot(std::uint32_t i_Index) { return m_Blocks[i_Index / k_BlockSize]->slots[i_Index % k_BlockSize]; }
    const TweenSlot& Slot(std::uint32_t i_Index) const
    {
        return m_Blocks[i_Index / k_BlockSize]->slots[i_Index % k_BlockSize];
    }
    /// The live slot a handle names, or nullptr.
    TweenSlot* Find(std::uint32_t i_Index, std::uint32_t i_Generation);
    const TweenSlot* Find(std::uint32_t i_Index, std::uint32_t i_Generation) const;
    bool IsAlive(std::uint32_t i_Index, std::uint32_t i_Generation) const
    {
        return Find(i_Index, i_Generation) != nullptr;
    }
    /// A fresh Live slot in the Normal list.
    std::uint32_t Allocate(TweenKind i_Kind);
    Tween HandleOf(std::uint32_t i_Index) { return Tween(m_Owner, i_Index, Slot(i_Index).generation); }

    // --- Control (top-level tweens)
    /// Disposes a tween: with `i_Complete` (and finite loops) jumps to the end first. `i_Silent`
    /// skips every callback (destroyed target).
    void Kill(std::uint32_t i_Index, bool i_Complete, bool i_Silent);
    void Complete(std::uint32_t i_Index);
    void Goto(std::uint32_t i_Index, double i_Seconds, bool i_AndPlay);
    void SetPhase(std::uint32_t i_Index, UpdateType i_Phase);

    /// Sets a live slot's target, keeping the targets' tween counts.
    void SetTarget(TweenSlot& io_Slot, const ObjectRef& i_Target);
    template <class Pred, class Action> int ForEachTopLevel(Pred i_Pred, Action i_Action);
    bool IsTweening(const ObjectRef& i_Target) const;
    int Count(bool i_PlayingOnly) const;

    // --- Sequences
    bool CanNest(std::uint32_t i_Sequence, std::uint32_t i_Child) const;
    void Nest(std::uint32_t i_Sequence, std::uint32_t i_Child, float i_At);

    // --- Update
    void Update(UpdateType i_Phase, float i_ScaledDt, float i_UnscaledDt);

  private:
    static constexpr std::size_t k_BlockSize = 256;
    struct Block
    {
        std::array<TweenSlot, k_BlockSize> slots;
    };

    // Lifecycle.
    void Startup(std::uint32_t i_Index);
    void MarkDead(std::uint32_t i_Index, bool i_Silent);
    void Release(std::uint32_t i_Index);
    void Grow();

    /// Advances a top-level tween by `i_Dt` seconds of its clock.
    void Step(std::uint32_t i_Index, float i_Dt);
    /// Moves a tween to `i_Full` seconds since its start, applying values and firing its
    /// callbacks; a top-level tween reaching its end completes and is disposed. `i_Callbacks`:
    /// fire the timeline's and nested tweens' callbacks (false for jumps). Returns false when
    /// the root tween `i_Root` died on the way.
    bool MoveTo(std::uint32_t i_Index, double i_Full, bool i_Callbacks, std::uint32_t i_Root,
                std::uint32_t i_RootGeneration);
    /// Calls a callback stored in a slot, guarding against the callback replacing itself.
    void Fire(std::function<void()>& io_Callback);

    // Values (TweenValue.cpp).
    /// The common case of Step done directly: a started top-level vector tween that stays
    /// inside its current pass. Returns false, having changed nothing, for anything else.
    bool AdvanceWithinPass(TweenSlot& io_Slot, float i_Dt);
    void CaptureStart(TweenSlot& io_Slot);
    void ApplyValue(TweenSlot& io_Slot, int i_Loop, float i_PassTime);

    // Timeline (TweenSequence.cpp).
    bool MoveSequence(std::uint32_t i_Index, int i_OldLoop, double i_OldPos, int i_NewLoop, double i_NewPos,
                      bool i_Callbacks, std::uint32_t i_Root, std::uint32_t i_RootGeneration);
    bool Traverse(std::uint32_t i_Index, float i_From, float i_To, bool i_IncludeStart, bool i_Callbacks,
                  std::uint32_t i_Root, std::uint32_t i_RootGeneration);
    bool Snap(std::uint32_t i_Index, float i_To, std::uint32_t i_Root, std::uint32_t i_RootGeneration);
    bool MoveChild(std::uint32_t i_Child, float i_Local, bool i_Callbacks, std::uint32_t i_Root,
                   std::uint32_t i_RootGeneration);
    float TimelineAt(const TweenSlot& i_Slot, int i_Loop, double i_Pos) const;

    TweenManager* m_Owner;
    std::vector<std::unique_ptr<Block>> m_Blocks;
    std::vector<std::uint32_t> m_Free; ///< Free slots, reused last-freed first.
    std::array<std::vector<std::uint32_t>, 3> m_Lists;
    /// Work lists of the bulk controls, one per nesting level: a control's callbacks may run
    /// another bulk control.
    std::vector<std::unique_ptr<std::vector<std::pair<std::uint32_t, std::uint32_t>>>> m_Scratch;
    std::size_t m_ScratchDepth = 0;
    std::uint32_t m_SlotCount = 0;
    int m_Walking = -1; ///< Phase whose list Update is walking, or -1.
    bool m_Updating = false;
};

template <class Pred, class Action> int TweenCore::ForEachTopLevel(Pred i_Pred, Action i_Action)
{
    // Collect first: the actions run callbacks that may create or kill tweens.
    if (m_ScratchDepth == m_Scratch.size())
        m_Scratch.push_back(std::make_unique<std::vector<std::pair<std::uint32_t, std::uint32_t>>>());
    auto& work = *m_Scratch[m_ScratchDepth++];
    work.clear();
    for (const auto& list : m_Lists)
        for (std::uint32_t index : list)
        {
            const TweenSlot& slot = Slot(index);
            if (slot.state == SlotState::Live && !slot.IsNested() && i_Pred(slot))
                work.emplace_back(index, slot.generation);
        }
    int count = 0;
    for (const auto& [index, generation] : work)
    {
        if (!IsAlive(index, generation)) continue;
        i_Action(index);
        ++count;
    }
    --m_ScratchDepth;
    return count;
}

} // namespace engine::detail
