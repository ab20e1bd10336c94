// Rigidbody: the velocity change of every force mode, drag, explosions, frozen axes, kinematic
// moves, teleports and the re-creation of a body from its authored settings.

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;

// The step length behind every expected value in this file. It has to equal the step that
// TestEngine runs, or the formulas below no longer match.
constexpr float k_Dt = 0.02f;

/// A zero-gravity world and one free ball of known mass and radius, no drag.
struct FreeBall : ::testing::Test
{
    // Runs anew for each test, so no velocity or setting carries over. Angular drag is cleared
    // here, while linear drag is left at its default, which the velocity checks need to be zero.
    FreeBall()
    {
        t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
        object = &t.Scene().CreateObject("Ball");
        body = &object->AddComponent<Rigidbody>();
        body->SetMass(k_Mass);
        body->SetAngularDrag(0.0f);
        object->AddComponent<engine::SphereCollider>().SetRadius(k_Radius);
    }
    // Mass and radius both differ from 1, so a formula that leaves one of them out gives a visibly
    // wrong result.
    static constexpr float k_Mass = 2.5f;
    static constexpr float k_Radius = 0.5f;
    test::TestEngine t;
    engine::GameObject* object = nullptr;
    Rigidbody* body = nullptr;
};

// Queues a force and a torque of the same size in each mode, then steps twice: the first step must
// apply them, the second must add nothing.
TEST_F(FreeBall, EachForceModeChangesVelocityByItsFormulaOnce)
{
    const glm::vec3 v(3.0f, -2.0f, 5.0f);
    // 0.4 · 2.5 · 0.25 = 0.25. An impulse therefore changes the spin by 4 · v, here (12, -8, 20),
    // while Force over one step gives only 0.08 · v.
    const float inertia = 0.4f * k_Mass * k_Radius * k_Radius; // solid sphere
    struct Case
    {
        ForceMode mode;
        float linearScale;  // Δv = v · scale
        float angularScale; // Δω = v · scale
    } const cases[] = {
        {ForceMode::Force, k_Dt / k_Mass, k_Dt / inertia},
        {ForceMode::Acceleration, k_Dt, k_Dt},
        {ForceMode::Impulse, 1.0f / k_Mass, 1.0f / inertia},
        {ForceMode::VelocityChange, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Both velocities are reset so that each mode starts alike. The start is not zero, which
        // shows that a force adds to the velocity and does not replace it.
        body->SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->AddForce(v, c.mode);
        body->AddTorque(v, c.mode);
        EXPECT_EQ(body->Velocity(), glm::vec3(1.0f, 0.0f, 0.0f)) << "queued until the step";
        t.Steps(1);
        const glm::vec3 expected = glm::vec3(1.0f, 0.0f, 0.0f) + v * c.linearScale;
        for (int axis = 0; axis < 3; ++axis)
        {
            // The tolerance grows with the expected value, because float error does: about 1e-4
            // near zero and 1.3e-3 for a value of 12.
            EXPECT_NEAR(body->Velocity()[axis], expected[axis], 1e-4f * (1.0f + std::abs(expected[axis])));
            EXPECT_NEAR(body->AngularVelocity()[axis], v[axis] * c.angularScale,
                        1e-4f * (1.0f + std::abs(v[axis] * c.angularScale)));
        }
        const glm::vec3 after = body->Velocity();
        t.Steps(1);
        EXPECT_NEAR(glm::length(body->Velocity() - after), 0.0f, 1e-5f) << "applied once";
    }
}

TEST_F(FreeBall, ForceAtPositionAddsTheLeverTorque)
{
    // A tangential impulse J at the equator: Δv = J/m and Δω = (r × J) / I.
    const glm::vec3 impulse(0.0f, 0.0f, 1.0f);
    // r = (0, 0.5, 0) and J = (0, 0, 1) give r × J = (0.5, 0, 0). Divided by the inertia 0.25 this
    // is 2 rad/s about X, next to a linear change of 1 / 2.5 = 0.4.
    body->AddForceAtPosition(impulse, object->GetTransform().Position() + glm::vec3(0.0f, k_Radius, 0.0f),
                             ForceMode::Impulse);
    t.Steps(1);
    const float inertia = 0.4f * k_Mass * k_Radius * k_Radius;
    EXPECT_NEAR(body->Velocity().z, 1.0f / k_Mass, 1e-5f);
    EXPECT_NEAR(body->AngularVelocity().x, k_Radius * 1.0f / inertia, 1e-4f);
    EXPECT_NEAR(body->AngularVelocity().y, 0.0f, 1e-6f);
}

TEST_F(FreeBall, DragAfterNStepsMatchesTheFormula)
{
    body->SetDrag(2.0f);
    body->SetAngularDrag(0.7f);
    const glm::vec3 v0(0.0f, 4.0f, -8.0f);
    const glm::vec3 w0(0.0f, 0.0f, 3.0f);
    body->SetVelocity(v0);
    body->SetAngularVelocity(w0);
    const int n = 50;
    t.Steps(n);
    // Each step divides the velocity by 1 + drag · dt. For drag 2 that is 1.04, and after 50 steps
    // about 0.141 of the start is left, so y falls from 4 to about 0.56. The angular factor is
    // about 0.5.
    const float k = std::pow(1.0f / (1.0f + 2.0f * k_Dt), static_cast<float>(n));
    const float ka = std::pow(1.0f / (1.0f + 0.7f * k_Dt), static_cast<float>(n));
    EXPECT_NEAR(body->Velocity().y, v0.y * k, 1e-4f);
    EXPECT_NEAR(body->Velocity().z, v0.z * k, 1e-4f);
    EXPECT_NEAR(body->AngularVelocity().z, w0.z * ka, 1e-4f);
}

TEST_F(FreeBall, DragActsOnTheVelocityAfterGravity)
{
    t.physics->SetGravity(glm::vec3(0.0f, -10.0f, 0.0f));
    body->SetDrag(1.0f);
    // v(n+1) = (v(n) + g·dt) / (1 + d·dt), from rest.
    float expected = 0.0f;
    // The order matters: the first step gives -0.2 / 1.02 = -0.196, while drag applied before
    // gravity would leave -0.2. After 20 steps the two orders give about -3.27 and -3.34, far more
    // apart than the tolerance.
    for (int i = 0; i < 20; ++i)
        expected = (expected - 10.0f * k_Dt) / (1.0f + 1.0f * k_Dt);
    t.Steps(20);
    EXPECT_NEAR(body->Velocity().y, expected, 1e-4f);
}

TEST_F(FreeBall, ExplosionFallsOffLinearlyAndStopsAtTheRadius)
{
    const float force = 10.0f;
    const float radius = 5.0f;
    // Covers the centre itself, the inside, the exact edge and the outside of the radius.
    for (float distance : {0.0f, 1.0f, 2.5f, 4.0f, 5.0f, 5.5f, 9.0f})
    {
        SCOPED_TRACE(distance);
        // Clears the push of the previous distance; the centre is then placed relative to wherever
        // the ball has drifted.
        body->SetVelocity(glm::vec3(0.0f));
        t.Steps(1);
        const glm::vec3 centre = body->Position() - glm::vec3(0.0f, 0.0f, distance);
        body->AddExplosionForce(force, centre, radius, 0.0f, ForceMode::Impulse);
        t.Steps(1);
        // At 2.5 of 5 half the force is left: 10 · 0.5 / 2.5 = 2. At the centre the result is 4
        // and at the edge 0.
        const float expected = distance > radius ? 0.0f : force * (1.0f - distance / radius) / k_Mass;
        EXPECT_NEAR(glm::length(body->Velocity()), expected, 1e-4f);
        // At distance 0 there is no direction away from the centre, so only the speed is checked
        // there.
        if (distance > 0.0f && distance < radius)
        {
            EXPECT_NEAR(body->Velocity().z, expected, 1e-4f) << "pushed away from the centre";
        }
    }
}

TEST_F(FreeBall, ExplosionUpwardsModifierLowersTheCentreForTheDirectionOnly)
{
    // Centre 3 m to the side at the same height, lowered by 4 m: direction (0, 4, 3) / 5, while
    // the falloff still uses the authored 3 m.
    const glm::vec3 centre = body->Position() - glm::vec3(0.0f, 0.0f, 3.0f);
    body->AddExplosionForce(10.0f, centre, 6.0f, 4.0f, ForceMode::VelocityChange);
    t.Steps(1);
    // 10 · (1 - 3/6) = 5, split into 4 up and 3 sideways. Had the falloff used the lowered centre,
    // 5 m away, the speed would be only about 1.67.
    const float magnitude = 10.0f * (1.0f - 3.0f / 6.0f);
    EXPECT_NEAR(body->Velocity().y, magnitude * 0.8f, 1e-4f);
    EXPECT_NEAR(body->Velocity().z, magnitude * 0.6f, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-6f);
}

TEST_F(FreeBall, FrozenAxesNeitherMoveNorTurn)
{
    // Leaves movement along Y and Z and rotation about X free, so the same pushes show both the
    // blocked and the free axes.
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                         RigidbodyConstraints::FreezeRotationZ);
    const float x0 = object->GetTransform().Position().x;
    body->AddForce(glm::vec3(5.0f, 1.0f, 1.0f), ForceMode::VelocityChange);
    body->AddTorque(glm::vec3(2.0f, 3.0f, 4.0f), ForceMode::VelocityChange);
    t.Steps(30);
    // Frozen axes are compared exactly: not even a small residue may appear over the 30 steps,
    // while the free axes get a tolerance.
    EXPECT_EQ(body->Velocity().x, 0.0f);
    EXPECT_NEAR(body->Velocity().y, 1.0f, 1e-5f);
    EXPECT_EQ(object->GetTransform().Position().x, x0);
    EXPECT_EQ(body->AngularVelocity().y, 0.0f);
    EXPECT_EQ(body->AngularVelocity().z, 0.0f);
    EXPECT_NEAR(body->AngularVelocity().x, 2.0f, 1e-4f);
}

