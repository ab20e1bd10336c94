#pragma once
// A ten-part soft body (a small ragdoll in the Y–Z play plane) as data, and its assembly from
// engine components. Tests and benchmarks share it; the benchmark also builds the same layout
// directly in Bullet to compare.
//
// Parts are spheres, children of one root object; each part but the first hangs on its parent part
// by a CharacterJoint whose anchors sit midway between the two centres. Joints carry angular springs,
// so the body wobbles when struck and returns to the layout's shape.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <vector>

namespace test
{

struct SoftBodyPart
{
    const char* name;
    int parent;         ///< index of the part it hangs on, −1 for the first
    glm::vec3 position; ///< relative to the body's root, metres
    float radius;       ///< metres
    float mass;         ///< kilograms
};

struct SoftBodyLayout
{
    std::vector<SoftBodyPart> parts;
    float spring = 60.0f; ///< N·m/rad of every joint
    float damper = 1.5f;  ///< N·m·s/rad
    float twist = 35.0f;  ///< degrees either way
    float swing = 45.0f;  ///< degrees either way
    bool freezeX = true;  ///< keep every part in the Y–Z plane
};

/// Pelvis, belly, chest, head, two arms, two thighs, two shins.
inline const SoftBodyLayout& TenPartSoftBody()
{
    static const SoftBodyLayout s_Layout{{
        {"Pelvis", -1, {0.0f, 0.0f, 0.0f}, 0.22f, 1.5f},
        {"Belly", 0, {0.0f, 0.4f, 0.0f}, 0.22f, 1.2f},
        {"Chest", 1, {0.0f, 0.8f, 0.0f}, 0.26f, 1.5f},
        {"Head", 2, {0.0f, 1.25f, 0.0f}, 0.2f, 0.8f},
        {"Arm L", 2, {0.0f, 0.85f, 0.45f}, 0.12f, 0.4f},
        {"Arm R", 2, {0.0f, 0.85f, -0.45f}, 0.12f, 0.4f},
        {"Thigh L", 0, {0.0f, -0.4f, 0.14f}, 0.13f, 0.6f},
        {"Thigh R", 0, {0.0f, -0.4f, -0.14f}, 0.13f, 0.6f},
        {"Shin L", 6, {0.0f, -0.8f, 0.14f}, 0.11f, 0.5f},
        {"Shin R", 7, {0.0f, -0.8f, -0.14f}, 0.11f, 0.5f},
    }};
    return s_Layout;
}

/// `i_Parts` spheres in a vertical line downwards from the first, each hanging on the one above.
inline SoftBodyLayout ChainLayout(int i_Parts, float i_Spacing = 0.4f, float i_Radius = 0.15f)
{
    SoftBodyLayout layout;
    for (int i = 0; i < i_Parts; ++i)
        layout.parts.push_back(
            {"Link", i - 1, {0.0f, -i_Spacing * static_cast<float>(i), 0.0f}, i_Radius, 0.5f});
    layout.spring = 5.0f;
    layout.damper = 0.2f;
    layout.twist = 80.0f;
    layout.swing = 60.0f;
    return layout;
}

/// Height of the lowest point of the layout below its root, metres.
inline float SoftBodyFootDepth(const SoftBodyLayout& i_Layout = TenPartSoftBody())
{
    float lowest = 0.0f;
    for (const SoftBodyPart& p : i_Layout.parts)
        lowest = std::min(lowest, p.position.y - p.radius);
    return -lowest;
}

/// The joint of part `i` (i ≥ 1): anchor in the part, connected anchor in its parent, both midway.
inline void SoftBodyJointAnchors(const SoftBodyLayout& i_Layout, std::size_t i_Part, glm::vec3& o_Anchor,
                                 glm::vec3& o_ConnectedAnchor)
{
    const SoftBodyPart& part = i_Layout.parts[i_Part];
    const SoftBodyPart& parent = i_Layout.parts[static_cast<std::size_t>(part.parent)];
    const glm::vec3 middle = 0.5f * (part.position + parent.position);
    o_Anchor = middle - part.position;
    o_ConnectedAnchor = middle - parent.position;
}

/// A soft body assembled from components.
struct SoftBody
{
    engine::GameObject* root = nullptr;
    std::vector<engine::Rigidbody*> parts;
    std::vector<engine::CharacterJoint*> joints; ///< joints[i − 1] hangs part i
    std::vector<glm::vec3> anchors;              ///< authored, per joint
    std::vector<glm::vec3> connectedAnchors;
};

/// Sets every joint's anchors back to the authored values each physics step, as gameplay code does
/// so that scaling a character never drifts its joints.
class RepinJoints final : public engine::Component
{
  public:
    explicit RepinJoints(const SoftBody& i_Body) : m_Body(i_Body) {}
    void FixedUpdate() override
    {
        for (std::size_t i = 0; i < m_Body.joints.size(); ++i)
        {
            m_Body.joints[i]->SetConnectedAnchor(m_Body.connectedAnchors[i]);
            m_Body.joints[i]->SetAnchor(m_Body.anchors[i]);
        }
    }

  private:
    SoftBody m_Body;
};

/// Builds the layout at `i_Position` under `i_Parent` (nullptr: a scene root).
inline SoftBody SpawnSoftBody(engine::Scene& io_Scene, const glm::vec3& i_Position,
                              const SoftBodyLayout& i_Layout = TenPartSoftBody(),
                              engine::GameObject* i_Parent = nullptr)
{
    SoftBody body;
    body.root = &io_Scene.CreateObject("Soft Body", i_Parent);
    body.root->GetTransform().SetPosition(i_Position);
    for (const SoftBodyPart& p : i_Layout.parts)
    {
        engine::GameObject& part = io_Scene.CreateObject(p.name, body.root);
        part.GetTransform().SetLocalPosition(p.position);
        auto& rb = part.AddComponent<engine::Rigidbody>();
        rb.SetMass(p.mass);
        rb.SetAngularDrag(0.0f);
        if (i_Layout.freezeX)
            rb.SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                              engine::RigidbodyConstraints::FreezeRotationY |
                              engine::RigidbodyConstraints::FreezeRotationZ);
        part.AddComponent<engine::SphereCollider>().SetRadius(p.radius);
        body.parts.push_back(&rb);
    }
    for (std::size_t i = 1; i < i_Layout.parts.size(); ++i)
    {
        glm::vec3 anchor, connected;
        SoftBodyJointAnchors(i_Layout, i, anchor, connected);
        auto& joint = body.parts[i]->GetGameObject().AddComponent<engine::CharacterJoint>();
        joint.SetConnectedBody(body.parts[static_cast<std::size_t>(i_Layout.parts[i].parent)]);
        joint.SetAutoConfigureConnectedAnchor(false);
        joint.SetAnchor(anchor);
        joint.SetConnectedAnchor(connected);
        joint.SetTwistLimits(-i_Layout.twist, i_Layout.twist);
        joint.SetSwing1Limit(i_Layout.swing);
        joint.SetSwing2Limit(i_Layout.swing);
        joint.SetSpring(i_Layout.spring);
        joint.SetDamper(i_Layout.damper);
        body.joints.push_back(&joint);
        body.anchors.push_back(anchor);
        body.connectedAnchors.push_back(connected);
    }
    return body;
}

} // namespace test
