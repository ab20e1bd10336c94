// Joints: chains and soft bodies hold together under re-pinning, stay in their plane, return to
// shape, follow scale changes and rebind from their authored settings.

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/SoftBody.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using engine::ForceMode;

// Takes the maximum over whatever i_Body.joints holds at the time, so a joint a test pushes there
// is measured too. An empty list gives 0.
float WorstAnchorGap(const test::SoftBody& i_Body)
{
    float worst = 0.0f;
    for (engine::CharacterJoint* j : i_Body.joints)
        worst = std::max(worst, glm::length(j->WorldAnchor() - j->WorldConnectedAnchor()));
    return worst;
}

/// Largest distance of a part from where the layout puts it, in the first part's frame and scale.
float WorstShapeError(const test::SoftBody& i_Body, const test::SoftBodyLayout& i_Layout,
                      float i_Scale = 1.0f)
{
    // Part 0 is the reference, so drift or rotation of the whole body adds no error, and the loop
    // starts at part 1. Parts are matched by index: the layout must list them in the same order as
    // the body.
    const engine::Rigidbody& base = *i_Body.parts[0];
    const glm::quat inverse = glm::inverse(base.Rotation());
    float worst = 0.0f;
    for (std::size_t i = 1; i < i_Body.parts.size(); ++i)
    {
        const glm::vec3 local = inverse * (i_Body.parts[i]->Position() - base.Position());
        // The authored offset grows with the scale: an offset of 0.4 at scale 1.5 is expected at
        // 0.6.
        const glm::vec3 authored = (i_Layout.parts[i].position - i_Layout.parts[0].position) * i_Scale;
        worst = std::max(worst, glm::length(local - authored));
    }
    return worst;
}

// Drives the chain with a moving pin, a steady lift and sudden kicks, and records the worst values
// over the whole run, so a gap that opens for a single step still fails the test.
TEST(Joint, ChainUnderRepinningStaysTogetherAndInItsPlane)
{
    test::TestEngine t;
    t.Physics();
    const test::SoftBodyLayout layout = test::ChainLayout(10);
    test::SoftBody chain = test::SpawnSoftBody(t.Scene(), glm::vec3(0.0f, 6.0f, 0.0f), layout);
    chain.root->AddComponent<test::RepinJoints>(chain);
    // The top link hangs on a point of the world that code moves every step.
    auto& pin = chain.parts[0]->GetGameObject().AddComponent<engine::CharacterJoint>();
    // With auto-configuration on, the connected anchor is derived from the anchor, as the last
    // test in this file shows. It is turned off here because the test sets that point by hand.
    pin.SetAutoConfigureConnectedAnchor(false);
    pin.SetAnchor(glm::vec3(0.0f, 0.2f, 0.0f));
    // 6.2 is the spawn height 6 plus the 0.2 of the link's own anchor.
    pin.SetConnectedAnchor(glm::vec3(0.0f, 6.2f, 0.0f));
    // Adding the pin to the list makes WorstAnchorGap measure it along with the links' joints.
    chain.joints.push_back(&pin);
    t.Steps(1);
    // Ten links in a row need nine joints, and the pin is the tenth.
    ASSERT_EQ(t.physics->BoundJointCount(), 10u);

    float worstGap = 0.0f, worstX = 0.0f, farthestZ = 0.0f;
    for (int step = 0; step < 400; ++step)
    {
        // The pin sweeps 2 units to either side. The angle ends at 0.02 · 399 = 7.98 rad, a little
        // over one full cycle, so the chain is dragged both ways and through the turns.
        pin.SetConnectedAnchor(glm::vec3(0.0f, 6.2f, 2.0f * std::sin(0.02f * static_cast<float>(step))));
        // A constant lift on every link and, now and then, a kick of 4.5 m/s.
        for (engine::Rigidbody* link : chain.parts)
        {
            link->AddForce(glm::vec3(0.0f, 4.0f, 0.0f), ForceMode::Acceleration);
            // Fires at steps 45, 135, 225 and 315. The pin path, the lift and the kick all have x
            // = 0, so any x a link gains comes from the simulation itself.
            if (step % 90 == 45) link->AddForce(glm::vec3(0.0f, 1.0f, -2.0f), ForceMode::Impulse);
        }
        t.Steps(1);
        worstGap = std::max(worstGap, WorstAnchorGap(chain));
        for (engine::Rigidbody* link : chain.parts)
        {
            worstX = std::max(worstX, std::abs(link->GetTransform().Position().x));
            farthestZ = std::max(farthestZ, std::abs(link->Position().z));
        }
    }
    EXPECT_LT(worstGap, 0.05f) << "every joint's anchors stay together";
    EXPECT_LT(worstX, 1e-4f) << "no link leaves the Y–Z plane";
    // A chain hanging still would pass the two checks above. The pin reaches z = ±2 at most, so a
    // larger value means a link swung out past it.
    EXPECT_GT(farthestZ, 2.0f) << "the chain really swung";
}