TEST_F(FreeBall, TeleportByTransformKeepsTheVelocity)
{
    body->SetVelocity(glm::vec3(0.0f, 0.0f, 1.0f));
    t.Steps(1);
    // Writing the Transform between steps has to move the body too, or the next step would put the
    // object back at the old physics pose.
    object->GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    t.Steps(1);
    EXPECT_NEAR(body->Position().x, 10.0f, 1e-5f);
    // The first step reached z = 0.02, the teleport put z back to 0 and the second step added 0.02
    // again. A teleport that ignored z would end at 0.04.
    EXPECT_NEAR(body->Position().z, k_Dt, 1e-5f);
    EXPECT_NEAR(body->Velocity().z, 1.0f, 1e-5f);
}

TEST_F(FreeBall, RecreatedBodyKeepsItsAuthoredSettingsAndVelocity)
{
    body->SetMass(4.0f);
    body->SetConstraints(RigidbodyConstraints::FreezePositionY);
    body->SetVelocity(glm::vec3(0.0f, 0.0f, 2.0f));
    t.Steps(1);
    // Disabling removes the body from the world at once, whereas the step after enabling is what
    // brings it back. The settings and velocity must survive on the component in between.
    body->SetEnabled(false);
    EXPECT_EQ(t.physics->BodyCount(), 0u);
    body->SetEnabled(true);
    t.Steps(1);
    ASSERT_EQ(t.physics->BodyCount(), 1u);
    // 0.4 · 4 · 0.25 = 0.4. The fixture's mass of 2.5 would give 0.25, so this shows that the
    // inertia was built from the later setting.
    EXPECT_NEAR(body->InertiaTensor().x, 0.4f * 4.0f * k_Radius * k_Radius, 1e-5f);
    // With mass 4 the impulse is worth 1 m/s on each axis. The frozen Y drops its share, and Z
    // goes from the kept 2 to 3.
    body->AddForce(glm::vec3(0.0f, 4.0f, 4.0f), ForceMode::Impulse);
    t.Steps(1);
    EXPECT_EQ(body->Velocity().y, 0.0f);
    EXPECT_NEAR(body->Velocity().z, 3.0f, 1e-5f);
}

