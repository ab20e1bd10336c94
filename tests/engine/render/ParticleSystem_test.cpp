/*
 * Drives particle systems through their public interface and checks particle counts, motion,
 * looping, parent-to-child control and repeatability. The fixture supplies a stopped system that
 * is stepped by hand, so most tests advance time only through Simulate, while the frame-stepping
 * test hands control back to engine ticks. Simulate(0.0f) restarts an effect, and Simulate(dt,
 * true, false) continues it, so a restart comes before a stepping loop that relies on exact times.
 */
#include "engine/render/ParticleSystem.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{

using engine::ParticleSystem;

struct ParticleFixture : ::testing::Test
{
    test::TestEngine t;
    // Members initialise in declaration order: the object needs the scene in t, and ps needs the
    // object.
    engine::GameObject& object = t.Scene().CreateObject("Particles");
    ParticleSystem& ps = Make(object);

    static ParticleSystem& Make(engine::GameObject& io_Object)
    {
        auto& p = io_Object.AddComponent<ParticleSystem>(); // plays on awake
        p.SetManualStepping(true);
        p.Stop(false, true);
        return p;
    }
};

TEST_F(ParticleFixture, RateAndLifetimeGiveASteadyCountInAFixedBuffer)
{
    ps.SetMaxParticles(64);
    ps.SetRateOverTime(50.0f);
    ps.SetStartLifetime(0.5f);
    ps.Simulate(0.0f);
    // Taken after the restart, so the later comparison covers 500 steps of births and deaths.
    const engine::Particle* storage = ps.Storage();

    // 50 per second living 0.5 s: 25 alive once the first ones start dying.
    for (int i = 0; i < 500; ++i) ps.Simulate(0.02f, true, false);
    EXPECT_NEAR(static_cast<double>(ps.ParticleCount()), 25.0, 1.0);
    EXPECT_EQ(ps.Storage(), storage);
    EXPECT_EQ(ps.Capacity(), 64u);

    // The limit caps emission instead of growing the buffer.
    ps.SetRateOverTime(10000.0f);
    // Each step asks for 10000 * 0.02 = 200 particles, more than the 64 slots, so the count stays
    // pinned at the limit.
    for (int i = 0; i < 50; ++i) ps.Simulate(0.02f, true, false);
    EXPECT_EQ(ps.ParticleCount(), 64u);
    EXPECT_EQ(ps.Capacity(), 64u);
}

TEST_F(ParticleFixture, BurstsFireOncePerLoopAndANonLoopingSystemEnds)
{
    ps.SetRateOverTime(0.0f);
    ps.SetDuration(1.0f);
    ps.SetStartLifetime(0.3f);
    engine::ParticleBurst burst;
    burst.time = 0.0f;
    burst.SetCount(4);
    ps.Bursts().push_back(burst);

    ps.Simulate(0.0f); // restart at time 0 emits nothing yet
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.Simulate(0.02f, true, false);
    EXPECT_EQ(ps.ParticleCount(), 4u);
    for (int i = 0; i < 49; ++i) ps.Simulate(0.02f, true, false); // t = 1.0: the loop wraps
    // The first four lived only 0.3 s, and the next loop's burst waits for the step that moves
    // past the wrap.
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.Simulate(0.02f, true, false);
    EXPECT_EQ(ps.ParticleCount(), 4u) << "looping: the burst fires again";

    ps.SetLooping(false);
    ps.Simulate(0.0f);
    for (int i = 0; i < 50; ++i) ps.Simulate(0.02f, true, false);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleFixture, ParticlesMoveAlongTheConeUnderGravity)
{
    ps.SetRateOverTime(0.0f);
    ps.SetStartSpeed(2.0f);
    ps.SetStartLifetime(10.0f);
    ps.SetGravityModifier(1.0f);
    ps.Shape().type = engine::eParticleShape::None; // from the origin along +Z
    ps.Simulate(0.0f);
    ps.Emit(1);
    // Explicit Euler would sum 0 to 9, giving y = -4.41 instead of -5.40, well outside the
    // tolerance.
    for (int i = 0; i < 10; ++i) ps.Simulate(0.1f, true, false);
    // Semi-implicit Euler: z = 2 t; y = -g dt^2 (1 + 2 + ... + 10) = -9.81 * 0.01 * 55.
    const engine::Particle& p = ps.Particles()[0];
    EXPECT_NEAR(p.position.z, 2.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, -9.81f * 0.55f, 1e-3f);

    // A cone of angle a leans every particle by at most a from +Z.
    ps.Clear();
    ps.Shape() = {};
    ps.Shape().angle = 30.0f;
    // No step follows this emission, so gravity has not yet bent the velocities away from their
    // starting directions.
    ps.Emit(200);
    for (const engine::Particle& q : ps.Particles())
    {
        EXPECT_GE(glm::normalize(q.velocity).z, std::cos(glm::radians(30.0f)) - 1e-4f);
        EXPECT_LE(glm::length(glm::vec2(q.position)), 1.0f + 1e-4f);
    }
}

TEST_F(ParticleFixture, FrameSteppingFollowsScaledTimeAndChildrenFollowTheParent)
{
    auto& child = Make(t.Scene().CreateObject("Child", &object));
    ps.SetManualStepping(false);
    child.SetManualStepping(false);
    for (ParticleSystem* p : {&ps, &child})
    {
        p->SetRateOverTime(0.0f);
        p->SetStartLifetime(1.0f);
    }
    ps.Play();
    EXPECT_TRUE(child.IsPlaying());
    ps.Emit(3);
    child.Emit(2);
    t.Clock().SetTimeScale(0.0f);
    // This is 2 s of unscaled time, twice the lifetime, so ageing by real time would empty the
    // system.
    t.TickFrames(100, 0.02);
    EXPECT_EQ(ps.ParticleCount(), 3u) << "paused game: particles do not age";
    t.Clock().SetTimeScale(1.0f);
    // 51 frames make 1.02 s, one frame past the lifetime, which leaves room for rounding in the
    // summed steps.
    t.TickFrames(51, 0.02);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_EQ(child.ParticleCount(), 0u);

    ps.Emit(3);
    child.Emit(2);
    ps.Stop(true, true);
    EXPECT_EQ(child.ParticleCount(), 0u);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleFixture, AFixedSeedReplaysTheSameEffect)
{
    ps.SetUseAutoRandomSeed(false);
    ps.SetRandomSeed(7);
    ps.SetStartSpeed({1.0f, 5.0f});
    ps.Shape().type = engine::eParticleShape::Sphere;
    auto run = [&] {
        // Restarting before each emission makes both runs begin from the same seed state.
        ps.Simulate(0.0f);
        ps.Emit(5);
        // Copied out because the next run replaces the live particles.
        return std::vector<engine::Particle>(ps.Particles().begin(), ps.Particles().end());
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), 5u);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].velocity, second[i].velocity);
}

} // namespace
