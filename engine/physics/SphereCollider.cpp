/*
 * Keeps a sphere's radius at zero or above and describes the sphere to physics at world scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/Reflector.h"
#include "engine/physics/PhysicsBackend.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void SphereCollider::SetRadius(float i_Radius)
{
    const float radius = std::max(i_Radius, 0.0f);
    if (radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

void SphereCollider::DescribeShape(detail::ShapeDesc& o_Shape, const glm::vec3& i_Scale) const
{
    const glm::vec3 s = glm::abs(i_Scale);
    o_Shape.kind = detail::ShapeKind::Sphere;
    // Radius 0.5 under scale (-2, 1, 3) gives 1.5 on each axis.
    o_Shape.size = glm::vec3(m_Radius * std::max({s.x, s.y, s.z}));
}

void SphereCollider::ReflectShape(Reflector& io_Reflector)
{
    io_Reflector.Field("Radius", m_Radius);
    // Reading writes the field directly, bypassing SetRadius, so the clamp is repeated.
    if (io_Reflector.IsReading())
    {
        m_Radius = std::max(m_Radius, 0.0f);
    }
}

} // namespace engine
