/*
 * Derives world poses from stored local ones on demand, and turns world-space writes back into
 * local values. A setter changes local values and marks the subtree; the next world read goes
 * through Refresh, which climbs to the nearest clean ancestor and rebuilds downward from there.
 * World setters read the parent's world pose first. Without a parent, position and rotation skip
 * the matrix, since local and world agree there.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace engine
{

Transform* Transform::Parent() const
{
    GameObject* parent = m_Owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::quat EulerToQuat(const glm::vec3& i_Degrees)
{
    const glm::vec3 r = glm::radians(i_Degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first on a vector, which gives Z, X, Y; QuatToEuler relies on this
    // exact order.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& i_Rotation)
{
    // Inverse of R = Ry * Rx * Rz; the X angle is the pitch and is recovered from m[2][1].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(i_Rotation));
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Near a vertical pitch Y and Z turn about the same axis, so only their combination is
        // recoverable: Z becomes 0 and Y takes it all. Angles (90, 50, 20) come back as (90, 30,
        // 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float degrees) {
        // fmod keeps the sign, so -90 gives -90 here and 270 after the shift.
        float d = std::fmod(degrees, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9999f) d = 0.0f;
        return d;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(m_LocalRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& i_Degrees)
{
    m_LocalRotation = EulerToQuat(i_Degrees);
    MarkDirty();
}

void Transform::MarkSubtreeDirty()
{
    m_WorldDirty = true;
    const GameObject& owner = *m_Owner;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        owner.Child(i).GetTransform().MarkDirty();
}

void Transform::Refresh() const
{
    if (!m_WorldDirty) return;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                            glm::scale(glm::mat4(1.0f), m_LocalScale);
    if (const Transform* parent = Parent())
    {
        // Ancestors come first because the parent's cached fields are read directly below.
        parent->Refresh();
        m_World = parent->m_World * local;
        m_WorldRotation = glm::normalize(parent->m_WorldRotation * m_LocalRotation);
    }
    else
    {
        m_World = local;
        m_WorldRotation = m_LocalRotation;
    }
    m_WorldDirty = false;
}

glm::mat4 Transform::LocalToWorldMatrix() const
{
    Refresh();
    return m_World;
}

glm::vec3 Transform::Position() const
{
    if (!Parent()) return m_LocalPosition;
    Refresh();
    return glm::vec3(m_World[3]);
}

void Transform::SetPosition(const glm::vec3& i_World)
{
    const Transform* parent = Parent();
    m_LocalPosition = parent ? parent->InverseTransformPoint(i_World) : i_World;
    MarkDirty();
}

glm::quat Transform::Rotation() const
{
    if (!Parent()) return m_LocalRotation;
    Refresh();
    return m_WorldRotation;
}

void Transform::SetRotation(const glm::quat& i_World)
{
    const Transform* parent = Parent();
    // Takes the parent's rotation off: a world yaw of 90 under a parent yawed by 30 is stored as
    // 60.
    m_LocalRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * i_World : i_World);
    MarkDirty();
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

glm::vec3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::SetPositionAndRotation(const glm::vec3& i_Position, const glm::quat& i_Rotation)
{
    SetPosition(i_Position);
    SetRotation(i_Rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& i_Local) const
{
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(i_Local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& i_World) const
{
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(i_World, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& i_World) const
{
    // Uses the rotation alone, so scale does not change the vector's length.
    return glm::inverse(Rotation()) * i_World;
}

void Transform::RotateLocal(const glm::vec3& i_Degrees)
{
    // Multiplying on the right turns about the object's own axes; normalizing keeps repeated calls
    // from drifting.
    m_LocalRotation = glm::normalize(m_LocalRotation * EulerToQuat(i_Degrees));
    MarkDirty();
}

} // namespace engine
