/*
 * Moves an object frame by frame and checks which trail points are recorded, when they expire and
 * how the fixed ring behaves when full. Each frame sets the position before ticking, so the tick
 * samples the new place; distance decides whether a point is committed, and scaled game time
 * decides when it dies.
 */
#include "engine/render/TrailRenderer.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{

struct TrailFixture : ::testing::Test
{
    test::TestEngine t;
    engine::GameObject& limb = t.Scene().CreateObject("Limb");
    engine::TrailRenderer& trail = limb.AddComponent<engine::TrailRenderer>();

    void MoveFrames(int i_Frames, float i_Step)
    {
        for (int i = 0; i < i_Frames; ++i)
        {
            limb.GetTransform().SetPosition(limb.GetTransform().Position() + glm::vec3(0.0f, 0.0f, i_Step));
            t.Tick(0.02);
        }
    }
};

TEST_F(TrailFixture, PointsAgeOutAfterTimeAndTheRingNeverReallocates)
{
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.05f);
    const engine::TrailRenderer::Point* storage = trail.Storage();
    const std::size_t capacity = trail.Capacity();

    // 0.1 units per 0.02 s frame: one point per frame, each living 0.5 s -> 25 or 26 points.
    MoveFrames(500, 0.1f);
    EXPECT_GE(trail.PointCount(), 25u);
    EXPECT_LE(trail.PointCount(), 26u);
    EXPECT_EQ(trail.Storage(), storage);
    EXPECT_EQ(trail.Capacity(), capacity);
    // Oldest first, newest at the object.
    EXPECT_LT(trail.PointAt(0).position.z, trail.PointAt(trail.PointCount() - 1).position.z);
    EXPECT_FLOAT_EQ(trail.PointAt(trail.PointCount() - 1).position.z, limb.GetTransform().Position().z);

    // Moving less than the vertex distance commits nothing new; the old points still expire.
    trail.SetEmitting(false);
    // 30 frames last 0.6 s, longer than the 0.5 s lifetime, and the object keeps moving to show
    // that nothing new is recorded.
    MoveFrames(30, 0.1f);
    EXPECT_EQ(trail.PointCount(), 0u);
}

TEST_F(TrailFixture, SlowMovesCommitNothingAndAFullRingDropsTheOldest)
{
    trail.SetMinVertexDistance(1.0f);
    MoveFrames(10, 0.05f);
    EXPECT_EQ(trail.PointCount(), 1u) << "only the first sample; 0.5 units moved in total";

    trail.Clear();
    trail.SetCapacity(8);
    // Long enough that no point expires in the 0.4 s below, so only the capacity can remove
    // points.
    trail.SetTime(100.0f);
    MoveFrames(20, 2.0f);
    EXPECT_EQ(trail.PointCount(), 8u);
    EXPECT_FLOAT_EQ(trail.PointAt(7).position.z, limb.GetTransform().Position().z);
    // Eight points 2 units apart span seven gaps, hence 14.
    EXPECT_FLOAT_EQ(trail.PointAt(0).position.z, limb.GetTransform().Position().z - 14.0f);
}

TEST_F(TrailFixture, PausedGameTimeFreezesTheTrail)
{
    trail.SetTime(0.1f);
    MoveFrames(3, 1.0f);
    // Only 0.06 s have passed, so no point has expired; the 50 paused frames would cover ten
    // lifetimes if time ran.
    const std::size_t held = trail.PointCount();
    t.Clock().SetTimeScale(0.0f);
    t.TickFrames(50, 0.02);
    EXPECT_EQ(trail.PointCount(), held);
}

} // namespace
