// Collider geometry as the world builds it: each shape's size, centre, direction and the object's
// scale, probed with rays; and static colliders that code moves.

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

/// Distance from a ray origin 10 m out on `i_From` (a unit axis) to the shape, looking back at the
/// world origin.
float Probe(engine::PhysicsWorld& io_World, const glm::vec3& i_From)
{
    engine::RaycastHit hit;
    if (!io_World.Raycast(10.0f * i_From, -i_From, 20.0f, hit)) return -1.0f;
    return 10.0f - hit.distance; // how far the surface reaches along i_From
}

TEST(Colliders, ShapesTakeTheirSizeCentreDirectionAndScale)
{
    struct Case
    {
        const char* name;
        std::function<void(engine::GameObject&)> build;
        glm::vec3 scale;
        bool withBody;
        float alongX, alongY, alongZ; // reach of the surface along +X, +Y, +Z
    } const cases[] = {
        {"sphere", [](engine::GameObject& o) { o.AddComponent<engine::SphereCollider>().SetRadius(0.5f); },
         glm::vec3(2.0f, 1.0f, 1.0f), false, 1.0f, 1.0f, 1.0f}, // the largest scale axis wins
        {"box",
         [](engine::GameObject& o)
         { o.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1.0f, 2.0f, 4.0f)); },
         glm::vec3(2.0f, 1.0f, 0.5f), false, 1.0f, 1.0f, 1.0f},
        {"box off centre",
         [](engine::GameObject& o)
         {
             auto& box = o.AddComponent<engine::BoxCollider>();
             box.SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
             box.SetSize(glm::vec3(1.0f));
         },
         glm::vec3(1.0f, 2.0f, 1.0f), true, -1.0f, 3.0f, -1.0f}, // centre scaled too: spans y 1..3, so
                                                                 // rays through the origin along x, z miss
        {"capsule along z",
         [](engine::GameObject& o)
         {
             auto& capsule = o.AddComponent<engine::CapsuleCollider>();
             capsule.SetRadius(0.25f);
             capsule.SetHeight(2.0f);
             capsule.SetDirection(2);
         },
         glm::vec3(1.0f, 2.0f, 1.5f), true, 0.5f, 0.5f, 1.5f}, // tip to tip 3 m, radius 0.25·2
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        engine::PhysicsWorld& world = t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
        engine::GameObject& o = t.Scene().CreateObject(c.name);
        o.GetTransform().SetLocalScale(c.scale);
        if (c.withBody) o.AddComponent<engine::Rigidbody>();
        c.build(o);
        // Bullet's rays against rounded shapes land within a couple of millimetres.
        EXPECT_NEAR(Probe(world, glm::vec3(1, 0, 0)), c.alongX, 3e-3f);
        EXPECT_NEAR(Probe(world, glm::vec3(0, 1, 0)), c.alongY, 3e-3f);
        EXPECT_NEAR(Probe(world, glm::vec3(0, 0, 1)), c.alongZ, 3e-3f);
    }
}

TEST(Colliders, TheAttachedRigidbodyFollowsBodiesAndParents)
{
    // The answer is cached: enabling, disabling, adding or destroying a body, and reparenting, must
    // each be seen by the next question.
    test::TestEngine t;
    t.Physics();
    auto& body = t.Scene().CreateObject("Body");
    auto& part = t.Scene().CreateObject("Part", &body);
    auto& collider = part.AddComponent<engine::SphereCollider>();
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);

    auto& outer = body.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(collider.AttachedRigidbody(), &outer);
    outer.SetEnabled(false);
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    outer.SetEnabled(true);
    auto& own = part.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(collider.AttachedRigidbody(), &own) << "the nearest body wins";
    t.Scene().Destroy(own);
    t.Tick();
    EXPECT_EQ(collider.AttachedRigidbody(), &outer);

    auto& elsewhere = t.Scene().CreateObject("Elsewhere");
    auto& third = elsewhere.AddComponent<engine::Rigidbody>();
    part.SetParent(&elsewhere);
    EXPECT_EQ(collider.AttachedRigidbody(), &third);
    elsewhere.SetActive(false);
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
}

TEST(Colliders, StaticColliderFollowsItsTransformAndLeavesWhenDisabled)
{
    test::TestEngine t;
    engine::PhysicsWorld& world = t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});
    engine::GameObject& wall = t.Scene().CreateObject("Wall");
    auto& box = wall.AddComponent<engine::BoxCollider>();
    EXPECT_NEAR(Probe(world, glm::vec3(0, 0, 1)), 0.5f, 1e-3f);
    wall.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 2.0f));
    t.Steps(1);
    EXPECT_NEAR(Probe(world, glm::vec3(0, 0, 1)), 2.5f, 1e-3f);
    box.SetEnabled(false);
    EXPECT_EQ(Probe(world, glm::vec3(0, 0, 1)), -1.0f);
    EXPECT_EQ(world.ColliderCount(), 0u);
    box.SetSize(glm::vec3(3.0f)); // authored while out of the world, used when it comes back
    box.SetEnabled(true);
    EXPECT_NEAR(Probe(world, glm::vec3(0, 0, 1)), 3.5f, 1e-3f);
}

} // namespace