TEST(Rigidbody, KinematicBodyFollowsMovePositionAndPushesDynamicOnes)
{
    test::TestEngine t;
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    engine::GameObject& paddle = t.Scene().CreateObject("Paddle");
    auto& kinematic = paddle.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    paddle.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1.0f));
    engine::GameObject& ball = t.Scene().CreateObject("Ball");
    // The paddle's face is at 0.5 and the ball's near side at 0.7, so a gap of 0.2 closes after
    // about four steps of 0.05 and the remaining steps push.
    ball.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 1.2f));
    auto& dynamic = ball.AddComponent<Rigidbody>();
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);

    for (int i = 1; i <= 20; ++i)
    {
        kinematic.MovePosition(glm::vec3(0.0f, 0.0f, 0.05f * static_cast<float>(i)));
        kinematic.AddForce(glm::vec3(0.0f, 100.0f, 0.0f)); // ignored by a kinematic body
        t.Steps(1);
        EXPECT_NEAR(paddle.GetTransform().Position().z, 0.05f * static_cast<float>(i), 1e-6f);
        EXPECT_EQ(paddle.GetTransform().Position().y, 0.0f);
    }
    // A kinematic body's velocity follows from its moves: 0.05 in 0.02 s is 2.5 m/s.
    EXPECT_NEAR(kinematic.Velocity().z, 0.05f / k_Dt, 1e-3f);
    EXPECT_GT(dynamic.Velocity().z, 1.0f) << "pushed ahead of the paddle";
    // The paddle ends at z = 1 with its face at 1.5, so a ball pushed ahead of it has its centre
    // beyond that.
    EXPECT_GT(ball.GetTransform().Position().z, 1.5f);
}

