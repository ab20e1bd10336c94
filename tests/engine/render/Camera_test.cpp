/*
 * Tests the camera's projection between world and screen, the choice of the main camera, and the
 * rig that follows a target. The projection tests compare points with hand-computed pixels on a
 * 1000 x 2000 screen, where y grows upward and z carries the depth along the view. The rig tests
 * move a target, advance time through engine ticks or direct UpdateRig calls, and compare the
 * camera's position. Framing, the kept area and shake are then laid over that following.
 */
#include "engine/render/Camera.h"

#include "support/ScopedScreen.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using engine::Camera;
using glm::vec3;

// Compares each axis on its own, so a failure shows which one is off.
void ExpectNear(const vec3& i_Actual, const vec3& i_Expected, float i_Tolerance, const char* i_What = "")
{
    EXPECT_NEAR(i_Actual.x, i_Expected.x, i_Tolerance) << i_What;
    EXPECT_NEAR(i_Actual.y, i_Expected.y, i_Tolerance) << i_What;
    EXPECT_NEAR(i_Actual.z, i_Expected.z, i_Tolerance) << i_What;
}

struct CameraFixture : ::testing::Test
{
    // Members are built in order: the screen size is set before the engine and camera exist and is
    // restored only after they are gone. The two references below likewise need the engine built
    // first.
    test::ScopedScreen screen{1000, 2000};
    test::TestEngine t;
    engine::GameObject& object = t.Scene().CreateObject("Main Camera");
    Camera& camera = object.AddComponent<Camera>();
};

TEST_F(CameraFixture, PointsOnTheAxisLandAtTheScreenCentreAtTheirDepth)
{
    // The arena camera: off along +X, looking back at the Y-Z plane.
    object.GetTransform().SetPosition({12.0f, 3.0f, -4.0f});
    object.GetTransform().SetRotation(engine::LookRotation({-1.0f, 0.0f, 0.0f}));
    // The camera looks along -X, so a point at a given depth has x = 12 - depth. The distance must
    // change only z, never the pixel.
    for (float depth : {0.5f, 12.0f, 300.0f})
        ExpectNear(camera.WorldToScreenPoint(vec3(12.0f - depth, 3.0f, -4.0f)), vec3(500.0f, 1000.0f, depth), 1e-3f);
}

struct ProjectionCase
{
    bool ortho;
    // Vertical field of view in degrees for a perspective case, half the visible height in world
    // units for an orthographic one.
    float fovOrSize;
    vec3 point; // camera at the origin looking along +Z
    vec3 screen;
};

TEST_F(CameraFixture, KnownOffsetsLandAtKnownPixels)
{
    // Screen 1000 x 2000, aspect 0.5. Perspective, fov 90: tan(45) = 1, so ndc.y = y / z and
    // ndc.x = x / (z * 0.5). Orthographic size 5: ndc.y = y / 5, ndc.x = x / 2.5.
    const ProjectionCase cases[] = {
        {false, 90.0f, {0.0f, 1.0f, 2.0f}, {500.0f, 1500.0f, 2.0f}},   // ndc.y = 0.5
        {false, 90.0f, {0.5f, 0.0f, 2.0f}, {750.0f, 1000.0f, 2.0f}},   // ndc.x = 0.5
        {false, 90.0f, {-1.0f, -2.0f, 2.0f}, {0.0f, 0.0f, 2.0f}},      // bottom-left corner
        {false, 60.0f, {0.0f, std::tan(glm::radians(30.0f)) * 10.0f, 10.0f}, {500.0f, 2000.0f, 10.0f}},
        {true, 5.0f, {1.25f, -2.5f, 7.0f}, {750.0f, 500.0f, 7.0f}},
        {true, 5.0f, {1.25f, -2.5f, 70.0f}, {750.0f, 500.0f, 70.0f}},   // no perspective shrink
    };
    // The fourth row puts the point on the upper edge of a 60 degree view: y / z equals tan(30),
    // so ndc.y is 1 and the pixel row 2000. In the orthographic rows ndc is (0.5, -0.5), giving
    // (750, 500) at either depth.
    for (const ProjectionCase& c : cases)
    {
        camera.SetOrthographic(c.ortho);
        if (c.ortho) camera.SetOrthographicSize(c.fovOrSize);
        else camera.SetFieldOfView(c.fovOrSize);
        const vec3 s = camera.WorldToScreenPoint(c.point);
        ExpectNear(s, c.screen, 1e-2f, c.ortho ? "ortho" : "perspective");
        // The depth in s.z is what makes the way back possible, since a pixel alone fits a whole
        // line of points.
        ExpectNear(camera.ScreenToWorldPoint(s), c.point, 1e-4f, "round trip");
    }
}

