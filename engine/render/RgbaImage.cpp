/*
 * Reads and writes single pixels, picks an icon from a file name, and draws that icon from
 * formulas. BuildProceduralSprite walks the pixels and asks IconAt for opacity and grey level at
 * each centre; IconAt combines distance functions, which Coverage turns into soft edges. The grey
 * goes equally into red, green and blue, leaving the hue to whatever tints the sprite. Since
 * shapes are defined in units of the half size, the same formulas serve any image size.
 */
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
    // Rows are stored one after another with four bytes per pixel: in an image 4 wide, column 1 of
    // row 2 starts at byte (2 * 4 + 1) * 4 = 36. Widening before multiplying keeps large images
    // from overflowing int.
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
    // Only the part after the last slash of either kind counts, so a folder called "buttons" does
    // not influence the choice.
    const std::size_t slash = i_Path.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? i_Path : i_Path.substr(slash + 1));
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto has = [&](const char* i_Word) { return name.find(i_Word) != std::string::npos; };
    // The order of these tests decides names with several words: "glow_ring.png" gives Ring and
    // "soft_button.png" gives Soft. Moving a line changes such results.
    if (has("cells")) return eProceduralSprite::Cells;
    if (has("ring")) return eProceduralSprite::Ring;
    if (has("soft") || has("glow") || has("shadow") || has("particle")) return eProceduralSprite::Soft;
    if (has("gear") || has("settings")) return eProceduralSprite::Gear;
    if (has("vibration")) return eProceduralSprite::Vibration;
    if (has("coin")) return eProceduralSprite::Coin;
    if (has("play") || has("video")) return eProceduralSprite::Play;
    if (has("knob") || has("handle")) return eProceduralSprite::Knob;
    if (has("close")) return eProceduralSprite::Close;
    if (has("round") || has("button") || has("panel")) return eProceduralSprite::Rounded;
    if (has("circle") || has("disc") || has("dot")) return eProceduralSprite::Circle;
    return eProceduralSprite::Square;
}

