/*
 * Pins down how a sequence lays out, plays and disposes of its nested tweens and callbacks, by
 * stepping a manager through chosen frame lengths and comparing local variables with times worked
 * out by hand. Nested tweens read and write those locals through captured references, so a test
 * sees in them what the timeline has applied so far. A sequence has to be built before it is
 * driven, since entries added once it has started are ignored.
 */
#include "engine/tween/Tween.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenSequence;
using tweentest::Dummy;
using tweentest::TweenTest;

constexpr float k_Frame = 1.0f / 60.0f;

// The start-up splash: a logo fade and a background fade laid out with "then" entries and
// absolute inserts, where an insert past the end lengthens the timeline.
struct Splash
{
    float logoFadeDelay = 1.0f;
    float logoFadeDuration = 1.75f;
    float backgroundFadeDelay = 0.0f;
    float backgroundFadeDuration = 1.25f;

    float logo = 1, background = 1;
    bool finished = false;
    double shownAt = -1, finishedAt = -1, logoGoneAt = -1;
    std::vector<std::pair<std::string, double>> ends;
};

// The callbacks keep references to i_Now and io_Splash, so both must outlive the sequence, and
// i_Now must be the variable the caller advances, not a temporary. With the logo, the end of the
// timeline moves through 0.025, 1.025, 2.775, 3.375 and 4.625.
TweenSequence BuildSplash(engine::TweenManager& i_Tweens, const double& i_Now, Splash& io_Splash, bool i_WithLogo)
{
    Splash& s = io_Splash;
    TweenSequence seq = i_Tweens.Sequence();
    // An insert past the current end lengthens the timeline even for a callback, so this one
    // shifts the interval below to 0.025-1.025 and the logo fade to 1.025-2.775.
    seq.InsertCallback(0.025f, [&] { s.shownAt = i_Now; });
    seq.AppendInterval(s.logoFadeDelay);
    if (i_WithLogo)
        seq.Append(i_Tweens.To([&] { return s.logo; }, [&](float v) { s.logo = v; }, 0.0f, s.logoFadeDuration)
                       .OnComplete([&] { s.logoGoneAt = i_Now; }));
    seq.AppendInterval(s.backgroundFadeDelay);
    // Works out to 1 + 1.75 + 0 + 0.625 = 3.375, past the end with or without the logo (2.775 or
    // 1.025). The background fade appended next therefore starts at 3.375 both ways.
    seq.InsertCallback(s.logoFadeDelay + s.logoFadeDuration + s.backgroundFadeDelay + 0.5f * s.backgroundFadeDuration,
                       [&] {
                           s.finished = true;
                           s.finishedAt = i_Now;
                       });
    seq.Append(i_Tweens.To([&] { return s.background; }, [&](float v) { s.background = v; }, 0.0f,
                           s.backgroundFadeDuration));
    seq.OnComplete([&] { s.ends.emplace_back("complete", i_Now); });
    seq.OnKill([&] { s.ends.emplace_back("kill", i_Now); });
    return seq;
}