TEST(Rigidbody, NestedBodiesWriteTheirOwnPhysicsPoses)
{
    // A child body under a moving parent body: the parent's Transform is written first, so the
    // child's world pose is exactly its physics pose.
    test::TestEngine t;
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    engine::GameObject& parent = t.Scene().CreateObject("Parent");
    auto& parentBody = parent.AddComponent<Rigidbody>();
    parent.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    engine::GameObject& child = t.Scene().CreateObject("Child", &parent);
    // The two spheres stay about 1.9 or more apart on their paths, against radii that add up to
    // 0.4, so no contact disturbs the velocities.
    child.GetTransform().SetLocalPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    auto& childBody = child.AddComponent<Rigidbody>();
    child.AddComponent<engine::SphereCollider>().SetRadius(0.2f);

    parentBody.SetVelocity(glm::vec3(0.0f, 0.0f, 3.0f));
    childBody.SetVelocity(glm::vec3(0.0f, -1.0f, 0.0f));
    t.Steps(25);
    EXPECT_NEAR(glm::length(child.GetTransform().Position() - childBody.Position()), 0.0f, 1e-4f);
    // The parent travels 25 · 0.02 · 3 = 1.5 along Z. Following the object hierarchy alone would
    // have carried the child the same distance.
    EXPECT_NEAR(childBody.Position().z, 0.0f, 1e-4f) << "the child does not ride along with its parent";
    EXPECT_NEAR(childBody.Position().y, 2.0f - 25 * k_Dt, 1e-4f);
    EXPECT_NEAR(parentBody.Position().z, 25 * k_Dt * 3.0f, 1e-4f);
}

