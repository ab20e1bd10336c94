#pragma once
// Position, rotation and scale of a game object relative to its parent.
//
// Local values are stored; the world matrix and rotation are derived through the parent chain and
// cached until a local value of this transform or of an ancestor changes, or the parent does (dirty
// flags: a change marks the transform and its descendants; a read recomputes only what is marked).
// Physics and rendering read world poses many times per frame for every object, and most objects
// do not move between those reads.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{

class GameObject;

/// The pose of one game object. Owned by its game object; never created on its own.
class Transform
{
  public:
    explicit Transform(GameObject& i_Owner) : m_Owner(&i_Owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_Owner; }
    /// The parent's transform, or nullptr at the scene root.
    Transform* Parent() const;

    // -- local pose (relative to the parent) -------------------------------------------------------
    glm::vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& i_Position)
    {
        m_LocalPosition = i_Position;
        MarkDirty();
    }
    glm::quat LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& i_Rotation)
    {
        m_LocalRotation = glm::normalize(i_Rotation);
        MarkDirty();
    }
    /// Local rotation as Euler angles in degrees (X, Y, Z applied in Z, X, Y order like most engines).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& i_Degrees);
    glm::vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& i_Scale)
    {
        m_LocalScale = i_Scale;
        MarkDirty();
    }

    // -- world pose --------------------------------------------------------------------------------
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& i_World);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& i_World);
    glm::vec3 EulerAngles() const;
    /// The world scale as the product of the chain's scales (exact without rotated non-uniform scale).
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& i_Position, const glm::quat& i_Rotation);

    /// Local-to-world matrix of this transform.
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& i_Local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& i_World) const;
    glm::vec3 TransformDirection(const glm::vec3& i_Local) const { return Rotation() * i_Local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& i_World) const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    /// Rotates by Euler degrees around the object's own axes (local space).
    void RotateLocal(const glm::vec3& i_Degrees);

    /// Called by the game object when its parent changes: the cached world pose is stale.
    void ParentChanged() { MarkDirty(); }

  private:
    /// Marks this transform and its descendants for recomputation. A dirty transform's descendants
    /// are always dirty too (a read recomputes the ancestors first), so the walk stops there.
    void MarkDirty()
    {
        if (!m_WorldDirty) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    /// Recomputes the cached world matrix and rotation when marked.
    void Refresh() const;

    GameObject* m_Owner;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    // The cache: valid while !m_WorldDirty.
    mutable glm::mat4 m_World{1.0f};
    mutable glm::quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_WorldDirty = true;
};

/// Euler degrees to a quaternion, Z then X then Y (the usual game-engine convention).
glm::quat EulerToQuat(const glm::vec3& i_Degrees);
/// The inverse of EulerToQuat, in degrees within [0, 360).
glm::vec3 QuatToEuler(const glm::quat& i_Rotation);

} // namespace engine
