/*
 * Runs the transform tweens on a scene object inside a test engine, so that frames, game clock,
 * physics steps and object destruction take part. A test starts a tween on the shared transform,
 * ticks the engine and compares the transform's state with a value worked out by hand. Where
 * tweens of one property follow one another on that transform, the earlier one is run to its end
 * first, so that two never write at once.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using engine::Ease;
using engine::EulerToQuat;
using engine::RotateMode;
using engine::Tween;

::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b)
{
    // q and -q are the same rotation.
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // |dot| is the cosine of half the angle between the two, so this accepts differences up to
    // roughly half a degree.
    if (d > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ, |dot| = " << d;
}

class TransformTweenTest : public ::testing::Test
{
  protected:
    // Must stay first: the references below are initialised from it in declaration order.
    test::TestEngine game;
    engine::GameObject& object = game.Scene().CreateObject("Box");
    engine::Transform& t = object.GetTransform();

    /// Frames of 0.25 s: quarter steps land exactly on the checked times.
    void Advance(double i_Seconds) { game.TickFrames(static_cast<int>(std::lround(i_Seconds / 0.25)), 0.25); }
};

TEST_F(TransformTweenTest, RotateByAddsAroundTheObjectsOwnAxes)
{
    // Turned by 90° so that the object's X axis differs from the world's; from identity, the local
    // and world cases could not be told apart.
    const glm::quat start = EulerToQuat({0, 90, 0});
    struct Case
    {
        const char* name;
        RotateMode mode;
        bool local;
        glm::vec3 euler;
        int loops;
        glm::quat half;
        glm::quat end;
    };
    const glm::quat rz180 = EulerToQuat({0, 0, 180}), rx45 = EulerToQuat({45, 0, 0}), rx90 = EulerToQuat({90, 0, 0});
    // start * r turns about the object's own axes, r * start about the world's.
    const std::vector<Case> cases = {
        // A full turn comes back to the start; half-way it is upside down, which the shortest
        // arc could never express.
        {"local add, full turn", RotateMode::LocalAxisAdd, true, {0, 0, 360}, 1, start * rz180, start},
        {"world rotation, local add", RotateMode::LocalAxisAdd, false, {90, 0, 0}, 1, start * rx45, start * rx90},
        {"world add", RotateMode::WorldAxisAdd, true, {90, 0, 0}, 1, rx45 * start, rx90 * start},
        // Two incremental passes of 90° around Z make 180°.
        {"incremental", RotateMode::LocalAxisAdd, true, {0, 0, 90}, 2, start * EulerToQuat({0, 0, 45}), start * rz180},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        t.SetLocalRotation(start);
        Tween tween = (c.local ? engine::DOLocalRotate(t, c.euler, 1.0f, c.mode) : engine::DORotate(t, c.euler, 1.0f, c.mode))
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, engine::LoopType::Incremental);
        Advance(0.5);
        EXPECT_TRUE(SameRotation(t.LocalRotation(), c.half));
        // Runs to the end of the last pass: with 2 loops another 1.5 s, 2 s in total.
        Advance(c.loops - 0.5);
        EXPECT_TRUE(SameRotation(t.LocalRotation(), c.end));
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TransformTweenTest, FastTakesTheShortArcAndBeyond360TheLongWay)
{
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    // 270° has the same end as -90°, so the short arc is at -45° half-way.
    engine::DOLocalRotate(t, {0, 0, 270}, 1.0f).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_TRUE(SameRotation(t.LocalRotation(), EulerToQuat({0, 0, -45})));
    Advance(0.5);

    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    // The angle is taken as given, so half-way is 270 / 2 = 135°.
    engine::DOLocalRotate(t, {0, 0, 270}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_TRUE(SameRotation(t.LocalRotation(), EulerToQuat({0, 0, 135})));
    Advance(0.5);

    engine::DOLocalRotateQuaternion(t, EulerToQuat({0, 90, 0}), 1.0f);
    Advance(1.0);
    EXPECT_TRUE(SameRotation(t.LocalRotation(), EulerToQuat({0, 90, 0})));
}

TEST_F(TransformTweenTest, MoveScaleAndPunch)
{
    engine::GameObject& parent = game.Scene().CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    object.SetParent(&parent, false);

    // With no local offset the object starts at world x = 10, so half-way to 0 is 5.
    engine::DOMove(t, {0, 5, 0}, 1.0f).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_NEAR(t.Position().x, 5.0f, 1e-4f);
    Advance(0.5);
    EXPECT_NEAR(glm::distance(t.Position(), glm::vec3(0, 5, 0)), 0.0f, 1e-4f);
    // The world-space end is held relative to the parent: 0 - 10 = -10 in x.
    EXPECT_NEAR(glm::distance(t.LocalPosition(), glm::vec3(-10, 5, 0)), 0.0f, 1e-4f);

    t.SetLocalPosition({0, 0, 0});
    engine::DOLocalMove(t, {3, 0, 0}, 1.0f, true).SetEase(Ease::Linear);
    Advance(0.25); // 0.75 rounds to 1
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 0, 0));
    Advance(0.75);

    engine::DOScale(t, 2.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.5f));
    Advance(0.5);

    // A punch swings around the start scale, within the punch, and settles back on it.
    for (float elasticity : {1.0f, 0.0f})
    {
        SCOPED_TRACE(elasticity);
        t.SetLocalScale(glm::vec3(1));
        Tween punch = engine::DOPunchScale(t, glm::vec3(0.5f), 1.0f, 10, elasticity);
        // Both begin at the start scale, so low stays exactly 1 unless the punch dips below it,
        // which it must not do at elasticity 0.
        float low = 1, high = 1;
        for (int i = 0; i < 60; ++i)
        {
            game.Tick(1.0 / 60.0);
            low = std::min(low, t.LocalScale().x);
            high = std::max(high, t.LocalScale().x);
        }
        EXPECT_FALSE(punch.IsActive());
        EXPECT_EQ(t.LocalScale(), glm::vec3(1));
        EXPECT_GT(high, 1.3f);
        // The bound is the start plus the whole punch, 1 + 0.5.
        EXPECT_LE(high, 1.5f);
        if (elasticity == 0.0f)
            EXPECT_EQ(low, 1.0f);
        else
            EXPECT_LT(low, 0.85f);
    }
}

TEST_F(TransformTweenTest, DestroyingTheObjectKillsItsTweens)
{
    int callbacks = 0;
    Tween move = engine::DOMove(t, {5, 0, 0}, 1.0f).OnKill([&] { ++callbacks; });
    Tween scale = engine::DOScale(t, 3.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    game.Tick();
    // The tween was given a transform, yet it is the owning object that counts as the target.
    EXPECT_TRUE(engine::Tweens().IsTweening(&object));
    game.Scene().Destroy(object); // gone at the end of the next frame
    game.Tick();
    game.Tick();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    // Losing the target is not an ordinary kill: OnKill stays silent.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(engine::Tweens().TotalActive(), 0);
}

TEST_F(TransformTweenTest, TheEngineRunsEachPhase)
{
    // Normal: a zero-duration scale made before the frame completes during it.
    engine::DOScale(t, 2.0f, 0.0f);
    // Zero duration still waits for an update; creating the tween changes nothing.
    EXPECT_EQ(t.LocalScale(), glm::vec3(1));
    game.Tick(0.05);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2));

    // Fixed: advances once per physics step (0.02 s) on game time; Late every frame.
    float fixedValue = 0, lateValue = 0;
    engine::Tweens()
        .To([&] { return fixedValue; }, [&](float v) { fixedValue = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(engine::UpdateType::Fixed);
    engine::Tweens()
        .To([&] { return lateValue; }, [&](float v) { lateValue = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(engine::UpdateType::Late, true);
    game.Clock().SetTimeScale(0.5f);
    game.Tick(0.08); // 0.04 s of game time: two physics steps
    EXPECT_NEAR(fixedValue, 0.04f, 1e-5f);
    // Real time was requested, so the whole 0.08 s counts; on game time it would be 0.04.
    EXPECT_NEAR(lateValue, 0.08f, 1e-5f);
}

} // namespace