TEST(Joint, SoftBodyWobblesWhenStruckAndReturnsToShape)
{
    test::TestEngine t;
    // Without gravity the authored layout is also the rest pose. Gravity would give the body a
    // motion of its own on top of the blows.
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    const test::SoftBodyLayout& layout = test::TenPartSoftBody();
    test::SoftBody body = test::SpawnSoftBody(t.Scene(), glm::vec3(0.0f, 3.0f, 0.0f));
    body.root->AddComponent<test::RepinJoints>(body);
    t.Steps(1);
    // One joint fewer than parts: each part but the first hangs on another, with no loops.
    ASSERT_EQ(t.physics->BoundJointCount(), layout.parts.size() - 1);
    // The baseline: before the blows the shape must already match, or the later errors would say
    // nothing about them.
    EXPECT_LT(WorstShapeError(body, layout), 1e-4f);

    body.parts[3]->AddForce(glm::vec3(0.0f, 0.0f, 3.0f), ForceMode::Impulse); // the head
    body.parts[4]->AddForce(glm::vec3(0.0f, 2.0f, 0.0f), ForceMode::Impulse); // an arm
    float wobble = 0.0f, gap = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        t.Steps(1);
        wobble = std::max(wobble, WorstShapeError(body, layout));
        gap = std::max(gap, WorstAnchorGap(body));
    }
    // Guards the final check, which a body that never deformed would pass as well.
    EXPECT_GT(wobble, 0.1f) << "the parts move relative to each other";
    EXPECT_LT(gap, 0.05f);
    t.Steps(250);
    EXPECT_LT(WorstShapeError(body, layout), 0.03f) << "back to shape after five seconds";
}

TEST(Joint, ScalingTheBodyMovesThePivotsWithIt)
{
    test::TestEngine t;
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    // The body is spawned under this object, so scaling it scales every part and the distances
    // between them.
    engine::GameObject& scalable = t.Scene().CreateObject("Scalable");
    test::SoftBody body = test::SpawnSoftBody(t.Scene(), glm::vec3(0.0f), test::TenPartSoftBody(), &scalable);
    body.root->AddComponent<test::RepinJoints>(body);
    t.Steps(1);
    for (int i = 1; i <= 50; ++i)
    {
        // The scale rises by 0.01 a step and ends at 1.5, so the pivots have to follow a change on
        // each of the 50 steps instead of one jump.
        scalable.GetTransform().SetLocalScale(glm::vec3(1.0f + 0.01f * static_cast<float>(i)));
        t.Steps(1);
    }
    // Time for the parts to settle at the final size before the shape is measured.
    t.Steps(100);
    EXPECT_LT(WorstAnchorGap(body), 0.02f);
    EXPECT_LT(WorstShapeError(body, test::TenPartSoftBody(), 1.5f), 0.05f) << "the body grew as a whole";
    const auto* head = body.parts[3]->GetComponent<engine::SphereCollider>();
    engine::RaycastHit hit;
    const glm::vec3 centre = body.parts[3]->Position();
    // The ray starts 2 in front of the head's centre and looks back at it. The assertion stops the
    // test on a miss, since hit would then hold no result to compare.
    ASSERT_TRUE(
        t.physics->Raycast(centre + glm::vec3(0.0f, 0.0f, 2.0f), glm::vec3(0.0f, 0.0f, -1.0f), 5.0f, hit));
    EXPECT_EQ(hit.collider, head);
    // The head's radius 0.2 becomes 0.3, so the surface is met after 1.7. An unscaled collider
    // would give 1.8, well outside the tolerance.
    EXPECT_NEAR(hit.distance, 2.0f - 1.5f * 0.2f, 0.01f) << "the collider grew with the scale";
}

