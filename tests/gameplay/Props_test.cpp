// The arena's props: the rotators' per-step turns, the two scrolling textures, the physics-paced
// particle system, the billboard and the breakable crate.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/CameraManager.h"
#include "gameplay/ExplodingObjectBase.h"
#include "gameplay/FaceCamera.h"
#include "gameplay/FixedTimeParticleSystem.h"
#include "gameplay/SimpleRotator.h"
#include "gameplay/UVPanner.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

namespace
{

using namespace TavrinSDKSlim;

/// The angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

TEST(Props, EachRotatorTurnsInItsPhaseByRateTimesStep)
{
    // Frames of 0.05 s over a 0.02 s physics step: the per-frame phases turn through the frames' time,
    // the physics phase through the stepped time (the clock's own account of both).
    for (const eUpdateType type : {eUpdateType::Update, eUpdateType::LateUpdate, eUpdateType::FixedUpdate})
    {
        // Each pass gets a new engine, so no clock time or rotation carries over from one phase to
        // the next, and the trace puts the phase's number in a failure message.
        SCOPED_TRACE(static_cast<int>(type));
        test::TestEngine t;
        auto& rotator = t.Scene().CreateObject("Spinner").AddComponent<SimpleRotator>();
        rotator.UpdateType = type;
        // The speed multiplies the rotation vector: 2 x 30 degrees per second gives the 60 used in
        // the expectation below.
        rotator.Speed = 2.0f;
        rotator.RotationVector = {0.0f, 30.0f, 0.0f};
        t.Tick(0.05); // the rotator's first frame: it starts
        // The baseline has to come from the same clock as the phase under test, because fixed time
        // moves in whole 0.02 s steps and need not match the frames' time over the same frames.
        const double before = type == eUpdateType::FixedUpdate ? t.Clock().FixedTime() : t.Clock().Time();
        // Whatever the starting frame turned is measured here and subtracted later, so the check
        // does not depend on it. Plain subtraction works because the turn stays on one axis and
        // small: six frames of 0.05 s at 60 degrees per second add about 18 degrees.
        const float turned = AngleBetween(glm::quat(1, 0, 0, 0), rotator.GetTransform().LocalRotation());
        t.TickFrames(6, 0.05);
        const double after = type == eUpdateType::FixedUpdate ? t.Clock().FixedTime() : t.Clock().Time();
        EXPECT_NEAR(AngleBetween(glm::quat(1, 0, 0, 0), rotator.GetTransform().LocalRotation()) - turned,
                    60.0f * static_cast<float>(after - before), 1e-3f);
    }
}

TEST(Props, RotatorV2TurnsEveryFrame)
{
    test::TestEngine t;
    auto& rotator = t.Scene().CreateObject("Spinner").AddComponent<SimpleRotatorV2>();
    rotator.RotationVector = {0.0f, 0.0f, 90.0f};
    // Four frames of 0.25 s make one second, so 90 degrees per second should give 90 degrees. No
    // baseline is taken here, so the first frame has to turn as well.
    t.TickFrames(4, 0.25);
    EXPECT_NEAR(AngleBetween(glm::quat(1, 0, 0, 0), rotator.GetTransform().LocalRotation()), 90.0f, 1e-3f);
}

TEST(Props, UVPannerScalesThenScrollsItsOwnMeshCopy)
{
    test::TestEngine t;
    engine::GameObject& a = t.Scene().CreateObject("A");
    a.AddComponent<engine::MeshRenderer>().SetMesh("Quad");
    auto& filter = a.AddComponent<engine::MeshFilter>();
    auto& panner = a.AddComponent<UVPanner>();
    panner.UVScale = {2.0f, 3.0f};
    panner.UVPanDirection = {1.0f, -1.0f};
    panner.AnimationSpeed = 0.5f;
    // Another holder of the same shared mesh, which must not scroll.
    engine::GameObject& b = t.Scene().CreateObject("B");
    b.AddComponent<engine::MeshRenderer>().SetMesh("Quad");
    auto& other = b.AddComponent<engine::MeshFilter>();
    // Held by value and taken before any frame runs, so the expected coordinates come from the
    // untouched mesh even if the panner were to write into the shared one.
    const engine::MeshData shared = other.SharedMesh();
    // With no vertices the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(shared.vertices.empty());

    t.Tick(0.1); // Start scales; the first Update of this frame adds one step
    t.Tick(0.1);
    ASSERT_TRUE(filter.HasOwnMesh());
    // One frame's scroll: (1, -1) x 0.5 x 0.1 s = (0.05, -0.05).
    const glm::vec2 step = panner.UVPanDirection * panner.AnimationSpeed * 0.1f;
    for (std::size_t i = 0; i < shared.vertices.size(); ++i)
    {
        // The scale applies to the original coordinate only, and the scroll is added unscaled.
        // After two frames a coordinate of (1, 1) becomes (2, 3) + (0.1, -0.1) = (2.1, 2.9).
        const glm::vec2 expected = shared.vertices[i].uv * panner.UVScale + 2.0f * step;
        EXPECT_NEAR(filter.Mesh().vertices[i].uv.x, expected.x, 1e-5f);
        EXPECT_NEAR(filter.Mesh().vertices[i].uv.y, expected.y, 1e-5f);
        EXPECT_EQ(other.Mesh().vertices[i].uv, shared.vertices[i].uv);
    }
}

TEST(Props, UVPannerPerformanceAppliesTheOffsetOneFrameLate)
{
    test::TestEngine t;
    engine::GameObject& o = t.Scene().CreateObject("Stripe");
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    auto shared = engine::Material::Create("Stripe");
    sprite.SetSharedMaterial(shared);
    auto& panner = o.AddComponent<UVPannerPerformance>();
    panner.AnimationDir = {1.0f, 0.0f};
    panner.AnimationSpeed = 0.25f;
    t.Tick(0.1);
    ASSERT_TRUE(panner.Material);
    // The frame writes the offset gathered so far, still zero, and only then adds its own step of
    // 0.25 x 0.1 s = 0.025.
    EXPECT_EQ(panner.Material->GetTextureOffset("_MainTex"), glm::vec2(0.0f));
    t.Tick(0.1);
    // The second frame writes the first frame's 0.025 and moves the running offset on to 0.05, so
    // the material trails the panner by one step.
    EXPECT_NEAR(panner.Material->GetTextureOffset("_MainTex").x, 0.025f, 1e-6f);
    EXPECT_NEAR(panner.TextureOffset().x, 0.05f, 1e-6f);
    // The renderer's own instance scrolls; the shared asset stays put.
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), glm::vec2(0.0f));
    // Hours of scrolling wrap at whole repeats instead of losing precision.
    t.TickFrames(100, 0.1);
    // After 102 frames in all, the unwrapped offset would be 102 x 0.025 = 2.55, so it must have
    // wrapped to stay within 0 to 1.
    EXPECT_GE(panner.TextureOffset().x, 0.0f);
    EXPECT_LT(panner.TextureOffset().x, 1.0f);
}

