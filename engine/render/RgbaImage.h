#pragma once
// Images in memory: 8-bit RGBA pixels, the procedural sprites the backend draws when a sprite has
// no image file. Image files are read and written by the renderer's edge (engine/gles3/PngFile.h).
//
// Rows run from the top of the picture down, as image files store them; screen coordinates (origin
// bottom-left) are converted by PixelAtScreen.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine
{

struct Rgba8
{
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; ///< width * height * 4 bytes, rows top first

    RgbaImage() = default;
    RgbaImage(int i_Width, int i_Height) : width(i_Width), height(i_Height), pixels(static_cast<std::size_t>(i_Width * i_Height) * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    /// The pixel in column `i_X`, row `i_Row` from the top; transparent black outside the image.
    Rgba8 At(int i_X, int i_Row) const;
    void Set(int i_X, int i_Row, Rgba8 i_Pixel);
    /// The pixel at screen position (x, y) in pixels with the origin at the bottom-left corner.
    Rgba8 PixelAtScreen(int i_X, int i_Y) const { return At(i_X, height - 1 - i_Y); }
};

/// Procedural sprites by name, for sprite paths without an image file. They are drawn white (or in
/// shades of grey where an icon needs depth) so the element's colour tints them.
enum class eProceduralSprite : std::uint8_t
{
    Square = 0,    ///< opaque white
    Circle = 1,    ///< a white disc with an antialiased edge
    Ring = 2,      ///< a white ring a quarter of the radius thick
    Soft = 3,      ///< a white disc fading from the centre out (particles)
    Rounded = 4,   ///< a square with rounded corners (buttons, panels)
    Gear = 5,      ///< a cog wheel with eight teeth and a hole (settings)
    Vibration = 6, ///< a phone between two pairs of shake marks
    Coin = 7,      ///< a disc with a darker rim, a stamped inner ring and a highlight
    Play = 8,      ///< a triangle pointing right (watch a video)
    Knob = 9,      ///< a disc lit from the top-left with a shaded edge (joystick handle)
    Close = 10,    ///< a thick cross
    Cells = 11,    ///< floor tiles: 14 x 8 rounded cells (2-unit squares on a 28 x 16 arena) on darker grout
};
inline constexpr int k_ProceduralSpriteCount = 12;

/// The procedural sprite a path's file name suggests, by the first word it contains: "cells";
/// "ring"; "soft", "glow", "shadow" or "particle"; "gear" or "settings"; "vibration"; "coin"; "play" or "video";
/// "knob" or "handle"; "close"; "round", "button" or "panel"; "circle", "disc" or "dot"; anything
/// else the square.
eProceduralSprite ProceduralSpriteFromPath(std::string_view i_Path);
/// The sprite as a square image of `i_Size` pixels.
RgbaImage BuildProceduralSprite(eProceduralSprite i_Sprite, int i_Size = 64);

} // namespace engine