TEST_F(TweenTest, SplashSequenceTiming)
{
    for (bool withLogo : {true, false})
    {
        SCOPED_TRACE(withLogo ? "with logo" : "without logo");
        engine::TweenManager manager;
        double time = 0;
        Splash s;
        TweenSequence seq = BuildSplash(manager, time, s, withLogo);
        // Leaving out the logo does not shorten the total, because the insert at 3.375 sets the
        // end before the last 1.25 s are appended.
        EXPECT_FLOAT_EQ(seq.Duration(), 4.625f);

        // A callback fires in the first update that reaches its time, so it is seen no earlier
        // than that and less than one frame late. The 1e-6 absorbs rounding in the summed frame
        // times.
        auto withinFrame = [](double at, double expected) { return at >= expected - 1e-6 && at < expected + k_Frame; };
        while (time < 5.0)
        {
            time += k_Frame;
            manager.Update(engine::UpdateType::Normal, k_Frame, k_Frame);
            if (time < 1.025 - 1e-6)
            {
                ASSERT_EQ(s.logo, 1.0f) << "at " << time;
            }
            if (withLogo && time > 2.775 + 1e-6)
            {
                ASSERT_EQ(s.logo, 0.0f) << "at " << time;
            }
            if (time < 3.375 - 1e-6)
            {
                ASSERT_EQ(s.background, 1.0f) << "at " << time;
                ASSERT_FALSE(s.finished) << "at " << time;
            }
        }
        EXPECT_TRUE(s.finished);
        EXPECT_TRUE(withinFrame(s.shownAt, 0.025)) << s.shownAt;
        EXPECT_TRUE(withinFrame(s.finishedAt, 3.375)) << s.finishedAt;
        EXPECT_EQ(s.logoGoneAt >= 0, withLogo);
        if (withLogo)
        {
            EXPECT_TRUE(withinFrame(s.logoGoneAt, 2.775)) << s.logoGoneAt;
        }
        ASSERT_EQ(s.ends.size(), 2u);
        EXPECT_EQ(s.ends[0].first, "complete");
        EXPECT_EQ(s.ends[1].first, "kill");
        EXPECT_TRUE(withinFrame(s.ends[0].second, 4.625)) << s.ends[0].second;
        // Equal stamps mean that completion and disposal happen within one update.
        EXPECT_EQ(s.ends[1].second, s.ends[0].second);
        EXPECT_EQ(s.background, 0.0f);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenTest, SequenceLayout)
{
    std::vector<std::pair<std::string, double>> log;
    float a = 0, b = 0, c = 0;
    TweenSequence seq = tweens.Sequence();
    // Join starts b together with a, the entry appended before it. AppendCallback then lands at 1,
    // the end of the timeline, not at 0.5 where b ends.
    seq.Append(FloatTo(a, 1.0f, 1.0f))                 // [0, 1]
        .Join(FloatTo(b, 1.0f, 0.5f))                  // [0, 0.5]
        .AppendCallback([&] { log.emplace_back("after a", now); })
        .Insert(2.0f, FloatTo(c, 1.0f, 1.0f).SetDelay(0.5f)) // [2.5, 3.5]: past the end, lengthens
        .InsertCallback(0.5f, [&] { log.emplace_back("half", now); });
    EXPECT_FLOAT_EQ(seq.Duration(), 3.5f);

    Run(0.5, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Run(1.75, 0.25f); // t = 2.25: c not reached yet
    EXPECT_EQ(c, 0.0f);
    c = 0.5f; // c's start is captured when the timeline reaches it
    Run(0.75, 0.25f); // t = 3.0
    // Half of c's 1 s has run from the captured 0.5: 0.5 + 0.5 * 0.5 = 0.75. A start taken at
    // build time would give 0.5.
    EXPECT_FLOAT_EQ(c, 0.75f);
    Run(1.0, 0.25f);
    EXPECT_EQ(c, 1.0f);
    // Firing follows the position on the timeline, not the order in which the entries were added.
    // Quarter-second frames are exact in binary, so the times can be compared for equality.
    EXPECT_EQ(log, (std::vector<std::pair<std::string, double>>{{"half", 0.5}, {"after a", 1.0}}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayCallbacksAndRewindNestedTweens)
{
    struct Case
    {
        LoopType type;
        std::vector<float> values;      ///< a after each 0.5 s frame
        std::vector<std::string> calls; ///< callbacks in firing order
    };
    // At 1.5 s Restart already stands at the start of its second pass, so a reads 0, while Yoyo is
    // at its turning point with a still at 1. At 3.0 s the last pass is over and a stays where
    // that pass ends.
    const std::vector<Case> cases = {
        {LoopType::Restart, {0.5f, 0.0f, 1.0f, 1.0f}, {"start", "end", "start", "end"}},
        // Going back over the timeline fires the callbacks again, except the one exactly at
        // the turning point, which fires once.
        {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}, {"start", "end", "start"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::TweenManager manager;
        float a = 0;
        std::vector<std::string> calls;
        int nestedCompletes = 0;
        TweenSequence seq = manager.Sequence();
        seq.AppendCallback([&] { calls.push_back("start"); })
            .Append(manager.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++nestedCompletes; }))
            .AppendInterval(0.5f)
            .AppendCallback([&] { calls.push_back("end"); })
            .SetLoops(2, c.type);
        // One pass is 1.5 s; frames of 0.5 s; a is checked at 0.5, 1.5 (the pass boundary),
        // 2.5 and 3.0 s.
        std::vector<float> seen;
        for (int i = 0; i < 6; ++i)
        {
            manager.Update(engine::UpdateType::Normal, 0.5f, 0.5f);
            if (i % 2 == 0 || i == 5) seen.push_back(a);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(calls, c.calls);
        // The backward Yoyo pass rewinds the nested tween without completing it again.
        EXPECT_EQ(nestedCompletes, c.type == LoopType::Restart ? 2 : 1);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenTest, NestedTweensBelongToTheirSequence)
{
    float a = 0, b = 0;
    int aKills = 0, seqKills = 0;
    Tween started = FloatTo(b, 1.0f, 1.0f);
    // One update makes this tween count as started, which is what bars it from the sequence.
    Frame(0.1f);
    Tween endless = FloatTo(a, 1.0f, 1.0f).SetLoops(-1).OnKill([&] { ++aKills; });
    TweenSequence seq = tweens.Sequence();
    seq.Append(endless).Append(started).Append(seq).OnKill([&] { ++seqKills; });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f) << "an endless tween plays one pass; started tweens and itself are refused";
    EXPECT_TRUE(endless.IsNested());
    EXPECT_FALSE(started.IsNested());

    // Controls on a nested tween do nothing; the sequence drives it.
    endless.Pause().Kill();
    EXPECT_TRUE(endless.IsActive());
    // The two are the sequence and the refused tween, which the manager still runs on its own.
    EXPECT_EQ(tweens.TotalActive(), 2) << "the sequence counts once";
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);

    // Killing the sequence disposes the nested tween first.
    seq.Kill();
    EXPECT_FALSE(endless.IsActive());
    EXPECT_EQ(aKills, 1);
    EXPECT_EQ(seqKills, 1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenTest, SequenceJumpsSkipTimelineCallbacks)
{
    float a = 0, b = 0;
    int calls = 0, completes = 0, kills = 0;
    TweenSequence seq = tweens.Sequence();
    // a spans [0, 1], the callback sits at 1 and b spans [1, 2]. The check inside OnKill proves
    // that completion has been reported by then.
    seq.Append(FloatTo(a, 1.0f, 1.0f))
        .AppendCallback([&] { ++calls; })
        .Append(FloatTo(b, 1.0f, 1.0f))
        .OnComplete([&] { ++completes; })
        .OnKill([&] { EXPECT_EQ(completes, 1); ++kills; });

    seq.Goto(1.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(calls, 0);
    seq.Goto(0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 0.0f);

    // Completing is a jump too: the nested tweens land on their ends and the sequence reports
    // completion, yet the callback at 1 stays silent.
    seq.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, ASequenceCallbackMayKillEverything)
{
    // The game reset kills tweens from inside a callback, possibly the running sequence's own.
    float a = 0, b = 0;
    int later = 0, kills = 0;
    Tween other = FloatTo(b, 1.0f, 1.0f);
    TweenSequence seq = tweens.Sequence();
    seq.Append(FloatTo(a, 1.0f, 0.5f))
        .AppendCallback([&] { tweens.KillAll(); })
        .AppendCallback([&] { ++later; })
        .Append(FloatTo(a, 2.0f, 0.5f))
        .OnKill([&] { ++kills; });
    // One frame crosses the callbacks at 0.5 and half of the last tween. Had the timeline gone on
    // after KillAll, later would be 1 and a would be 1 + 0.25 / 0.5 = 1.5.
    Frame(0.75f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(later, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(a, 1.0f);
    Frame(0.5f);
    EXPECT_EQ(tweens.TotalActive(), 0);
}

TEST_F(TweenTest, SequenceEdgeCases)
{
    // Only a callback at 0: fires at the next update, and the sequence completes there.
    int fired = 0, completes = 0;
    TweenSequence empty = tweens.Sequence();
    empty.InsertCallback(0.0f, [&] { ++fired; }).OnComplete([&] { ++completes; });
    EXPECT_EQ(fired, 0);
    Frame(k_Frame);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(completes, 1);

    // A nested tween whose target died is muted; the rest of the timeline goes on.
    auto owner = std::make_unique<Dummy>();
    float a = 0, b = 0;
    TweenSequence seq = tweens.Sequence();
    seq.Append(FloatTo(a, 1.0f, 1.0f).SetTarget(owner.get())).Join(FloatTo(b, 1.0f, 1.0f));
    Frame(0.5f);
    owner.reset();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.75f);

    // An eased sequence remaps its timeline.
    float c = 0;
    // At half time InQuad gives 0.5 * 0.5 = 0.25, and the linear nested tween is placed at that
    // point of the timeline.
    tweens.Sequence().Append(FloatTo(c, 1.0f, 1.0f)).SetEase(Ease::InQuad);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(c, 0.25f);

    // Building after the start is ignored.
    float d = 0;
    TweenSequence late = tweens.Sequence().AppendInterval(1.0f);
    Frame(0.1f);
    // If accepted, these entries would bring the duration to 1 + 1 + 5 = 7.
    late.Append(FloatTo(d, 1.0f, 1.0f)).AppendInterval(5.0f);
    EXPECT_FLOAT_EQ(late.Duration(), 1.0f);
}

} // namespace
