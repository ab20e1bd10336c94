/*
 * Turns a radius, a tip-to-tip height and an axis index into the scaled capsule the physics
 * backend is given. Setters clamp, drop unchanged values and call ShapeChanged(), while
 * DescribeShape() derives the scaled size afresh on each call.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/Reflector.h"
#include "engine/physics/PhysicsBackend.h"

#include <algorithm>

namespace engine
{

void CapsuleCollider::SetRadius(float i_Radius)
{
    const float radius = std::max(i_Radius, 0.0f);
    if (radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float i_Height)
{
    const float height = std::max(i_Height, 0.0f);
    if (height == m_Height) return;
    m_Height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int i_Axis)
{
    const int axis = std::clamp(i_Axis, 0, 2);
    if (axis == m_Direction) return;
    m_Direction = axis;
    ShapeChanged();
}

void CapsuleCollider::DescribeShape(detail::ShapeDesc& o_Shape, const glm::vec3& i_Scale) const
{
    // Absolute values, so a mirrored object (negative scale) still yields positive sizes.
    const glm::vec3 s = glm::abs(i_Scale);
    const int a = m_Direction;
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float radius = m_Radius * across;
    // Raising the height to the diameter keeps the half-length below from going negative; a
    // shorter capsule becomes a sphere.
    const float height = std::max(m_Height * s[a], 2.0f * radius);
    o_Shape.kind = detail::ShapeKind::Capsule;
    o_Shape.axis = a;
    // Size holds the radius, then half the straight part without caps. Radius 0.5, height 2, axis
    // Y and scale (1, 3, 2) give radius 1, height 6 and half-length 2.
    o_Shape.size = glm::vec3(radius, 0.5f * height - radius, 0.0f);
}

void CapsuleCollider::ReflectShape(Reflector& io_Reflector)
{
    io_Reflector.Field("Radius", m_Radius);
    io_Reflector.Field("Height", m_Height);
    io_Reflector.Field("Direction", m_Direction);
    if (io_Reflector.IsReading())
    {
        // Field() writes past the setters, so their clamps are repeated; DescribeShape() indexes
        // the scale by m_Direction.
        m_Radius = std::max(m_Radius, 0.0f);
        m_Height = std::max(m_Height, 0.0f);
        m_Direction = std::clamp(m_Direction, 0, 2);
    }
}

} // namespace engine