namespace
{

// Each shape is a signed distance in units of the half size (centre 0, edge of the image 1; negative
// inside), so one pixel of antialiasing is `pixel` in those units whatever the size.
float Coverage(float i_Distance, float i_Pixel) { return std::clamp(0.5f - i_Distance / i_Pixel, 0.0f, 1.0f); }

// Signed distance to a box with rounded corners: the box is shrunk by the radius, measured, and
// grown again. With half sizes 1 and radius 0.35, the centre gives -1, the middle of an edge 0,
// and the corner (1, 1) about 0.145, just outside.
float RoundedBox(float i_X, float i_Y, float i_HalfW, float i_HalfH, float i_Radius)
{
    const float qx = std::abs(i_X) - i_HalfW + i_Radius;
    const float qy = std::abs(i_Y) - i_HalfH + i_Radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - i_Radius;
}

// Distance to the line from A to B, never negative; callers subtract half a stroke width to give
// it thickness. The ends must differ, as the squared length is the divisor.
float Segment(float i_X, float i_Y, float i_Ax, float i_Ay, float i_Bx, float i_By)
{
    const float px = i_X - i_Ax, py = i_Y - i_Ay, bx = i_Bx - i_Ax, by = i_By - i_Ay;
    // Position of the nearest point along the line, 0 at A and 1 at B; the clamp makes the ends
    // round.
    const float t = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return std::hypot(px - bx * t, py - by * t);
}

struct Shade
{
    float alpha = 0.0f;
    float light = 1.0f; ///< grey level multiplied into the tint
};

// (x, y) run from -1 to 1, y up.
Shade IconAt(eProceduralSprite i_Sprite, float i_X, float i_Y, float i_Pixel)
{
    const float d = std::hypot(i_X, i_Y);
    switch (i_Sprite)
    {
    case eProceduralSprite::Square: return {1.0f};
    case eProceduralSprite::Circle: return {Coverage(d - 1.0f, i_Pixel)};
    // The second factor cuts the hole: its distance is negative where d exceeds 0.75.
    case eProceduralSprite::Ring: return {Coverage(d - 1.0f, i_Pixel) * Coverage(0.75f - d, i_Pixel)};
    case eProceduralSprite::Soft:
    {
        // Squaring makes the fade steeper near the centre: halfway out the alpha is 0.25.
        const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
        return {t * t};
    }
    case eProceduralSprite::Rounded: return {Coverage(RoundedBox(i_X, i_Y, 1.0f, 1.0f, 0.35f), i_Pixel)};
    case eProceduralSprite::Gear:
    {
        // Teeth: the rim radius steps between two values with the angle, softened so edges stay smooth.
        const float angle = std::atan2(i_Y, i_X);
        // The cosine peaks eight times per turn; the factor 3 and the clamp flatten it into teeth
        // with short slopes. The rim is 0.94 at angle 0 and 0.72 at 22.5 degrees.
        const float tooth = std::clamp(std::cos(8.0f * angle) * 3.0f + 0.5f, 0.0f, 1.0f);
        const float rim = 0.72f + 0.22f * tooth;
        return {Coverage(d - rim, i_Pixel) * (1.0f - Coverage(d - 0.3f, i_Pixel))};
    }
    case eProceduralSprite::Vibration:
    {
        const float body = RoundedBox(i_X, i_Y, 0.34f, 0.62f, 0.12f);
        const float screen = RoundedBox(i_X, i_Y + 0.04f, 0.22f, 0.44f, 0.04f);
        float marks = 1e9f;
        for (float side : {-1.0f, 1.0f})
        {
            marks = std::min(marks, Segment(i_X, i_Y, side * 0.55f, -0.3f, side * 0.55f, 0.3f) - 0.06f);
            marks = std::min(marks, Segment(i_X, i_Y, side * 0.78f, -0.18f, side * 0.78f, 0.18f) - 0.06f);
        }
        // Body minus screen leaves only the phone's frame, thicker at the top because the screen
        // sits 0.04 lower.
        const float phone = Coverage(body, i_Pixel) * (1.0f - Coverage(screen, i_Pixel));
        return {std::max(phone, Coverage(marks, i_Pixel))};
    }
    case eProceduralSprite::Coin:
    {
        // The tint multiplies these greys, so the face sits below full light and the highlight at the
        // top-left is the tint itself; the rim and a stamped inner ring are darker still.
        const float alpha = Coverage(d - 1.0f, i_Pixel);
        float light = d > 0.8f ? 0.62f : 0.84f;
        // Later tests override earlier ones; the highlight must stay last because it overlaps the
        // stamped ring.
        if (std::abs(d - 0.6f) < 0.05f) light = 0.68f;
        if (std::hypot(i_X + 0.32f, i_Y - 0.32f) < 0.18f) light = 1.0f;
        return {alpha, light};
    }
    case eProceduralSprite::Play:
    {
        // A triangle pointing right, its corners at (-0.5, ±0.6) and (0.7, 0).
        const float e1 = -0.5f - i_X;
        const float e2 = (0.6f * (i_X - 0.7f) + 1.2f * std::abs(i_Y)) / std::hypot(0.6f, 1.2f);
        // The larger of two edge distances is the overlap of their half planes; the absolute y
        // mirrors the slanted edge.
        return {Coverage(std::max(e1, e2), i_Pixel)};
    }
    case eProceduralSprite::Knob:
    {
        const float alpha = Coverage(d - 1.0f, i_Pixel);
        const float lit = std::clamp(0.5f * (1.0f - std::hypot(i_X + 0.3f, i_Y - 0.3f)), 0.0f, 0.5f);
        // This can exceed 1 near the lit spot; BuildProceduralSprite clamps it.
        return {alpha, (d > 0.85f ? 0.7f : 0.8f) + lit};
    }
    case eProceduralSprite::Cells:
    {
        // Cell coordinates: 14 columns and 8 rows over the image, each cell's centre at 0, edges at 1.
        const float cx = (i_X + 1.0f) * 7.0f, cy = (i_Y + 1.0f) * 4.0f;
        const float fx = (cx - std::floor(cx)) * 2.0f - 1.0f, fy = (cy - std::floor(cy)) * 2.0f - 1.0f;
        const float pixelX = i_Pixel * 7.0f; // one pixel in cell units
        const float inside = Coverage(RoundedBox(fx, fy, 0.9f, 0.9f, 0.25f), pixelX);
        const float light = 0.7f + 0.3f * inside - 0.06f * std::max(0.0f, fy) * inside; // a faint bevel
        return {1.0f, light};
    }
    case eProceduralSprite::Close:
    {
        const float bar = std::min(Segment(i_X, i_Y, -0.55f, -0.55f, 0.55f, 0.55f), Segment(i_X, i_Y, -0.55f, 0.55f, 0.55f, -0.55f));
        return {Coverage(bar - 0.16f, i_Pixel)};
    }
    }
    // Reached only by a value outside the enumerators, which draws like Square.
    return {1.0f};
}

} // namespace

RgbaImage BuildProceduralSprite(eProceduralSprite i_Sprite, int i_Size)
{
    i_Size = std::max(i_Size, 2);
    RgbaImage image(i_Size, i_Size);
    const float half = 0.5f * static_cast<float>(i_Size);
    const float pixel = 1.0f / half;
    for (int row = 0; row < i_Size; ++row)
        for (int x = 0; x < i_Size; ++x)
        {
            // Samples pixel centres: at size 4 the columns fall at -0.75, -0.25, 0.25 and 0.75.
            // Row 0 gives v = 0.75, as v points up while rows run down.
            const float u = (static_cast<float>(x) + 0.5f - half) / half;
            const float v = (half - static_cast<float>(row) - 0.5f) / half;
            const Shade s = IconAt(i_Sprite, u, v, pixel);
            const std::uint8_t grey = static_cast<std::uint8_t>(std::lround(std::clamp(s.light, 0.0f, 1.0f) * 255.0f));
            image.Set(x, row, {grey, grey, grey, static_cast<std::uint8_t>(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f))});
        }
    return image;
}

} // namespace engine
