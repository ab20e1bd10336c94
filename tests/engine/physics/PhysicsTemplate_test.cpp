// Physics components authored in a template: fields read, references resolved, bodies and joints
// built in the world, and the same fields written back out.

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiToolkitComponents.h"
#include "engine/assets/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

// Covers the forms a field can take: Constraints as a name and as a number, a body referred to by
// its object's name, a limit beyond the allowed range and a component that starts disabled. The
// anchors meet at y = -0.5: Lower sits at -1 with its anchor 0.5 up, Upper at 0 with the connected
// anchor 0.5 down.
const char* const k_Limb = R"({
  "name": "Limb",
  "children": [
    {"name": "Upper", "tag": "BodyPart", "components": [
      {"type": "Rigidbody", "Mass": 2, "Drag": 1.5, "Constraints": "FreezePositionX"},
      {"type": "SphereCollider", "Radius": 0.3, "Friction": 0.2}
    ]},
    {"name": "Lower", "transform": {"position": [0, -1, 0]}, "components": [
      {"type": "Rigidbody", "Constraints": 49, "UseGravity": false},
      {"type": "CapsuleCollider", "Radius": 0.2, "Height": 1, "Direction": 2},
      {"type": "CharacterJoint", "ConnectedBody": "Upper", "AutoConfigureConnectedAnchor": false,
       "Anchor": [0, 0.5, 0], "ConnectedAnchor": [0, -0.5, 0], "Spring": 30, "Swing1Limit": 100}
    ]},
    {"name": "Zone", "components": [
      {"type": "BoxCollider", "IsTrigger": true, "Size": [2, 1, 2], "Center": [0, 3, 0], "enabled": false}
    ]}
  ]
})";

// Follows one template through parsing, instantiation, a physics step and writing, checking the
// components, then the world's counts, then the JSON.
TEST(PhysicsTemplate, AuthoredFieldsBuildBodiesJointsAndTriggers)
{
    engine::ComponentRegistry registry;
    // The types are registered before the text is parsed, because the template refers to
    // components by their type names.
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiToolkitComponents(registry);
    test::TestEngine t;
    engine::TemplateLibrary library(registry);
    // Without gravity the limb stays in its authored pose during the step, so the anchors can be
    // compared against it.
    engine::PhysicsWorld& world = t.Physics(engine::PhysicsSettings{glm::vec3(0.0f)});

    engine::GameObject& limb = engine::Instantiate(*library.ParseText(k_Limb, "limb.json"));
    // The step lets the world take in the bodies and bind the joint; the counts below rely on it.
    t.Steps(1);
    auto* upper = limb.FindChild("Upper")->GetComponent<engine::Rigidbody>();
    auto* lower = limb.FindChild("Lower")->GetComponent<engine::Rigidbody>();
    auto* joint = limb.FindChild("Lower")->GetComponent<engine::CharacterJoint>();
    // Stops the test if a component is missing, since the lines below dereference all three
    // pointers.
    ASSERT_TRUE(upper && lower && joint);
    EXPECT_EQ(upper->Mass(), 2.0f);
    EXPECT_EQ(upper->Drag(), 1.5f);
    EXPECT_EQ(upper->Constraints(), engine::RigidbodyConstraints::FreezePositionX);
    // The same three flags the template gives as the number 49.
    EXPECT_EQ(lower->Constraints(), engine::RigidbodyConstraints::FreezePositionX |
                                        engine::RigidbodyConstraints::FreezeRotationY |
                                        engine::RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(joint->ConnectedBody().Get(), upper);
    // The template asks for 100.
    EXPECT_EQ(joint->Swing1Limit(), 87.0f) << "clamped on reading";
    EXPECT_EQ(world.BodyCount(), 2u);
    EXPECT_EQ(world.BoundJointCount(), 1u);
    // The sphere on Upper and the capsule on Lower.
    EXPECT_EQ(world.ColliderCount(), 2u) << "the disabled zone is not in the world";
    EXPECT_NEAR(glm::length(joint->WorldAnchor() - joint->WorldConnectedAnchor()), 0.0f, 1e-4f);

    engine::Json out;
    library.Write(limb, out);
    // Children and components are looked up by index, so writing must keep the authored order.
    const engine::Json& upperBody = out["children"][0]["components"][0];
    EXPECT_EQ(upperBody["type"], "Rigidbody");
    EXPECT_EQ(upperBody["Constraints"], "FreezePositionX");
    // The JSON library compares numbers by value, so the authored integer 2 equals 2.0.
    EXPECT_EQ(upperBody["Mass"], 2.0f);
    const engine::Json& jointJson = out["children"][1]["components"][2];
    EXPECT_EQ(jointJson["type"], "CharacterJoint");
    // The resolved pointer is turned back into the name of the object it points to.
    EXPECT_EQ(jointJson["ConnectedBody"], "Upper");
    EXPECT_EQ(jointJson["Spring"], 30.0f);
    const engine::Json& zone = out["children"][2]["components"][0];
    EXPECT_EQ(zone["IsTrigger"], true);
    // The zone is absent from the world but must still be written, with its disabled state.
    EXPECT_EQ(zone["enabled"], false);
    EXPECT_EQ(zone["Size"], engine::Json::parse("[2.0, 1.0, 2.0]"));
}

} // namespace
