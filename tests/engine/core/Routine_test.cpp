/*
 * These tests check when coroutine routines resume: after scaled or real time, on the next frame,
 * on a physics step, or when a nested routine ends. Each routine writes marks or counts into
 * variables owned by the test, which then ticks the engine by a known amount and compares. A
 * routine belongs to the component that started it, and the last test covers how it ends with that
 * owner.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Has no behaviour of its own; it is there to own the routines.
class Host : public engine::Component
{
};

// Marks the time before and after the wait, so one mark means still waiting and two mean finished.
// The vector is held by reference and must outlive the last resume.
engine::Routine WaitScaled(std::vector<double>& o_Marks, float i_Seconds)
{
    o_Marks.push_back(engine::Time().Time());
    co_await engine::WaitForSeconds{i_Seconds};
    o_Marks.push_back(engine::Time().Time());
}

engine::Routine WaitReal(std::vector<double>& o_Marks, float i_Seconds)
{
    co_await engine::WaitForSecondsRealtime{i_Seconds};
    o_Marks.push_back(engine::Time().UnscaledTime());
}

engine::Routine CountFrames(int& o_Count, int i_Frames)
{
    for (int i = 0; i < i_Frames; ++i)
    {
        co_await engine::NextFrame{};
        ++o_Count;
    }
}

// Never finishes by itself, so it runs until its owner or the engine goes.
engine::Routine CountPhysics(int& o_Count)
{
    for (;;)
    {
        co_await engine::NextPhysicsStep{};
        ++o_Count;
    }
}

engine::Routine Nested(std::vector<int>& o_Order, int& o_Frames)
{
    o_Order.push_back(1);
    // Awaiting another routine suspends this one until the inner one has finished.
    co_await CountFrames(o_Frames, 2);
    o_Order.push_back(2);
}

TEST(Routine, WaitsInScaledTimeResumeAtTheFirstFrameAtOrPastTheDeadline)
{
    test::TestEngine t;
    auto& host = t.Scene().CreateObject("h").AddComponent<Host>();
    std::vector<double> marks;
    host.StartRoutine(WaitScaled(marks, 0.5f));
    ASSERT_EQ(marks.size(), 1u) << "runs at once up to its first wait";
    // 29 frames of 1/60 s make 0.483 s, short of the deadline; the 30th reaches 0.5 s.
    t.TickFrames(29, 1.0 / 60.0);
    EXPECT_EQ(marks.size(), 1u);
    t.Tick(1.0 / 60.0);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[1], 0.5, 1e-9);
}

TEST(Routine, RealTimeWaitIgnoresTimeScaleZero)
{
    test::TestEngine t;
    auto& host = t.Scene().CreateObject("h").AddComponent<Host>();
    t.Clock().SetTimeScale(0.0f);
    std::vector<double> scaled, real;
    host.StartRoutine(WaitScaled(scaled, 0.05f));
    host.StartRoutine(WaitReal(real, 0.05f));
    t.TickFrames(60, 0.01);
    EXPECT_EQ(scaled.size(), 1u) << "scaled wait never ends while paused";
    ASSERT_EQ(real.size(), 1u);
    // Five ticks of 0.01 s reach the deadline, and the mark shows that it resumed there and not
    // later.
    EXPECT_NEAR(real[0], 0.05, 1e-9);
}

TEST(Routine, NextFrameAndPhysicsStepAndNesting)
{
    test::TestEngine t;
    auto& host = t.Scene().CreateObject("h").AddComponent<Host>();
    int frames = 0, physics = 0, nestedFrames = 0;
    std::vector<int> order;
    host.StartRoutine(CountFrames(frames, 3));
    host.StartRoutine(CountPhysics(physics));
    host.StartRoutine(Nested(order, nestedFrames));
    EXPECT_EQ(order, std::vector<int>{1});
    t.TickFrames(10, 0.02);
    EXPECT_EQ(frames, 3);
    // Each 0.02 s tick holds one physics step, and the first one counts too.
    EXPECT_EQ(physics, 10);
    EXPECT_EQ(nestedFrames, 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Routine, StopsWithItsOwnerAndByHandle)
{
    test::TestEngine t;
    auto& object = t.Scene().CreateObject("h");
    auto& host = object.AddComponent<Host>();
    int a = 0, b = 0;
    auto handle = host.StartRoutine(CountFrames(a, 100));
    host.StartRoutine(CountFrames(b, 100));
    t.TickFrames(2);
    host.StopRoutine(handle);
    EXPECT_FALSE(t.engine.Routines().IsRunning(handle));
    t.TickFrames(2);
    EXPECT_EQ(a, 2);
    // Stopping one routine by its handle leaves its sibling on the same host running.
    EXPECT_EQ(b, 4);

    object.SetActive(false);
    t.TickFrames(2);
    EXPECT_EQ(b, 4) << "deactivating the owner stops its routines";

    object.SetActive(true);
    host.StartRoutine(CountFrames(b, 100));
    t.Scene().Destroy(object);
    t.TickFrames(3);
    EXPECT_EQ(t.engine.Routines().RunningCount(), 0u);
}

} // namespace
