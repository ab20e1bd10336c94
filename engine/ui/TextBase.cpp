#include "engine/ui/TextBase.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// Advances of the default bold face (DejaVu Sans Bold) in ems, rounded up per class of character,
// and its line skip. Characters outside ASCII count as a full em.
float AdvanceOf(unsigned char i_C)
{
    if (i_C == ' ') return 0.35f;
    if (i_C == 'M' || i_C == 'W' || i_C == 'm' || i_C == 'w' || i_C == '%' || i_C == '@') return 1.1f;
    if (i_C >= 'A' && i_C <= 'Z') return 0.84f;
    if (i_C >= 'a' && i_C <= 'z') return 0.7f;
    if (i_C >= '0' && i_C <= '9') return 0.7f;
    if (i_C >= 0x80) return 1.0f;
    return 0.55f;
}
constexpr float k_LineSkip = 1.17f;

} // namespace

glm::vec2 EstimateTextSize(std::string_view i_Text, float i_Size)
{
    if (i_Text.empty()) return glm::vec2(0.0f);
    float widest = 0.0f, line = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < i_Text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(i_Text[i]);
        if (c == '\n')
        {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        if ((c & 0xC0) == 0x80) continue; // continuation bytes of one UTF-8 character
        line += AdvanceOf(c);
    }
    widest = std::max(widest, line);
    return glm::vec2(widest, static_cast<float>(lines) * k_LineSkip) * i_Size;
}

float TextBase::FittedFontSize(const glm::vec2& i_Box) const
{
    if (!m_AutoSize) return m_FontSize;
    const glm::vec2 natural = EstimateTextSize(VisibleString(), m_FontSize);
    float scale = 1.0f;
    if (natural.x > i_Box.x && natural.x > 0.0f) scale = std::min(scale, std::max(i_Box.x, 0.0f) / natural.x);
    if (natural.y > i_Box.y && natural.y > 0.0f) scale = std::min(scale, std::max(i_Box.y, 0.0f) / natural.y);
    return std::max(std::min(m_MinFontSize, m_FontSize), m_FontSize * scale);
}

} // namespace engine
