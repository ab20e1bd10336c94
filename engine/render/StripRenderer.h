#pragma once
// The part the renderers drawn as a strip along a run of points share (the line and the trail): a
// width and a colour that ramp linearly from the strip's start to its end. Each renderer says which
// of its ends is the start.

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

namespace engine
{

class StripRenderer : public Renderer
{
  public:
    /// Width in world units at the start and at the end; linear in between.
    float StartWidth() const { return m_StartWidth; }
    void SetStartWidth(float i_Width) { m_StartWidth = i_Width; }
    float EndWidth() const { return m_EndWidth; }
    void SetEndWidth(float i_Width) { m_EndWidth = i_Width; }
    /// Colour at the start and at the end; linear in between, every channel.
    const Color& StartColor() const { return m_StartColor; }
    void SetStartColor(const Color& i_Color) { m_StartColor = i_Color; }
    const Color& EndColor() const { return m_EndColor; }
    void SetEndColor(const Color& i_Color) { m_EndColor = i_Color; }
    /// Width and colour at `i_T` along the strip (0 = start, 1 = end); `i_T` is clamped to [0, 1].
    float WidthAt(float i_T) const { return glm::mix(m_StartWidth, m_EndWidth, glm::clamp(i_T, 0.0f, 1.0f)); }
    Color ColorAt(float i_T) const { return LerpColor(m_StartColor, m_EndColor, i_T); }

  protected:
    /// A strip 1 world unit wide at its start and `i_EndWidth` at its end, white all along.
    explicit StripRenderer(float i_EndWidth) : m_EndWidth(i_EndWidth) {}

    /// Reads or writes the ramp's authored fields: StartWidth, EndWidth, StartColor, EndColor.
    void ReflectRamp(Reflector& io_Reflector);

  private:
    float m_StartWidth = 1.0f;
    float m_EndWidth;
    Color m_StartColor = colors::White;
    Color m_EndColor = colors::White;
};

} // namespace engine
