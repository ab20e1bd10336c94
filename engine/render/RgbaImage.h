#pragma once
// Images in memory: 8-bit RGBA pixels, the procedural sprites the backend draws when a sprite has
// no image file, and PNG files written and read without a compression library.
//
// Rows run from the top of the picture down, as image files store them; screen coordinates (origin
// bottom-left) are converted by PixelAtScreen.
//
// PNG: EncodePng writes a valid PNG whose image data is deflate "stored" blocks (no compression), so
// files are larger than a compressor would make them (4 bytes a pixel plus 1 a row) but need no
// zlib. DecodePng reads such files back (tests check screenshots with it); it rejects compressed
// PNGs with a message rather than misreading them.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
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

/// Procedural sprites by name, for sprite paths without an image file.
enum class eProceduralSprite : std::uint8_t
{
    Square = 0, ///< opaque white
    Circle = 1, ///< a white disc with an antialiased edge
    Ring = 2,   ///< a white ring a quarter of the radius thick
    Soft = 3,   ///< a white disc fading from the centre out (particles)
};

/// The procedural sprite a path's file name suggests: names containing "ring" give a ring, "circle",
/// "disc", "dot" or "coin" a circle, "soft", "glow" or "particle" the soft disc, anything else the
/// square.
eProceduralSprite ProceduralSpriteFromPath(std::string_view i_Path);
/// The sprite as a square image of `i_Size` pixels.
RgbaImage BuildProceduralSprite(eProceduralSprite i_Sprite, int i_Size = 64);

/// The PNG file of `i_Image` (8-bit RGBA, stored deflate blocks).
std::vector<std::uint8_t> EncodePng(const RgbaImage& i_Image);
/// Writes the PNG; false with `o_Error` set when the file cannot be written.
bool WritePng(const std::filesystem::path& i_Path, const RgbaImage& i_Image, std::string* o_Error = nullptr);
/// Reads a PNG written by EncodePng (8-bit RGBA, stored blocks, no interlace); an empty image with
/// `o_Error` set for anything else.
RgbaImage DecodePng(std::span<const std::uint8_t> i_File, std::string* o_Error = nullptr);
RgbaImage ReadPng(const std::filesystem::path& i_Path, std::string* o_Error = nullptr);

/// CRC-32 (IEEE, as PNG chunks use) and Adler-32 (as zlib streams use) of a byte range.
std::uint32_t Crc32(std::span<const std::uint8_t> i_Bytes, std::uint32_t i_Crc = 0);
std::uint32_t Adler32(std::span<const std::uint8_t> i_Bytes, std::uint32_t i_Adler = 1);

} // namespace engine
