#pragma once
// An outline drawn around the object's renderers (a character's silhouette). The component's
// enabled flag shows or hides it.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <cstdint>

namespace engine
{

class Outline : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    enum class eMode : std::uint8_t
    {
        OutlineAll = 0,     ///< the whole silhouette, through other objects too
        OutlineVisible = 1, ///< only where the object is visible
        OutlineHidden = 2,  ///< only where something hides the object
    };


    /// Width in screen pixels at the reference resolution.
    float Width() const { return m_Width; }
    void SetWidth(float i_Width) { m_Width = i_Width < 0.0f ? 0.0f : i_Width; }
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& i_Color) { m_Color = i_Color; }
    eMode Mode() const { return m_Mode; }
    void SetMode(eMode i_Mode) { m_Mode = i_Mode; }

  private:
    float m_Width = 2.0f;
    Color m_Color = colors::White;
    eMode m_Mode = eMode::OutlineAll;
};

} // namespace engine
