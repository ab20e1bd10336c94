#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{

class StepCounter : public engine::Component
{
  public:
    int steps = 0;
    int frames = 0;
    void FixedUpdate() override { ++steps; }
    void Update() override { ++frames; }
};

struct StepCase
{
    double frame;
    int frames;
    float scale;
    int expectedSteps;
};

TEST(Clock, FixedStepsAccumulateFromScaledTime)
{
    const StepCase cases[] = {
        {0.02, 50, 1.0f, 49},       // the first frame runs before Start, so it is not counted
        {1.0 / 60.0, 61, 1.0f, 50}, // 61 frames of 1/60 s = 1.0167 s; the first frame's step precedes Start
        {0.01, 101, 1.0f, 50},
        {0.02, 100, 0.5f, 50},      // half-speed: the first frame holds half a step, so no step precedes Start
        {1.0 / 60.0, 120, 0.0f, 0},
    };
    for (const StepCase& c : cases)
    {
        test::TestEngine t;
        auto& counter = t.Scene().CreateObject("o").AddComponent<StepCounter>();
        t.Clock().SetTimeScale(c.scale);
        t.TickFrames(c.frames, c.frame);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "frame " << c.frame << " scale " << c.scale;
        EXPECT_NEAR(t.Clock().UnscaledTime(), c.frame * c.frames, 1e-9);
        EXPECT_NEAR(t.Clock().Time(), c.frame * c.frames * c.scale, 1e-6);
    }
}

TEST(Clock, EngineStepCountIsExact)
{
    test::TestEngine t;
    t.TickFrames(300, 1.0 / 60.0);
    EXPECT_EQ(t.Clock().PhysicsStepCount(), 250u); // 5 s of game time at 0.02 s per step
    t.Clock().SetTimeScale(0.0f);
    t.TickFrames(60);
    EXPECT_EQ(t.Clock().PhysicsStepCount(), 250u) << "time scale 0 pauses physics";
    EXPECT_NEAR(t.Clock().UnscaledTime(), 6.0, 1e-9) << "real time goes on";
}

TEST(Clock, LongFrameIsCappedInsteadOfSpiralling)
{
    test::TestEngine t;
    t.Clock().SetMaxStepsPerFrame(5);
    t.Tick(1.0);
    EXPECT_EQ(t.Clock().PhysicsStepCount(), 5u);
    t.Tick(0.02);
    EXPECT_EQ(t.Clock().PhysicsStepCount(), 6u) << "the backlog was dropped";
}

} // namespace