TEST(Joint, RebindsWithItsAuthoredAnchorsWhenABodyReturns)
{
    test::TestEngine t;
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    // No RepinJoints here: nothing rewrites the anchors, so the values compared at the end come
    // from the joints' own settings.
    test::SoftBody body = test::SpawnSoftBody(t.Scene(), glm::vec3(0.0f));
    t.Steps(1);
    ASSERT_EQ(t.physics->BoundJointCount(), 9u);
    engine::Rigidbody& chest = *body.parts[2];
    chest.SetEnabled(false);
    // The chest takes part in four of the nine joints. The count is read without a step in
    // between, so the joints must be released as soon as the body is disabled.
    EXPECT_EQ(t.physics->BoundJointCount(), 5u) << "belly, head and both arms let go of the chest";
    EXPECT_FALSE(body.joints[2]->IsBound()); // the head's
    t.Steps(3);
    chest.SetEnabled(true);
    // The joints are bound again during a step, so one has to run before they are counted.
    t.Steps(1);
    EXPECT_EQ(t.physics->BoundJointCount(), 9u);
    for (std::size_t i = 0; i < body.joints.size(); ++i)
    {
        // Exact equality is meant: a joint that worked its anchors out again from the current
        // poses would come back with small differences.
        EXPECT_EQ(body.joints[i]->Anchor(), body.anchors[i]);
        EXPECT_EQ(body.joints[i]->ConnectedAnchor(), body.connectedAnchors[i]);
    }
}

TEST(Joint, AutoConfiguredConnectedAnchorMeetsTheAnchor)
{
    test::TestEngine t;
    t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    engine::GameObject& a = t.Scene().CreateObject("A");
    a.GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 2.0f));
    auto& bodyA = a.AddComponent<engine::Rigidbody>();
    engine::GameObject& b = t.Scene().CreateObject("B");
    b.GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 3.0f));
    // The quarter turn lays B's local Z along the world's Y axis, so an anchor calculation that
    // ignored B's rotation would give a different point.
    b.GetTransform().SetRotation(engine::EulerToQuat(glm::vec3(90.0f, 0.0f, 0.0f)));
    b.AddComponent<engine::Rigidbody>();
    auto& joint = b.AddComponent<engine::CharacterJoint>();
    joint.SetConnectedBody(&bodyA);
    joint.SetAnchor(glm::vec3(0.0f, 0.0f, 0.5f));
    const glm::vec3 expected = a.GetTransform().InverseTransformPoint(joint.WorldAnchor());
    // Checked before the first step as well as after it: the connected anchor is available while
    // the joint is still unbound, and binding must not change it.
    EXPECT_NEAR(glm::length(joint.ConnectedAnchor() - expected), 0.0f, 1e-5f);
    t.Steps(1);
    ASSERT_TRUE(joint.IsBound());
    EXPECT_NEAR(glm::length(joint.ConnectedAnchor() - expected), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(joint.WorldAnchor() - joint.WorldConnectedAnchor()), 0.0f, 1e-4f);

    // Without a connected body the connected anchor is a world point.
    engine::GameObject& c = t.Scene().CreateObject("C");
    c.GetTransform().SetPosition(glm::vec3(4.0f, 0.0f, 0.0f));
    c.AddComponent<engine::Rigidbody>();
    auto& pin = c.AddComponent<engine::CharacterJoint>();
    pin.SetAnchor(glm::vec3(0.0f, 1.0f, 0.0f));
    // C's position (4, 0, 0) plus the anchor (0, 1, 0), again read without a step.
    EXPECT_EQ(pin.ConnectedAnchor(), glm::vec3(4.0f, 1.0f, 0.0f));
}

} // namespace
