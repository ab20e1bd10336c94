#pragma once
// Images: a sprite drawn into the element's rectangle, whole or partly filled (progress bars, the
// revive countdown's radial ring).

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace engine
{

class Image : public Graphic
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    enum class eType : std::uint8_t
    {
        Simple = 0, ///< the sprite stretched over the rectangle
        Sliced = 1, ///< nine-slice: corners kept, edges and centre stretched
        Tiled = 2,  ///< the sprite repeated
        Filled = 3, ///< only the FillAmount part, grown by FillMethod from FillOrigin
    };
    enum class eFillMethod : std::uint8_t
    {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };
    /// Origins by fill method (values of FillOrigin).
    enum eOriginHorizontal : int { Left = 0, Right = 1 };
    enum eOriginVertical : int { Bottom = 0, Top = 1 };
    enum eOrigin360 : int { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    /// Asset path of the sprite; "" draws a plain rectangle of the colour.
    const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(std::string i_Path) { m_Sprite = std::move(i_Path); }

    eType Type() const { return m_Type; }
    void SetType(eType i_Type) { m_Type = i_Type; }
    eFillMethod FillMethod() const { return m_FillMethod; }
    void SetFillMethod(eFillMethod i_Method) { m_FillMethod = i_Method; }
    /// Where the fill starts; meaning by method (eOriginHorizontal, eOriginVertical, eOrigin360).
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int i_Origin) { m_FillOrigin = i_Origin; }
    /// Radial fills turn clockwise when true.
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool i_Clockwise) { m_FillClockwise = i_Clockwise; }
    /// Filled part in [0, 1]; values outside are clamped.
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float i_Amount)
    {
        m_FillAmount = i_Amount < 0.0f ? 0.0f : (i_Amount > 1.0f ? 1.0f : i_Amount);
    }
    /// Keep the sprite's aspect ratio inside the rectangle.
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool i_Preserve) { m_PreserveAspect = i_Preserve; }

  private:
    std::string m_Sprite;
    eType m_Type = eType::Simple;
    eFillMethod m_FillMethod = eFillMethod::Radial360;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    float m_FillAmount = 1.0f;
    bool m_PreserveAspect = false;
};

} // namespace engine