TEST_F(CameraFixture, ProjectionFollowsTheScreenAndTheViewport)
{
    camera.SetFieldOfView(90.0f);
    const vec3 p(0.0f, 1.0f, 2.0f);
    engine::Screen::SetResolution(500, 400);
    // The field of view is vertical, so ndc.y stays 0.5 whatever the aspect: (0.5 + 1) / 2 x 400 =
    // 300.
    ExpectNear(camera.WorldToScreenPoint(p), {250.0f, 300.0f, 2.0f}, 1e-3f);
    camera.SetViewportRect({{0.5f, 0.0f}, {0.5f, 0.5f}}); // bottom-right quarter: 250 x 200 at x 250
    // Screen pixels include the viewport's own corner: x is 250 + 125 and y is 0.75 x 200. The
    // viewport point below is a fraction of that rectangle and so ignores its place on the screen.
    ExpectNear(camera.WorldToScreenPoint(p), {375.0f, 150.0f, 2.0f}, 1e-3f);
    ExpectNear(camera.WorldToViewportPoint(p), {0.5f, 0.75f, 2.0f}, 1e-5f);
}

TEST_F(CameraFixture, MatricesAgreeWithTheProjection)
{
    object.GetTransform().SetPosition({3.0f, 1.0f, -2.0f});
    object.GetTransform().SetLocalEulerAngles({10.0f, 200.0f, 5.0f});
    for (bool ortho : {false, true})
    {
        camera.SetOrthographic(ortho);
        // Built in the camera's local space, so the depth is 6 whatever the position and rotation.
        const vec3 world = object.GetTransform().TransformPoint({0.7f, -0.4f, 6.0f});
        const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(world, 1.0f);
        // The divide matters for perspective only; in the orthographic pass w is 1.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const vec3 s = camera.WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1.0f) * 500.0f, s.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1.0f) * 1000.0f, s.y, 1e-2f);
        EXPECT_NEAR(s.z, 6.0f, 1e-4f);
    }
}

TEST_F(CameraFixture, RaysPassThroughTheirPixel)
{
    object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    object.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    const glm::vec2 pixel(800.0f, 300.0f);
    const engine::Ray ray = camera.ScreenPointToRay(pixel);
    // Any point along the ray must project back to the same pixel; 25 units is just one distance
    // to try.
    const vec3 far = ray.At(25.0f);
    const vec3 s = camera.WorldToScreenPoint(far);
    EXPECT_NEAR(s.x, pixel.x, 1e-2f);
    EXPECT_NEAR(s.y, pixel.y, 1e-2f);
}

TEST_F(CameraFixture, PointsBehindTheCameraHaveNegativeDepth)
{
    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, -3.0f}).z, 0.0f);
}

