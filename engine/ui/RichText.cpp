/*
 * Strips tags for plain display text and manages the font material, which stays shared until
 * FontMaterial is called and is then replaced by a private copy. The outline getters only read, so
 * they never trigger that copy.
 */
#include "engine/ui/RichText.h"

namespace engine
{

std::string RichText::VisibleText() const
{
    const std::string& text = GetText();
    if (!m_RichText) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '<')
        {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos)
            {
                // The loop's increment then steps past the '>', so "a<b>c" yields "ac". Tag names
                // are not checked: "1 < 2 > 0" loses everything between the brackets too.
                i = close;
                continue;
            }
        }
        out.push_back(text[i]); // a '<' with no '>' after it is an ordinary character
    }
    return out;
}

const MaterialPtr& RichText::FontMaterial()
{
    if (!m_OwnFontMaterial)
    {
        m_FontMaterial = m_FontMaterial ? Material::InstanceOf(*m_FontMaterial)
                                        : Material::Create("Font Material", "UI/Text");
        if (!m_FontMaterial->HasProperty(k_OutlineColor))
            m_FontMaterial->SetColor(k_OutlineColor, colors::Black);
        m_OwnFontMaterial = true;
    }
    return m_FontMaterial;
}

void RichText::SetSharedFontMaterial(MaterialPtr i_Material)
{
    m_FontMaterial = std::move(i_Material);
    // Makes the next FontMaterial call copy again, so edits don't reach other users of this
    // material.
    m_OwnFontMaterial = false;
}

Color RichText::OutlineColor() const
{
    const bool has = m_FontMaterial && m_FontMaterial->HasProperty(k_OutlineColor);
    return has ? m_FontMaterial->GetColor(k_OutlineColor) : colors::Black;
}

float RichText::OutlineWidth() const
{
    return m_FontMaterial ? m_FontMaterial->GetFloat(k_OutlineWidth) : 0.0f;
}

} // namespace engine
