#include "engine/render/TrailRenderer.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"

namespace engine
{

namespace
{
// Enough for a trail of a few seconds sampled every frame at 60 frames per second.
constexpr std::size_t k_DefaultCapacity = 512;
} // namespace

TrailRenderer::TrailRenderer() : StripRenderer(0.0f), m_Ring(k_DefaultCapacity) {}

void TrailRenderer::SetCapacity(std::size_t i_Points)
{
    m_Ring.assign(i_Points > 0 ? i_Points : 1, Point{});
    Clear();
}

void TrailRenderer::Push(const Point& i_Point)
{
    if (m_Count == m_Ring.size())
    {
        m_Ring[m_Head] = i_Point; // the oldest slot takes the newest point
        m_Head = (m_Head + 1) % m_Ring.size();
        return;
    }
    m_Ring[(m_Head + m_Count) % m_Ring.size()] = i_Point;
    ++m_Count;
}

void TrailRenderer::Sample(double i_Now, const glm::vec3& i_Position)
{
    while (m_Count > 0 && i_Now - m_Ring[m_Head].time > static_cast<double>(m_Time))
    {
        m_Head = (m_Head + 1) % m_Ring.size();
        --m_Count;
    }
    if (!m_Emitting) return;
    if (m_Count > 0)
    {
        const glm::vec3 last = PointAt(m_Count - 1).position;
        if (glm::length(i_Position - last) < m_MinVertexDistance) return;
    }
    Push({i_Position, i_Now});
}

void TrailRenderer::OnEnable()
{
    // A trail re-enabled somewhere else must not draw a streak from where it was disabled.
    Clear();
}

void TrailRenderer::LateUpdate() { Sample(engine::Time().Time(), GetTransform().Position()); }

} // namespace engine