TEST(Props, FixedTimeParticlesAdvanceByThePhysicsStepOnly)
{
    test::TestEngine t;
    engine::GameObject& o = t.Scene().CreateObject("Sparks");
    auto& system = o.AddComponent<engine::ParticleSystem>();
    system.SetPlayOnAwake(false);
    system.SetLooping(true);
    // Far longer than the test runs, so the looping system's time cannot wrap and disturb the
    // comparisons.
    system.SetDuration(100.0f);
    auto& stepper = o.AddComponent<FixedTimeParticleSystem>();
    t.TickFrames(5, 0.05);
    EXPECT_FLOAT_EQ(system.SystemTime(), 0.0f); // not playing: never advanced
    stepper.Play();
    EXPECT_FLOAT_EQ(system.SystemTime(), 0.0f);
    const double start = t.Clock().FixedTime();
    t.TickFrames(7, 0.05);
    // Seven frames last 0.35 s, which is not a whole number of 0.02 s steps. Stepped time
    // therefore differs from frame time by far more than the tolerance, and a system advanced by
    // frames would fail.
    const float stepped = static_cast<float>(t.Clock().FixedTime() - start);
    EXPECT_NEAR(system.SystemTime(), stepped, 1e-4f);
    stepper.Stop();
    t.TickFrames(3, 0.05);
    // Stopping keeps the time reached; the three further frames neither advance it nor clear it.
    EXPECT_NEAR(system.SystemTime(), stepped, 1e-4f);
    stepper.Play(); // restarts at 0
    EXPECT_FLOAT_EQ(system.SystemTime(), 0.0f);
}

