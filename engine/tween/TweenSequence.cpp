// Sequence timelines.
//
// A sequence pass is a timeline of items sorted by start time (stable, so items at the same
// time keep the order they were added in). Moving the timeline from a to b:
//   forward (a ≤ b): callbacks with a < t ≤ b fire (t = a too when the pass has just begun);
//     every nested tween whose start is at or before b is moved to its local time b - start,
//     clamped to its length; it captures its start value when first reached.
//   backward (b < a, Yoyo passes and eased timelines): callbacks with b ≤ t < a fire, in
//     reverse order; started nested tweens are moved back.
// A new Restart pass first snaps every nested tween back to its start (latest first, so the
// earliest tween's start value wins on a shared property). Jumps (Goto, Complete) snap without
// any callbacks.
//
// The lengthening rule falls out of the layout: an item inserted past the end moves the end,
// so whatever is appended next starts there.

#include "engine/tween/detail/TweenCore.h"

#include <algorithm>

namespace engine::detail
{

float TweenCore::TimelineAt(const TweenSlot& i_Slot, int i_Loop, double i_Pos) const
{
    const bool backwards = i_Slot.loopType == LoopType::Yoyo && (i_Loop % 2) == 1;
    const float passTime = static_cast<float>(backwards ? i_Slot.duration - i_Pos : i_Pos);
    if (i_Slot.ease == Ease::Linear || !(i_Slot.duration > 0.0f)) return passTime;
    return Evaluate(i_Slot.ease, passTime, i_Slot.duration, i_Slot.overshoot, i_Slot.period) * i_Slot.duration;
}

bool TweenCore::MoveSequence(std::uint32_t i_Index, int i_OldLoop, double i_OldPos, int i_NewLoop, double i_NewPos,
                             bool i_Callbacks, std::uint32_t i_Root, std::uint32_t i_RootGeneration)
{
    TweenSlot& seq = Slot(i_Index);
    const float target = TimelineAt(seq, i_NewLoop, i_NewPos);
    const bool forward = i_NewLoop > i_OldLoop || (i_NewLoop == i_OldLoop && i_NewPos >= i_OldPos);
    if (!i_Callbacks || !forward) return Snap(i_Index, target, i_Root, i_RootGeneration);

    if (i_NewLoop == i_OldLoop)
        return Traverse(i_Index, seq.timeline, target, !seq.timelineEntered, true, i_Root, i_RootGeneration);

    // Finish the pass we were in, then play every pass crossed on the way.
    if (!Traverse(i_Index, seq.timeline, TimelineAt(seq, i_OldLoop, seq.duration), !seq.timelineEntered, true,
                  i_Root, i_RootGeneration))
        return false;
    const bool yoyo = seq.loopType == LoopType::Yoyo;
    for (int loop = i_OldLoop + 1; loop <= i_NewLoop; ++loop)
    {
        // A Yoyo pass starts where the last one ended; a Restart pass starts over.
        if (!yoyo && !Snap(i_Index, 0.0f, i_Root, i_RootGeneration)) return false;
        const float from = TimelineAt(seq, loop, 0.0f);
        const float to = loop == i_NewLoop ? target : TimelineAt(seq, loop, seq.duration);
        if (!Traverse(i_Index, from, to, !yoyo, true, i_Root, i_RootGeneration)) return false;
    }
    return true;
}

bool TweenCore::Traverse(std::uint32_t i_Index, float i_From, float i_To, bool i_IncludeStart, bool i_Callbacks,
                         std::uint32_t i_Root, std::uint32_t i_RootGeneration)
{
    TweenSlot& seq = Slot(i_Index);
    seq.timelineEntered = true;
    // Items are never added once a sequence has started, so indexing stays valid across callbacks.
    const std::size_t count = seq.items.size();
    if (i_To >= i_From)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            SequenceItem& item = seq.items[i];
            if (item.child == k_NoSlot)
            {
                const bool passed = item.at > i_From || (i_IncludeStart && item.at >= i_From);
                if (i_Callbacks && passed && item.at <= i_To)
                {
                    Fire(item.callback);
                    if (!IsAlive(i_Root, i_RootGeneration)) return false;
                }
                continue;
            }
            if (item.at > i_To) continue;
            const TweenSlot& child = Slot(item.child);
            const double local = std::clamp(double(i_To) - item.at, 0.0, child.FullDuration());
            if (child.started && local == child.FullPosition()) continue;
            if (!MoveChild(item.child, static_cast<float>(local), i_Callbacks, i_Root, i_RootGeneration)) return false;
        }
    }
    else
    {
        for (std::size_t i = count; i-- > 0;)
        {
            SequenceItem& item = seq.items[i];
            if (item.child == k_NoSlot)
            {
                if (i_Callbacks && item.at >= i_To && item.at < i_From)
                {
                    Fire(item.callback);
                    if (!IsAlive(i_Root, i_RootGeneration)) return false;
                }
                continue;
            }
            const TweenSlot& child = Slot(item.child);
            if (!child.started) continue;
            const double local = std::clamp(double(i_To) - item.at, 0.0, child.FullDuration());
            if (local == child.FullPosition()) continue;
            if (!MoveChild(item.child, static_cast<float>(local), i_Callbacks, i_Root, i_RootGeneration)) return false;
        }
    }
    seq.timeline = i_To;
    return true;
}

