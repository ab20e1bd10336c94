#pragma once
// The rich text label. Markup tags ("<b>", "<color=#FF0000>", "<size=40>") stay in the string
// exactly as written; the backend interprets them when RichTextEnabled is set, and VisibleText() gives
// the characters a reader sees. The label draws an outline whose colour and width live in its font
// material ("_OutlineColor", "_OutlineWidth"), so an outline can be tinted like the label itself.

#include "engine/ui/TextBase.h"

#include <string>

namespace engine
{

class RichText : public TextBase
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    /// Interpret markup (true) or draw tags as plain characters.
    bool RichTextEnabled() const { return m_RichText; }
    void SetRichTextEnabled(bool i_Enabled) { m_RichText = i_Enabled; }

    /// The text without markup tags (everything between '<' and the next '>' when markup is on).
    std::string VisibleText() const;
    std::string VisibleString() const override { return m_RichText ? VisibleText() : GetText(); }

    /// This label's own font material, created on first use (a copy of the shared font material
    /// when one is set, else a fresh one), so outline changes stay on this label.
    const MaterialPtr& FontMaterial();
    /// Sets a shared font material; the next FontMaterial() call copies it.
    void SetSharedFontMaterial(MaterialPtr i_Material);
    const MaterialPtr& SharedFontMaterial() const { return m_FontMaterial; }

    /// Outline colour and width (font material properties); black and 0 when never set.
    Color OutlineColor() const;
    void SetOutlineColor(const Color& i_Color) { FontMaterial()->SetColor(k_OutlineColor, i_Color); }
    float OutlineWidth() const;
    void SetOutlineWidth(float i_Width) { FontMaterial()->SetFloat(k_OutlineWidth, i_Width); }

    static constexpr std::string_view k_OutlineColor = "_OutlineColor";
    static constexpr std::string_view k_OutlineWidth = "_OutlineWidth";

  private:
    MaterialPtr m_FontMaterial;
    bool m_OwnFontMaterial = false;
    bool m_RichText = true;
};

} // namespace engine
