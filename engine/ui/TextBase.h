#pragma once
// What the two text label kinds share: the string, its size, alignment and font. The labels
// themselves are Text (plain) and RichText (markup kept verbatim, outline in its font material); game
// code chooses the kind per label, and GetComponent<Text> never finds a RichText.

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace engine
{

/// Where text sits in its rectangle.
enum class eTextAnchor : std::uint8_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class TextBase : public Graphic
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    /// The string as set, markup included.
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string i_Text) { m_Text = std::move(i_Text); }
    /// Font size in canvas units.
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float i_Size) { m_FontSize = i_Size; }
    eTextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(eTextAnchor i_Alignment) { m_Alignment = i_Alignment; }
    /// Asset path of the font; "" uses the backend's default font.
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string i_Path) { m_Font = std::move(i_Path); }

  protected:
    TextBase() = default;

  private:
    std::string m_Text;
    float m_FontSize = 14.0f;
    eTextAnchor m_Alignment = eTextAnchor::UpperLeft;
    std::string m_Font;
};

} // namespace engine
