#pragma once
// A polyline (the trajectory line) with a width and a colour ramp from its first point, the ramp's
// start, to its last.
//
// Positions are stored as given: world positions when `UseWorldSpace`, otherwise local to the
// object. The list is reallocated only when the point count changes.

#include "engine/render/StripRenderer.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine
{

class LineRenderer : public StripRenderer
{
  public:
    /// As wide at the last point as at the first.
    LineRenderer() : StripRenderer(1.0f) {}

    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    std::size_t PositionCount() const { return m_Positions.size(); }
    /// Resizes the point list; new points are at the origin.
    void SetPositionCount(std::size_t i_Count) { m_Positions.resize(i_Count, glm::vec3(0.0f)); }
    /// Sets point `i_Index`; an index past the end is ignored.
    void SetPosition(std::size_t i_Index, const glm::vec3& i_Position)
    {
        if (i_Index < m_Positions.size()) m_Positions[i_Index] = i_Position;
    }
    /// Point `i_Index`, or the origin past the end.
    glm::vec3 GetPosition(std::size_t i_Index) const
    {
        return i_Index < m_Positions.size() ? m_Positions[i_Index] : glm::vec3(0.0f);
    }
    /// Replaces every point (the count becomes the list's size).
    void SetPositions(const std::vector<glm::vec3>& i_Positions) { m_Positions = i_Positions; }
    const std::vector<glm::vec3>& Positions() const { return m_Positions; }

    /// The same width in world units at every point.
    void SetWidth(float i_Width)
    {
        SetStartWidth(i_Width);
        SetEndWidth(i_Width);
    }

    /// True: positions are world positions; false: local to the object's transform.
    bool UseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool i_World) { m_UseWorldSpace = i_World; }
    /// Join the last point back to the first.
    bool Loop() const { return m_Loop; }
    void SetLoop(bool i_Loop) { m_Loop = i_Loop; }

  private:
    std::vector<glm::vec3> m_Positions;
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
};

} // namespace engine