// Takes one body through three phases, before, during and after a world exists, and checks that it
// moves only in the middle one.
TEST(Rigidbody, WorldAdoptsBodiesEnabledBeforeItAndReleasesThemWhenItGoes)
{
    test::TestEngine t;
    engine::GameObject& ball = t.Scene().CreateObject("Ball");
    auto& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<engine::SphereCollider>();
    body.SetVelocity(glm::vec3(0.0f, 0.0f, 1.0f));
    t.Steps(5);
    EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(0.0f)) << "no world, no motion";

    // The body was enabled and given its velocity earlier, so the new world has to pick up both;
    // five steps at 1 m/s then cover 0.1.
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    t.Steps(5);
    EXPECT_EQ(t.physics->BodyCount(), 1u);
    EXPECT_NEAR(ball.GetTransform().Position().z, 5 * k_Dt, 1e-5f);

    // Destroys the world while the components live on. They must let go of it, since the steps and
    // the toggling below still use them.
    t.physics.reset();
    t.Steps(5);
    EXPECT_NEAR(ball.GetTransform().Position().z, 5 * k_Dt, 1e-5f);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f, 0.0f, 1.0f)) << "the last state stays on the component";
    ball.SetActive(false); // disabling without a world is harmless
    ball.SetActive(true);
}

TEST(Rigidbody, NullBackendMovesBodiesWithoutCollisions)
{
    test::TestEngine t;
    // The Null backend still integrates gravity and velocity, which the speed check relies on.
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f, -10.0f, 0.0f), 10, engine::PhysicsBackendKind::Null});
    engine::GameObject& floor = t.Scene().CreateObject("Floor");
    floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(10.0f, 1.0f, 10.0f));
    engine::GameObject& ball = t.Scene().CreateObject("Ball");
    ball.GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    auto& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<engine::SphereCollider>();
    t.Steps(50);
    EXPECT_NEAR(body.Velocity().y, -10.0f * 50 * k_Dt, 1e-3f);
    // From rest, one second at 10 m/s² covers about 5 m, taking the ball from y = 1 to about -4. A
    // working floor would have stopped it above 0.
    EXPECT_LT(ball.GetTransform().Position().y, -3.0f) << "falls through the floor";
}

TEST(Rigidbody, SleepsOnlyWhenAllowed)
{
    test::TestEngine t;
    t.Physics();
    engine::GameObject& floor = t.Scene().CreateObject("Floor");
    floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(20.0f, 1.0f, 20.0f));
    Rigidbody* bodies[2];
    for (int i = 0; i < 2; ++i)
    {
        engine::GameObject& box = t.Scene().CreateObject("Box");
        // The boxes stand 3 apart so that they do not touch. They differ only in their position
        // and in the sleep setting below.
        box.GetTransform().SetPosition(glm::vec3(3.0f * static_cast<float>(i), 1.0f, 0.0f));
        bodies[i] = &box.AddComponent<Rigidbody>();
        box.AddComponent<engine::BoxCollider>();
    }
    bodies[1]->SetSleepEnabled(true);
    // Five seconds, enough for the boxes to land and come to rest before their sleep state is
    // read.
    t.Steps(250);
    EXPECT_FALSE(bodies[0]->IsSleeping()) << "gameplay bodies stay awake by default";
    EXPECT_TRUE(bodies[1]->IsSleeping());
    // Pushing a sleeping body must wake it, otherwise the queued change would have no effect.
    bodies[1]->AddForce(glm::vec3(0.0f, 5.0f, 0.0f), ForceMode::VelocityChange);
    t.Steps(1);
    EXPECT_FALSE(bodies[1]->IsSleeping());
    // Below the full 5 because gravity also acts during that step.
    EXPECT_GT(bodies[1]->Velocity().y, 4.0f);
}

} // namespace