TEST(Props, FaceCameraLooksAtTheMainCameraWithItsConstraints)
{
    test::TestEngine t;
    engine::GameObject& eye = t.Scene().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    eye.GetTransform().SetPosition({10.0f, 5.0f, 0.0f});
    t.Scene().CreateObject("Cameras").AddComponent<CameraManager>();
    struct
    {
        bool x, y, z;
        // The forward direction expected of a sign at the origin with the camera at (10, 5, 0).
        // Unconstrained, it tilts up at the camera; with the Y constraint the height difference
        // drops out, leaving (1, 0, 0).
        glm::vec3 direction;
    } const cases[] = {
        {false, false, false, glm::normalize(glm::vec3(10.0f, 5.0f, 0.0f))},
        {false, true, false, glm::vec3(1.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        auto& sign = t.Scene().CreateObject("Sign").AddComponent<Matchmaking::FaceCamera>();
        sign.IsConstraintXRotation = c.x;
        sign.IsConstraintYRotation = c.y;
        sign.IsConstraintZRotation = c.z;
        t.Steps(2); // it starts, then turns in the next step
        // A sign faces along its local +Z, so rotating that axis into world space gives the
        // direction it looks.
        const glm::vec3 forward = sign.GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(glm::length(forward - c.direction), 0.0f, 1e-4f);
    }
}

/// A crate with a whole model and three loose pieces, one of which already carries a rigid body.
struct Crate : ::testing::Test
{
    Crate()
    {
        // Without gravity, a piece moves only because of the blast.
        t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
        root = &t.Scene().CreateObject("Crate");
        model = &t.Scene().CreateObject("Model", root);
        exploded = &t.Scene().CreateObject("Exploded Model", root);
        for (int i = 0; i < 3; ++i)
        {
            engine::GameObject& piece = t.Scene().CreateObject("Piece", exploded);
            piece.GetTransform().SetLocalPosition({0.0f, 0.3f * static_cast<float>(i), 0.0f});
            piece.AddComponent<engine::BoxCollider>();
            // Only the middle piece brings its own body, so the crate has to add one to the other
            // two and reuse this one.
            if (i == 1) piece.AddComponent<engine::Rigidbody>();
        }
        // Added after the pieces exist, because the crate collects them as it is added: the first
        // test reads the list without running a single step.
        crate = &root->AddComponent<ExplodingObjectBase>();
        crate->ExplosionForceRange = {20.0f, 30.0f};
        crate->ExplosionRadius = 0.0f;
        crate->HorizontalForce = 2.0f;
        crate->Torque = 1.0f;
    }
    test::TestEngine t;
    // These pointers do not own their objects, which live in the scene of `t`.
    engine::GameObject* root = nullptr;
    engine::GameObject* model = nullptr;
    engine::GameObject* exploded = nullptr;
    ExplodingObjectBase* crate = nullptr;
};

TEST_F(Crate, StartsWholeWithOneKinematicBodyPerPiece)
{
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(exploded->ActiveSelf());
    // Stops the test here if a piece is missing, since the loop indexes all three.
    ASSERT_EQ(crate->ExplodedModelPieces.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        std::vector<engine::Rigidbody*> bodies;
        exploded->Child(i).GetComponents(bodies);
        // Counting every body on the piece, rather than fetching one, also catches a second body
        // added to the middle piece.
        EXPECT_EQ(bodies.size(), 1u);
        EXPECT_TRUE(crate->ExplodedModelPieces[i]->IsKinematic());
        EXPECT_EQ(crate->ExplodedModelPiecesPos[i], glm::vec3(0.0f, 0.3f * static_cast<float>(i), 0.0f));
    }
}

TEST_F(Crate, ExplodingTwiceStartsEachBlastFromTheRecordedPoses)
{
    // The blast centre lies one unit below the crate, under all three pieces.
    crate->Explode(root->GetTransform().Position() - glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(exploded->ActiveSelf());
    t.Steps(20);
    const glm::vec3 flown = exploded->Child(2).GetTransform().LocalPosition();
    EXPECT_GT(glm::length(flown - crate->ExplodedModelPiecesPos[2]), 0.5f);
    EXPECT_FALSE(crate->ExplodedModelPieces[2]->IsKinematic());

    // Exploded again without a reset, while the pieces are still away from their recorded places
    // and no longer kinematic.
    crate->Explode(root->GetTransform().Position());
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(exploded->Child(i).GetTransform().LocalPosition(), crate->ExplodedModelPiecesPos[i]);
        // No step has run since the second blast, so zero shows that the speed of the first flight
        // was cleared and the new push has yet to act.
        EXPECT_EQ(crate->ExplodedModelPieces[i]->Velocity(), glm::vec3(0.0f));
    }
    crate->ResetObject();
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(exploded->ActiveSelf());
}

} // namespace
