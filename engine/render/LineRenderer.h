#pragma once
// A polyline with a width and a colour ramp from its first point to its last (the trajectory line).
//
// Positions are stored as given: world positions when `UseWorldSpace`, otherwise local to the
// object. The list is reallocated only when the point count changes.

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine
{

class LineRenderer : public Renderer
{
  public:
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

    /// Width in world units at the first and at the last point; linear in between.
    float StartWidth() const { return m_StartWidth; }
    void SetStartWidth(float i_Width) { m_StartWidth = i_Width; }
    float EndWidth() const { return m_EndWidth; }
    void SetEndWidth(float i_Width) { m_EndWidth = i_Width; }
    void SetWidth(float i_Width) { m_StartWidth = m_EndWidth = i_Width; }
    const Color& StartColor() const { return m_StartColor; }
    void SetStartColor(const Color& i_Color) { m_StartColor = i_Color; }
    const Color& EndColor() const { return m_EndColor; }
    void SetEndColor(const Color& i_Color) { m_EndColor = i_Color; }
    /// Width and colour at `i_T` in [0, 1] along the line (0 = first point).
    float WidthAt(float i_T) const { return glm::mix(m_StartWidth, m_EndWidth, glm::clamp(i_T, 0.0f, 1.0f)); }
    Color ColorAt(float i_T) const { return LerpColor(m_StartColor, m_EndColor, i_T); }

    /// True: positions are world positions; false: local to the object's transform.
    bool UseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool i_World) { m_UseWorldSpace = i_World; }
    /// Join the last point back to the first.
    bool Loop() const { return m_Loop; }
    void SetLoop(bool i_Loop) { m_Loop = i_Loop; }

  private:
    std::vector<glm::vec3> m_Positions;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    Color m_StartColor = colors::White;
    Color m_EndColor = colors::White;
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
};

} // namespace engine
