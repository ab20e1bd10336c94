/*
 * Keeps a box's edge lengths non-negative, whether set by code or read through the reflector, and
 * describes the box to the physics backend.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/Reflector.h"
#include "engine/physics/PhysicsBackend.h"

#include <algorithm>

namespace engine
{

void BoxCollider::SetSize(const glm::vec3& i_Size)
{
    const glm::vec3 size = glm::max(i_Size, glm::vec3(0.0f));
    if (size == m_Size) return;
    m_Size = size;
    ShapeChanged();
}

void BoxCollider::DescribeShape(detail::ShapeDesc& o_Shape, const glm::vec3& i_Scale) const
{
    o_Shape.kind = detail::ShapeKind::Box;
    // Half extents: an edge of 2 under a scale of -3 gives 3.
    o_Shape.size = 0.5f * m_Size * glm::abs(i_Scale);
}

void BoxCollider::ReflectShape(Reflector& io_Reflector)
{
    io_Reflector.Field("Size", m_Size);
    if (io_Reflector.IsReading())
    {
        m_Size = glm::max(m_Size, glm::vec3(0.0f));
    }
}

} // namespace engine
