#pragma once
// A light source for the window backend: the arena uses one directional light.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <cstdint>

namespace engine
{

class Light : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    enum class eType : std::uint8_t
    {
        Directional = 0, ///< along the object's forward axis, from infinitely far
        Point = 1,       ///< from the object's position, out to Range
        Spot = 2,        ///< a cone of SpotAngle along the forward axis, out to Range
    };


    eType Type() const { return m_Type; }
    void SetType(eType i_Type) { m_Type = i_Type; }
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& i_Color) { m_Color = i_Color; }
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float i_Intensity) { m_Intensity = i_Intensity; }
    /// World units (point and spot lights).
    float Range() const { return m_Range; }
    void SetRange(float i_Range) { m_Range = i_Range; }
    /// Full cone angle in degrees (spot lights).
    float SpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float i_Degrees) { m_SpotAngle = i_Degrees; }
    bool Shadows() const { return m_Shadows; }
    void SetShadows(bool i_Shadows) { m_Shadows = i_Shadows; }

  private:
    eType m_Type = eType::Directional;
    Color m_Color = colors::White;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    bool m_Shadows = true;
};

} // namespace engine