bool TweenCore::Snap(std::uint32_t i_Index, float i_To, std::uint32_t i_Root, std::uint32_t i_RootGeneration)
{
    TweenSlot& seq = Slot(i_Index);
    seq.timelineEntered = true;
    const std::size_t count = seq.items.size();
    // Tweens that start later first, back to their starts, latest first...
    for (std::size_t i = count; i-- > 0;)
    {
        const SequenceItem& item = seq.items[i];
        if (item.child == k_NoSlot || item.at <= i_To) continue;
        const TweenSlot& child = Slot(item.child);
        if (!child.started || child.FullPosition() == 0.0) continue;
        if (!MoveTo(item.child, 0.0, false, i_Root, i_RootGeneration)) return false;
    }
    // ...then the ones already reached, in order, to where the timeline stands.
    for (std::size_t i = 0; i < count; ++i)
    {
        const SequenceItem& item = seq.items[i];
        if (item.child == k_NoSlot || item.at > i_To) continue;
        const double local = std::clamp(double(i_To) - item.at, 0.0, Slot(item.child).FullDuration());
        if (!MoveChild(item.child, static_cast<float>(local), false, i_Root, i_RootGeneration)) return false;
    }
    seq.timeline = i_To;
    return true;
}

bool TweenCore::MoveChild(std::uint32_t i_Child, float i_Local, bool i_Callbacks, std::uint32_t i_Root,
                          std::uint32_t i_RootGeneration)
{
    if (!Slot(i_Child).started)
    {
        Startup(i_Child);
        if (!IsAlive(i_Root, i_RootGeneration)) return false;
    }
    return MoveTo(i_Child, i_Local, i_Callbacks, i_Root, i_RootGeneration);
}

bool TweenCore::CanNest(std::uint32_t i_Sequence, std::uint32_t i_Child) const
{
    if (i_Sequence == i_Child) return false;
    const TweenSlot& seq = Slot(i_Sequence);
    const TweenSlot& child = Slot(i_Child);
    if (seq.kind != TweenKind::Sequence || seq.started) return false;
    if (child.state != SlotState::Live || child.started || child.IsNested()) return false;
    // The child must not contain the sequence (a cycle).
    for (std::uint32_t up = seq.parent; up != k_NoSlot; up = Slot(up).parent)
        if (up == i_Child) return false;
    return true;
}

void TweenCore::Nest(std::uint32_t i_Sequence, std::uint32_t i_Child, float i_At)
{
    TweenSlot& seq = Slot(i_Sequence);
    TweenSlot& child = Slot(i_Child);
    child.parent = i_Sequence;
    child.playing = true;
    // Inside a sequence an endless tween plays one pass; its delay becomes part of its place.
    if (child.IsInfinite()) child.loops = 1;
    const float at = std::max(0.0f, i_At) + child.delay;
    child.delayElapsed = child.delay;
    seq.items.push_back(SequenceItem{at, i_Child, nullptr});
    seq.duration = std::max(seq.duration, at + static_cast<float>(child.FullDuration()));
    seq.lastTweenAt = std::max(0.0f, i_At);
}

} // namespace engine::detail
