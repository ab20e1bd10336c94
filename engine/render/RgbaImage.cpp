#include "engine/render/RgbaImage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine
{

// ---------------------------------------------------------------------------------------------
// Pixels
// ---------------------------------------------------------------------------------------------

Rgba8 RgbaImage::At(int i_X, int i_Row) const
{
    if (i_X < 0 || i_Row < 0 || i_X >= width || i_Row >= height) return {};
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(i_Row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i_X)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::Set(int i_X, int i_Row, Rgba8 i_Pixel)
{
    if (i_X < 0 || i_Row < 0 || i_X >= width || i_Row >= height) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(i_Row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i_X)) * 4];
    p[0] = i_Pixel.r;
    p[1] = i_Pixel.g;
    p[2] = i_Pixel.b;
    p[3] = i_Pixel.a;
}

// ---------------------------------------------------------------------------------------------
// Procedural sprites
// ---------------------------------------------------------------------------------------------

eProceduralSprite ProceduralSpriteFromPath(std::string_view i_Path)
{
    const std::size_t slash = i_Path.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? i_Path : i_Path.substr(slash + 1));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto has = [&](const char* i_Word) { return name.find(i_Word) != std::string::npos; };
    if (has("ring")) return eProceduralSprite::Ring;
    if (has("soft") || has("glow") || has("particle")) return eProceduralSprite::Soft;
    if (has("circle") || has("disc") || has("dot") || has("coin")) return eProceduralSprite::Circle;
    return eProceduralSprite::Square;
}

RgbaImage BuildProceduralSprite(eProceduralSprite i_Sprite, int i_Size)
{
    i_Size = std::max(i_Size, 2);
    RgbaImage image(i_Size, i_Size);
    const float radius = 0.5f * static_cast<float>(i_Size);
    for (int row = 0; row < i_Size; ++row)
        for (int x = 0; x < i_Size; ++x)
        {
            // Distance of the pixel centre from the image centre, in pixels.
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(row) + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            float alpha = 1.0f;
            switch (i_Sprite)
            {
            case eProceduralSprite::Square: break;
            case eProceduralSprite::Circle: alpha = std::clamp(radius - d, 0.0f, 1.0f); break; // one-pixel edge
            case eProceduralSprite::Ring:
            {
                const float inner = radius * 0.75f;
                alpha = std::clamp(radius - d, 0.0f, 1.0f) * std::clamp(d - inner, 0.0f, 1.0f);
                break;
            }
            case eProceduralSprite::Soft:
            {
                const float t = std::clamp(1.0f - d / radius, 0.0f, 1.0f);
                alpha = t * t;
                break;
            }
            }
            image.Set(x, row, {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
        }
    return image;
}

} // namespace engine
