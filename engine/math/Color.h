#pragma once
// Colours: linear RGBA in [0, 1] as a glm::vec4, so colours add, scale and multiply component-wise
// with the ordinary vector operators (a tint is `colour * multiplier`). The build names vector
// components x, y, z, w only: for a colour they are red, green, blue and alpha.

#include <glm/glm.hpp>

namespace engine
{

/// RGBA, each channel nominally in [0, 1]; alpha 1 is opaque.
using Color = glm::vec4;

namespace colors
{
inline const Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline const Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline const Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
inline const Color Red{1.0f, 0.0f, 0.0f, 1.0f};
inline const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
inline const Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline const Color Yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline const Color Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline const Color Magenta{1.0f, 0.0f, 1.0f, 1.0f};
} // namespace colors

/// The same colour with another alpha.
inline Color WithAlpha(const Color& i_Color, float i_Alpha)
{
    return {i_Color.x, i_Color.y, i_Color.z, i_Alpha};
}

/// Linear interpolation of every channel; `i_T` is clamped to [0, 1].
inline Color LerpColor(const Color& i_A, const Color& i_B, float i_T)
{
    return glm::mix(i_A, i_B, glm::clamp(i_T, 0.0f, 1.0f));
}

/// A colour from 8-bit channels (0..255), as colour pickers give them.
inline Color Color32(int i_R, int i_G, int i_B, int i_A = 255)
{
    return Color(static_cast<float>(i_R), static_cast<float>(i_G), static_cast<float>(i_B),
                 static_cast<float>(i_A)) /
           255.0f;
}

/// WCAG relative luminance of a colour's RGB read as sRGB channel values (alpha ignored): each channel
/// c becomes c / 12.92 at or below 0.04045, else ((c + 0.055) / 1.055)^2.4, then
/// L = 0.2126 R + 0.7152 G + 0.0722 B, from 0 (black) to 1 (white).
inline float RelativeLuminance(const Color& i_Color)
{
    const auto channel = [](float c) {
        c = glm::clamp(c, 0.0f, 1.0f);
        return c <= 0.04045f ? c / 12.92f : glm::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(i_Color.x) + 0.7152f * channel(i_Color.y) + 0.0722f * channel(i_Color.z);
}

/// WCAG contrast ratio of two colours, (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for
/// black on white. 3 is the floor for large text and for shapes that must stand out.
inline float ContrastRatio(const Color& i_A, const Color& i_B)
{
    const float a = RelativeLuminance(i_A), b = RelativeLuminance(i_B);
    return (glm::max(a, b) + 0.05f) / (glm::min(a, b) + 0.05f);
}

/// `i_Over` laid over an opaque `i_Under` by its alpha.
inline Color Over(const Color& i_Over, const Color& i_Under)
{
    return Color(glm::mix(glm::vec3(i_Under), glm::vec3(i_Over), glm::clamp(i_Over.w, 0.0f, 1.0f)), 1.0f);
}

} // namespace engine
