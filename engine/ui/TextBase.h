#pragma once
// What the two text label kinds share: the string, its size, alignment and font. The labels
// themselves are Text (plain) and RichText (markup kept verbatim, outline in its font material); game
// code chooses the kind per label, and GetComponent<Text> never finds a RichText.
//
// Auto-size: a label with AutoSize on is drawn at the largest size between MinFontSize and FontSize
// at which its text fits its rectangle without wrapping (one line per '\n'), so a long translation
// or a big number shrinks instead of running into its neighbours. Renderers measure the real glyphs;
// without one (tests, headless layout checks) EstimateTextSize stands in, sized from the widest
// glyphs of the default bold face, so a label that fits the estimate fits on screen.

#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>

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

    /// Shrink to fit (see the header). Off by default.
    bool AutoSize() const { return m_AutoSize; }
    void SetAutoSize(bool i_AutoSize) { m_AutoSize = i_AutoSize; }
    /// The smallest size auto-size goes down to, canvas units (at least 1).
    float MinFontSize() const { return m_MinFontSize; }
    void SetMinFontSize(float i_Size) { m_MinFontSize = i_Size < 1.0f ? 1.0f : i_Size; }

    /// The characters a reader sees (markup removed for rich text).
    virtual std::string VisibleString() const { return m_Text; }
    /// The size the label is laid out at in its own rectangle by the estimate: FontSize, or with
    /// AutoSize the largest size in [MinFontSize, FontSize] at which EstimateTextSize fits.
    float FittedFontSize(const glm::vec2& i_Box) const;

  protected:
    TextBase() = default;

  private:
    std::string m_Text;
    float m_FontSize = 14.0f;
    eTextAnchor m_Alignment = eTextAnchor::UpperLeft;
    std::string m_Font;
    bool m_AutoSize = false;
    float m_MinFontSize = 10.0f;
};

/// Width and height in the label's units of `i_Text` at font size `i_Size`, drawn without wrapping:
/// the widest line and the lines' total height. An upper bound for the default font.
glm::vec2 EstimateTextSize(std::string_view i_Text, float i_Size);

} // namespace engine
