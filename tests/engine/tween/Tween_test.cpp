/*
 * Covers single tweens and their manager: when a value starts moving, how loops, delays and jumps
 * map time to a value, which callbacks fire at the end, and how ids, targets and update phases
 * select tweens. A test creates tweens that write to its own locals, advances the manager and
 * checks values and callback logs. Creating a tween moves nothing by itself. Handles stay usable
 * after their tween is gone, and calls through them then have no effect. The fixture's manager
 * outlives a test's inner scopes, so tweens on locals of such a scope must be finished or killed
 * before it ends.
 */
#include "engine/tween/Tween.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::UpdateType;
using tweentest::Dummy;
using tweentest::TweenTest;

TEST_F(TweenTest, ZeroDurationCompletesAtTheNextUpdateNotInTheCreatingCall)
{
    float alpha = 0;
    std::vector<std::string> events;
    Tween fade = FloatTo(alpha, 1.0f, 0.0f)
                     .OnComplete([&] { events.push_back("complete"); })
                     .OnKill([&] { events.push_back("kill"); });
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(fade.IsActive());

    Frame(1.0f / 60.0f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(fade.IsActive());

    // Created from a callback during an update: waits for the following update.
    float second = 0;
    // The final false puts the call on game time. It fires in the first frame below, so the tween
    // it creates is born mid-update and waits for the second.
    tweens.DelayedCall(0.0f, [&] { FloatTo(second, 1.0f, 0.0f); }, false);
    Frame(1.0f / 60.0f);
    EXPECT_EQ(second, 0.0f);
    Frame(1.0f / 60.0f);
    EXPECT_EQ(second, 1.0f);
}

TEST_F(TweenTest, DelayThenStartValueCapturedAtFirstRun)
{
    float value = 0;
    int reads = 0;
    Tween t = tweens.To([&] { ++reads; return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f);
    value = 4; // changed after creation, before the tween runs: this is the start
    Frame(0.25f);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(value, 4.0f);
    // Elapsed time leaves out the delay.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    // The delay ends part-way through this frame, and what is left of the frame moves the tween at
    // once: 4 + 6 * 0.25 = 5.5.
    Frame(0.5f); // 0.25 s past the delay
    EXPECT_EQ(reads, 1);
    EXPECT_FLOAT_EQ(value, 4.0f + 6.0f * 0.25f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(reads, 1) << "the getter is read once";
    Run(1.0);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsAndRelative)
{
    // Some positions worked out: yoyo at 1.25 s is 0.25 s into the way back, 12 - 2.5 = 9.5;
    // incremental shifts by 10 per pass, so 1.5 s gives 2 + 10 + 5 = 17. The last pass stops on
    // its final value instead of wrapping round, as restart shows with 12 at 2.0 s. A loop count
    // of 0 plays one pass, like 1.
    struct Case
    {
        const char* name;
        int loops;
        LoopType type;
        bool relative;
        std::vector<std::pair<double, float>> checks; ///< (time, expected value), in order
        double end;                                   ///< when it completes; < 0: never
    };
    // From 2 towards 12 (or by +10 when relative) over 1 s, linear.
    const std::vector<Case> cases = {
        {"one pass (0)", 0, LoopType::Restart, false, {{0.5, 7}, {1.0, 12}}, 1.0},
        {"one pass (1)", 1, LoopType::Restart, false, {{0.5, 7}, {1.0, 12}}, 1.0},
        {"restart", 2, LoopType::Restart, false, {{0.5, 7}, {1.25, 4.5}, {2.0, 12}}, 2.0},
        {"yoyo", 2, LoopType::Yoyo, false, {{0.5, 7}, {1.25, 9.5}, {2.0, 2}}, 2.0},
        {"yoyo 3", 3, LoopType::Yoyo, false, {{1.5, 7}, {2.25, 4.5}, {3.0, 12}}, 3.0},
        {"incremental", 3, LoopType::Incremental, false, {{0.5, 7}, {1.5, 17}, {2.5, 27}, {3.0, 32}}, 3.0},
        {"relative", 1, LoopType::Restart, true, {{0.5, 7}, {1.0, 12}}, 1.0},
        {"relative incremental", 2, LoopType::Incremental, true, {{1.5, 17}, {2.0, 22}}, 2.0},
        {"for ever", -1, LoopType::Restart, false, {{0.5, 7}, {100.25, 4.5}}, -1},
        {"for ever yoyo", -1, LoopType::Yoyo, false, {{101.25, 9.5}}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::TweenManager manager;
        float value = 2;
        int completions = 0;
        Tween t = manager.To([&] { return value; }, [&](float v) { value = v; }, c.relative ? 10.0f : 12.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .SetRelative(c.relative)
                      .OnComplete([&] { ++completions; });
        // The full duration counts the loops, so an endless tween reports infinity; passing false
        // asks for a single pass.
        EXPECT_EQ(t.Duration(), c.end < 0 ? std::numeric_limits<float>::infinity() : float(c.end));
        EXPECT_EQ(t.Duration(false), 1.0f);
        double time = 0;
        // time carries over from one check to the next, which is why the checks must be listed in
        // rising order.
        for (const auto& [at, expected] : c.checks)
        {
            // Jump by exact steps of 0.25 s so positions land on the checked times.
            while (time < at - 1e-9)
            {
                manager.Update(UpdateType::Normal, 0.25f, 0.25f);
                time += 0.25;
            }
            EXPECT_NEAR(value, expected, 1e-4) << "at " << at;
        }
        EXPECT_EQ(t.IsActive(), c.end < 0);
        EXPECT_EQ(completions, c.end < 0 ? 0 : 1);
    }
}

TEST_F(TweenTest, KillAndCompleteCallbackOrder)
{
    struct Case
    {
        const char* name;
        int loops;
        std::function<void(Tween&)> action;
        float value;
        std::vector<std::string> events;
    };
    // The action comes at 0.5 s, where the value is 5: a plain kill leaves it there, while
    // completion takes it to 10.
    const std::vector<Case> cases = {
        {"kill", 1, [](Tween& t) { t.Kill(); }, 5, {"kill"}},
        {"kill and complete", 1, [](Tween& t) { t.Kill(true); }, 10, {"complete", "kill"}},
        {"complete", 1, [](Tween& t) { t.Complete(); }, 10, {"complete", "kill"}},
        // Endless loops have no end value to jump to.
        {"kill and complete endless", -1, [](Tween& t) { t.Kill(true); }, 5, {"kill"}},
        {"complete endless", -1, [](Tween& t) { t.Complete(); }, 5, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float value = 0;
        std::vector<std::string> events;
        Tween t = FloatTo(value, 10.0f, 1.0f)
                      .SetLoops(c.loops)
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); });
        Frame(0.5f);
        c.action(t);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(events, c.events);
        // The table encodes survival too: no events means that Complete() had no effect and the
        // tween is still running.
        EXPECT_EQ(t.IsActive(), c.events.empty());
        Frame(0.5f);
        EXPECT_EQ(events, c.events) << "nothing more after disposal";
        // Needed for the endless tween that survived: it refers to value and events, which end
        // with this iteration while the manager lives on. For the disposed ones it does nothing.
        t.Kill();
    }

    // Kill(true) before the first update still captures the start and lands on the end.
    float value = 3;
    Tween fresh = FloatTo(value, 8.0f, 1.0f).SetDelay(2.0f);
    fresh.Kill(true);
    EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, ACallbackMayKillOrReplaceItsOwnTween)
{
    float value = 0;
    int updates = 0, kills = 0;
    // Declared before the tween is built so that the callback can capture the handle by reference
    // and find it filled in when it runs.
    Tween t;
    t = FloatTo(value, 10.0f, 1.0f).OnKill([&] { ++kills; }).OnUpdate([&] {
        if (++updates == 2) t.Kill();
    });
    Run(1.0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(kills, 1);

    // OnUpdate replacing itself: the running function must survive until it returns.
    std::vector<int> calls;
    Tween u;
    // tag lives inside the running function, and 64 characters are normally too long for a
    // string's inline buffer, so reading its size after the replacement checks that the captured
    // data is still intact. The new function takes over from the next frame.
    u = FloatTo(value, 1.0f, 1.0f).OnUpdate([&, tag = std::string(64, 'x')] {
        calls.push_back(1);
        u.OnUpdate([&] { calls.push_back(2); });
        calls.push_back(static_cast<int>(tag.size()));
    });
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(calls, (std::vector<int>{1, 64, 2}));
}

TEST_F(TweenTest, KillAllKeepsTheExcludedIds)
{
    const std::array<int, 3> excluded = {-100, -90, 1};
    struct Entry
    {
        bool hasId;
        int id;
        bool survives;
    };
    const std::vector<Entry> entries = {
        {true, -100, true}, {true, -90, true}, {true, 1, true}, {true, -80, false}, {false, 0, false}, {true, 7, false}};
    // Sized up front because the tweens keep references to the elements; growing the vector later
    // would leave those dangling.
    std::vector<float> values(entries.size(), 0.0f);
    std::vector<Tween> handles;
    std::vector<int> completes(entries.size()), kills(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // i is captured by value, as the callbacks run after the loop has moved on.
        Tween t = FloatTo(values[i], 1.0f, 1.0f).OnComplete([&, i] { ++completes[i]; }).OnKill([&, i] { ++kills[i]; });
        if (entries[i].hasId) t.SetId(entries[i].id);
        handles.push_back(t);
    }
    // A sequence tagged -80 goes too, and its nested tween with it.
    float nestedValue = 0;
    int nestedKills = 0;
    auto seq = tweens.Sequence().SetId(-80).Append(FloatTo(nestedValue, 1.0f, 1.0f).OnKill([&] { ++nestedKills; }));

    Frame(0.5f);
    // The four are the entries with -80, no id and 7, plus the sequence; its nested tween is
    // disposed of but not counted.
    EXPECT_EQ(tweens.KillAll(false, excluded), 4);
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(handles[i].IsActive(), entries[i].survives);
        EXPECT_EQ(kills[i], entries[i].survives ? 0 : 1);
        EXPECT_EQ(completes[i], 0);
        EXPECT_FLOAT_EQ(values[i], 0.5f) << "killed without completing";
    }
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(nestedKills, 1);
    EXPECT_EQ(tweens.TotalActive(), 3);

    // With completion, the killed ones jump to the end: OnComplete, then OnKill.
    EXPECT_EQ(tweens.KillAll(true), 3);
    EXPECT_FLOAT_EQ(values[0], 1.0f);
    EXPECT_EQ(completes[0], 1);
    EXPECT_EQ(kills[0], 1);
    EXPECT_EQ(tweens.TotalActive(), 0);
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTweenSilently)
{
    auto owner = std::make_unique<Dummy>();
    auto other = std::make_unique<Dummy>();
    float value = 0, otherValue = 0;
    int sets = 0, callbacks = 0;
    Tween t = tweens.To([&] { return value; }, [&](float v) { ++sets; value = v; }, 1.0f, 1.0f)
                  .SetTarget(owner.get())
                  .OnUpdate([&] { ++callbacks; })
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; });
    Tween u = FloatTo(otherValue, 1.0f, 1.0f).SetTarget(other.get());
    Frame(0.1f);
    EXPECT_TRUE(tweens.IsTweening(owner.get()));
    const int setsBefore = sets, callbacksBefore = callbacks;

    owner.reset();
    EXPECT_TRUE(t.IsActive()) << "noticed at the next update";
    // This update drops the tween before it can write or call back; OnKill stays silent as well,
    // unlike in an ordinary kill.
    Frame(0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(callbacks, callbacksBefore);
    EXPECT_TRUE(u.IsActive());

    // Kill by target reaches only that target's tweens.
    EXPECT_EQ(tweens.Kill(engine::ObjectRef(other.get())), 1);
    EXPECT_FALSE(u.IsActive());
    EXPECT_FALSE(tweens.IsTweening(other.get()));
    EXPECT_EQ(tweens.Kill(engine::ObjectRef()), 0);
}

TEST_F(TweenTest, IsTweeningFollowsTargetsAcrossRetargetingCompletionAndManagers)
{
    // Targets count their live tweens so that the answer for an object without any needs no
    // search; every way in and out of that count must keep it exact.
    auto a = std::make_unique<Dummy>();
    auto b = std::make_unique<Dummy>();
    float value = 0;
    Tween first = FloatTo(value, 1.0f, 0.5f).SetTarget(a.get());
    Tween second = FloatTo(value, 1.0f, 2.0f).SetTarget(a.get());
    EXPECT_TRUE(tweens.IsTweening(a.get()));
    // Has to take the tween off a's count as well as put it on b's, or a would still be reported
    // as tweening once the first tween completes.
    second.SetTarget(b.get());
    EXPECT_TRUE(tweens.IsTweening(b.get()));
    Run(0.6); // the first completes
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(tweens.IsTweening(a.get()));
    second.Pause();
    EXPECT_TRUE(tweens.IsTweening(b.get())) << "a paused tween still counts";

    {
        engine::TweenManager other;
        // The count kept with the object is shared between managers. It is non-zero for a here, so
        // the answer must still be narrowed down to the manager that is asked.
        other.To([&] { return value; }, [&](float v) { value = v; }, 0.0f, 1.0f).SetTarget(a.get());
        EXPECT_TRUE(other.IsTweening(a.get()));
        EXPECT_FALSE(tweens.IsTweening(a.get())) << "another manager's tween is not this one's";
    }
    second.Kill();
    EXPECT_FALSE(tweens.IsTweening(b.get()));
    // Reads the count straight from the object's cell. The tween on a was never killed explicitly;
    // its manager went out of scope while it was still active.
    EXPECT_EQ(engine::ObjectRef(a.get()).Cell()->tweens, 0u) << "a destroyed manager takes its tweens off";
    EXPECT_EQ(engine::ObjectRef(b.get()).Cell()->tweens, 0u);
}

TEST_F(TweenTest, PhasesAndTimeScaleIndependence)
{
    float scaled = 0, unscaled = 0, late = 0, fixed = 0;
    // The four differ in phase and clock: an update reaches the tweens of its own phase, and the
    // flag picks its third argument, real time, over its second, game time.
    FloatTo(scaled, 1.0f, 1.0f);
    FloatTo(unscaled, 1.0f, 1.0f).SetUpdate(UpdateType::Normal, true);
    FloatTo(late, 1.0f, 1.0f).SetUpdate(UpdateType::Late);
    FloatTo(fixed, 1.0f, 1.0f).SetUpdate(UpdateType::Fixed, true);
    int scaledCalls = 0, realCalls = 0;
    // Delayed calls run on real time unless false is passed, as the two counters show during the
    // pause.
    tweens.DelayedCall(0.5f, [&] { ++scaledCalls; }, false);
    tweens.DelayedCall(0.5f, [&] { ++realCalls; });

    // Paused game: time scale 0.
    tweens.Update(UpdateType::Normal, 0.0f, 0.5f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_EQ(late, 0.0f);
    EXPECT_EQ(fixed, 0.0f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);

    tweens.Update(UpdateType::Late, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(late, 0.25f);
    // Game time stands still here, so the 0.02 comes from the real-time flag, which works in the
    // Fixed phase too.
    tweens.Update(UpdateType::Fixed, 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(fixed, 0.02f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);

    // Half speed.
    tweens.Update(UpdateType::Normal, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, GotoStartsPartWayAndPauseStopsTheClock)
{
    float value = 0;
    Tween t = FloatTo(value, 10.0f, 2.0f).SetDelay(5.0f);
    // 1 s of 2 s gives 5. The second argument keeps the tween playing afterwards; without it Goto
    // pauses, as used below.
    t.Goto(1.0f, true); // half-way, skipping the delay
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(t.IsPlaying());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);

    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(tweens.TotalPlaying(), 0);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    t.Play();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 8.75f);

    t.Goto(0.5f); // backwards, and pauses
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FALSE(t.IsPlaying());

    int completes = 0;
    t.OnComplete([&] { ++completes; });
    // 3 s lies beyond the 2 s length, so the tween lands on its end, completes and is disposed of
    // inside the call.
    t.Goto(3.0f, true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, IdControlsAndRecycledHandles)
{
    float a = 0, b = 0;
    Tween ta = FloatTo(a, 1.0f, 1.0f).SetId(3);
    Tween tb = FloatTo(b, 1.0f, 1.0f).SetId(4);
    EXPECT_EQ(ta.Id(), 3);
    EXPECT_EQ(tweens.Pause(3), 1);
    Frame(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(tweens.TotalPlaying(), 1);
    EXPECT_EQ(tweens.Play(3), 1);
    EXPECT_EQ(tweens.Complete(4), 1);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(tweens.Kill(3, true), 1);
    EXPECT_EQ(a, 1.0f);

    // The freed slots are reused; the old handles must not reach the new tweens.
    Frame(0.0f);
    float c = 0;
    Tween tc = FloatTo(c, 1.0f, 1.0f);
    EXPECT_TRUE(tc.IsActive());
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    ta.Kill();
    // Chained calls on a stale handle are allowed and go nowhere: tc keeps playing, even if it
    // sits in the same slot.
    tb.SetEase(Ease::InQuad).Pause();
    EXPECT_TRUE(tc.IsPlaying());
    EXPECT_EQ(Tween().Id(), Tween::k_NoId);
}

TEST_F(TweenTest, EveryValueTypeReachesItsEnd)
{
    float f = 0;
    glm::vec2 v2(0);
    glm::vec3 v3(0);
    glm::vec4 colour(1, 1, 1, 1);
    tweens.To([&] { return f; }, [&](float v) { f = v; }, 2.0f, 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2, -2), 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(2, 4, 6), 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0, 0, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(f, 1.0f);
    EXPECT_EQ(v2, glm::vec2(1, -1));
    EXPECT_EQ(v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(colour, glm::vec4(0.5f));
    Frame(0.5f);
    EXPECT_EQ(v3, glm::vec3(2, 4, 6));
    EXPECT_EQ(colour, glm::vec4(0.0f));
    EXPECT_EQ(tweens.TotalActive(), 0);

    // Frame times summed in floats fall a hair short of 1 s; the tween still ends on frame 60.
    float frames = 0;
    Tween second = FloatTo(frames, 1.0f, 1.0f);
    for (int i = 0; i < 59; ++i)
        Frame(1.0f / 60.0f);
    EXPECT_TRUE(second.IsActive());
    Frame(1.0f / 60.0f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(frames, 1.0f);

    // The default ease is OutQuad.
    float eased = 0;
    tweens.To([&] { return eased; }, [&](float v) { eased = v; }, 1.0f, 1.0f);
    Frame(0.5f);
    // Half-way, OutQuad gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(eased, 0.75f);
}

TEST_F(TweenTest, APunchWithAHugeDurationOrVibratoStaysFinite)
{
    // Vibrato times such a duration has no int value: the half-swing count must be capped, not
    // converted (undefined behaviour), and the value must keep swinging around its start.
    struct Case
    {
        float duration;
        int vibrato;
    };
    // Between them: a product of 1e31, far past an int; a large vibrato on top of that duration; a
    // duration that is not a number; and a negative vibrato at an ordinary duration.
    for (const Case c : {Case{1e30f, 10}, Case{1e30f, 1 << 30}, Case{std::numeric_limits<float>::quiet_NaN(), 10},
                         Case{1.0f, -5}})
    {
        glm::vec3 value(1.0f);
        tweens.Punch([&] { return value; }, [&](glm::vec3 v) { value = v; }, glm::vec3(0.5f), c.duration, c.vibrato);
        for (int i = 0; i < 10; ++i)
            Frame(1.0f / 60.0f);
        EXPECT_TRUE(std::isfinite(value.x)) << "duration " << c.duration << " vibrato " << c.vibrato;
        EXPECT_LE(std::abs(value.x - 1.0f), 0.5f + 1e-4f);
        // The tween refers to value, which ends with this iteration, so it must not live into the
        // next one.
        tweens.KillAll();
        Frame(0.0f);
    }
}

TEST_F(TweenTest, ADelayedCallCanRescheduleItself)
{
    // A repeating timer in the style of the game's gameplay repeaters.
    std::vector<double> fired;
    // Captures itself by reference, so tick has to stay in scope until the last call has fired.
    std::function<void()> tick = [&] {
        fired.push_back(now);
        // fired already includes the current call, so the third one schedules nothing.
        if (fired.size() < 3) tweens.DelayedCall(1.0f, tick, false);
    };
    tweens.DelayedCall(1.0f, tick, false);
    // Runs on past 3 s so that an unwanted fourth call, due at 4 s, would show up. Quarter-second
    // frames keep the logged times exact.
    Run(5.0, 0.25f);
    EXPECT_EQ(fired, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(tweens.TotalActive(), 0);
}

TEST_F(TweenTest, ManyTweensGrowThePoolAndCurrentManagerIsRegistered)
{
    std::vector<float> values(2000, 0.0f);
    // By reference, because the tween keeps referring to its element; a copy would be gone after
    // the iteration.
    for (float& v : values)
        FloatTo(v, 1.0f, 1.0f);
    Frame(1.0f);
    for (float v : values)
        ASSERT_EQ(v, 1.0f);

    // The registration is global and the fixture's manager dies with the test, so the previous one
    // has to be put back.
    engine::TweenManager* previous = engine::TweenManager::SetCurrent(&tweens);
    EXPECT_EQ(&engine::Tweens(), &tweens);
    engine::TweenManager::SetCurrent(previous);
    EXPECT_NE(&engine::Tweens(), &tweens);
}

} // namespace