TEST_F(CameraFixture, MainIsTheEnabledCameraTaggedMainCamera)
{
    // The object's name does not count: without the tag there is no main camera.
    EXPECT_EQ(Camera::Main(), nullptr);
    object.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// -- follow rig ----------------------------------------------------------------------------------

struct RigFixture : CameraFixture
{
    // The base fixture is complete by now, so its engine can already create objects here.
    engine::GameObject& target = t.Scene().CreateObject("Center");
    const vec3 offset{10.0f, 1.0f, 0.0f};

    RigFixture()
    {
        camera.SetFollowOffset(offset);
        camera.SetFollowTarget(&target);
        camera.SetLookAtTarget(&target);
    }
};

TEST_F(RigFixture, NewTargetSnapsThenDampingClosesNinetyNinePercentInDampingSeconds)
{
    camera.SetDamping(0.5f);
    // The first update after a new target ignores the damping and jumps straight to the offset.
    t.Tick();
    ExpectNear(object.GetTransform().Position(), offset, 1e-5f, "snapped onto the new target");

    // The target jumps 10 units; after exactly Damping seconds 1 % of the gap is left, whatever the
    // frame rate.
    for (double dt : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0})
    {
        // Moving the target home and snapping clears what the previous pass left over. The second
        // move comes without a snap, so exactly 10 units remain to be closed.
        target.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        camera.SnapToTarget();
        target.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        // Gives 15, 30 and 72 frames. Rounding guards against a quotient that falls just below the
        // whole number, where truncation would lose a frame.
        const int frames = static_cast<int>(std::lround(0.5 / dt));
        for (int i = 0; i < frames; ++i) camera.UpdateRig(static_cast<float>(dt));
        // The offset has no z part, so the camera's z alone shows the progress: 1 % of 10 units
        // leaves 0.1.
        EXPECT_NEAR(object.GetTransform().Position().z, 10.0f - 0.1f, 1e-3f) << "dt " << dt;
    }
}

TEST_F(RigFixture, AimsAtTheLookTargetAndHoldsWhenTimeStops)
{
    camera.SetDamping(0.3f);
    t.Tick();
    target.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    // Few enough frames that the camera may still be on its way, which is when aiming by the
    // offset alone would miss the target.
    t.TickFrames(3);
    // Whatever the lag, the look target stays centred on screen.
    const vec3 s = camera.WorldToScreenPoint(target.GetTransform().Position());
    EXPECT_NEAR(s.x, 500.0f, 1e-2f);
    EXPECT_NEAR(s.y, 1000.0f, 1e-2f);

    const vec3 before = object.GetTransform().Position();
    // With time scaled to zero the rig gets no time to catch up, so the remaining gap must stay as
    // it is.
    t.Clock().SetTimeScale(0.0f);
    t.TickFrames(10);
    ExpectNear(object.GetTransform().Position(), before, 1e-6f, "paused");
    t.Clock().SetTimeScale(1.0f);
    t.TickFrames(120);
    ExpectNear(object.GetTransform().Position(), vec3(0.0f, 5.0f, 0.0f) + offset, 1e-3f, "converged");
}

TEST_F(RigFixture, ZeroDampingIsRigidAndADestroyedTargetLeavesTheCameraInPlace)
{
    t.Tick();
    // No damping was set, so this relies on the default being zero: a single tick must cover the
    // whole move.
    target.GetTransform().SetPosition({0.0f, 0.0f, -7.0f});
    t.Tick();
    ExpectNear(object.GetTransform().Position(), vec3(0.0f, 0.0f, -7.0f) + offset, 1e-5f);

    // The reference must not be used after this. The camera's own link to the target reads as
    // empty instead of dangling.
    t.Scene().Destroy(target);
    t.Tick();
    EXPECT_FALSE(camera.FollowTarget());
    const vec3 held = object.GetTransform().Position();
    t.TickFrames(5);
    // Zero tolerance: without a target the rig must not move the camera at all.
    ExpectNear(object.GetTransform().Position(), held, 0.0f);
}

// Framing lies over the offset: the shift moves the followed point, the extra distance stands the
// camera further back along the offset, and a kept area clamps with the view of that longer distance.
// The authored offset itself never changes.
TEST_F(RigFixture, FramingShiftsTheFocusAndStandsFurtherBackWithinTheKeptArea)
{
    camera.SetFollowOffset({10.0f, 0.0f, 0.0f});
    // The shifted focus is (0, 1, 3), and 5 more units along the offset turn 10 into 15, so the
    // camera ends at (15, 1, 3).
    camera.SetFraming({0.0f, 1.0f, 3.0f}, 5.0f);
    t.Tick();
    ExpectNear(object.GetTransform().Position(), vec3(15.0f, 1.0f, 3.0f), 1e-5f, "shifted and 5 further back");
    const vec3 centre = camera.WorldToScreenPoint({0.0f, 1.0f, 3.0f});
    EXPECT_NEAR(centre.x, 500.0f, 1e-2f) << "the shifted point is the centre of the view";
    EXPECT_NEAR(centre.y, 1000.0f, 1e-2f);

    // Near the box's end the view's half width at distance 15 (15 tan 30 deg x 0.5) is kept from it.
    camera.SetKeptArea({-1.0f, -10.0f, -20.0f}, {1.0f, 10.0f, 20.0f});
    camera.SetFraming({0.0f, 0.0f, 2.0f}, 5.0f);
    target.GetTransform().SetPosition({0.0f, 0.0f, -19.0f});
    // Unclamped, the focus would be at z = -19 + 2 = -17. The half width is about 4.33, so the
    // focus may not pass -15.67 and is held there.
    t.Tick();
    const float halfWidth = 15.0f * std::tan(glm::radians(30.0f)) * 0.5f;
    ExpectNear(camera.FocusFor(target.GetTransform().Position()), vec3(0.0f, 0.0f, -20.0f + halfWidth), 1e-4f);
    ExpectNear(object.GetTransform().Position(), vec3(15.0f, 0.0f, -20.0f + halfWidth), 1e-4f);
    ExpectNear(object.GetTransform().Forward(), vec3(-1.0f, 0.0f, 0.0f), 1e-5f, "still looking straight at the plane");
    EXPECT_EQ(camera.FollowOffset(), vec3(10.0f, 0.0f, 0.0f));

    camera.SetFraming(vec3(0.0f), 0.0f);
    t.Tick();
    // Back at distance 10 the half width shrinks in proportion to about 2.89. The target at -19 is
    // still too near the end, so the clamp now holds at about -17.11.
    ExpectNear(object.GetTransform().Position(), vec3(10.0f, 0.0f, -20.0f + halfWidth * 10.0f / 15.0f), 1e-4f,
               "plain following again");
}

TEST_F(CameraFixture, AShakeSwaysAcrossTheViewFadesAndLeavesTheRigWhereItWas)
{
    engine::GameObject& target = t.Scene().CreateObject("Target");
    target.GetTransform().SetPosition({0.0f, 1.0f, 2.0f});
    camera.SetFollowTarget(&target);
    camera.SetFollowOffset({8.0f, 0.0f, 0.0f});
    camera.SetDamping(0.3f);
    // A step of zero time is enough to place the camera, because a new target snaps. The position
    // read next is therefore the true rest position.
    camera.UpdateRig(0.0f);
    const vec3 rest = camera.GetTransform().Position();

    camera.Shake(0.2f, 0.25f);
    float widest = 0.0f;
    // Ten frames last about 0.17 s, so the shake of 0.25 s is still running throughout.
    for (int i = 0; i < 10; ++i)
    {
        camera.UpdateRig(1.0f / 60.0f);
        const vec3 sway = camera.GetTransform().Position() - rest;
        widest = std::max(widest, glm::length(sway));
        // The bound allows up to 0.2 on each of two axes across the view, hence the square root of
        // 2 for the diagonal.
        EXPECT_LE(glm::length(sway), 0.2f * std::sqrt(2.0f) + 1e-4f);
        EXPECT_NEAR(glm::dot(sway, camera.GetTransform().Forward()), 0.0f, 1e-4f) << "across the view only";
    }
    EXPECT_GT(widest, 0.05f);
    // Had this one been taken, its 1 s would outlast the 20 frames below (about 0.33 s) and the
    // offset would not yet be exactly zero at the end.
    camera.Shake(0.01f, 1.0f); // weaker than what is left: ignored
    for (int i = 0; i < 20; ++i) camera.UpdateRig(1.0f / 60.0f);
    ExpectNear(camera.GetTransform().Position(), rest, 1e-4f, "at rest where the rig holds it");
    EXPECT_EQ(camera.ShakeOffset(), vec3(0.0f));
}

} // namespace
