#include "engine/render/RgbaImage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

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

// ---------------------------------------------------------------------------------------------
// Checksums
// ---------------------------------------------------------------------------------------------

std::uint32_t Crc32(std::span<const std::uint8_t> i_Bytes, std::uint32_t i_Crc)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n)
        {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = i_Crc ^ 0xFFFFFFFFu;
    for (std::uint8_t b : i_Bytes) c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::span<const std::uint8_t> i_Bytes, std::uint32_t i_Adler)
{
    std::uint32_t a = i_Adler & 0xFFFFu;
    std::uint32_t b = i_Adler >> 16;
    for (std::uint8_t byte : i_Bytes)
    {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// ---------------------------------------------------------------------------------------------
// PNG
// ---------------------------------------------------------------------------------------------

namespace
{

constexpr std::array<std::uint8_t, 8> k_PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutBe32(std::vector<std::uint8_t>& io_Out, std::uint32_t i_Value)
{
    for (int shift = 24; shift >= 0; shift -= 8) io_Out.push_back(static_cast<std::uint8_t>(i_Value >> shift));
}

std::uint32_t GetBe32(const std::uint8_t* i_Bytes)
{
    return (std::uint32_t{i_Bytes[0]} << 24) | (std::uint32_t{i_Bytes[1]} << 16) | (std::uint32_t{i_Bytes[2]} << 8) |
           std::uint32_t{i_Bytes[3]};
}

void PutChunk(std::vector<std::uint8_t>& io_Out, const char (&i_Type)[5], std::span<const std::uint8_t> i_Data)
{
    PutBe32(io_Out, static_cast<std::uint32_t>(i_Data.size()));
    const std::size_t typeAt = io_Out.size();
    io_Out.insert(io_Out.end(), i_Type, i_Type + 4);
    io_Out.insert(io_Out.end(), i_Data.begin(), i_Data.end());
    PutBe32(io_Out, Crc32(std::span(io_Out).subspan(typeAt)));
}

RgbaImage Fail(std::string* o_Error, const char* i_Message)
{
    if (o_Error) *o_Error = i_Message;
    return {};
}

std::uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

} // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& i_Image)
{
    const auto width = static_cast<std::uint32_t>(std::max(i_Image.width, 0));
    const auto height = static_cast<std::uint32_t>(std::max(i_Image.height, 0));
    const std::size_t rowBytes = std::size_t{width} * 4;

    // The filtered scanlines: each row is filter type 0 (none) followed by its pixels.
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (std::uint32_t row = 0; row < height; ++row)
    {
        raw.push_back(0);
        const auto begin = i_Image.pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        raw.insert(raw.end(), begin, begin + static_cast<std::ptrdiff_t>(rowBytes));
    }

    // A zlib stream of stored deflate blocks (at most 65 535 bytes each).
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t at = 0;
    do
    {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    PutBe32(z, Adler32(raw));

    std::vector<std::uint8_t> png(k_PngSignature.begin(), k_PngSignature.end());
    std::vector<std::uint8_t> header;
    PutBe32(header, width);
    PutBe32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::filesystem::path& i_Path, const RgbaImage& i_Image, std::string* o_Error)
{
    const std::vector<std::uint8_t> bytes = EncodePng(i_Image);
    std::ofstream file(i_Path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
    {
        if (o_Error) *o_Error = "cannot write " + i_Path.string();
        return false;
    }
    return true;
}

RgbaImage DecodePng(std::span<const std::uint8_t> i_File, std::string* o_Error)
{
    if (i_File.size() < 8 || !std::equal(k_PngSignature.begin(), k_PngSignature.end(), i_File.begin()))
        return Fail(o_Error, "not a PNG file");
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> z;
    for (std::size_t at = 8; at + 12 <= i_File.size();)
    {
        const std::uint32_t length = GetBe32(&i_File[at]);
        if (at + 12 + length > i_File.size()) return Fail(o_Error, "truncated chunk");
        const std::string_view type(reinterpret_cast<const char*>(&i_File[at + 4]), 4);
        const std::uint8_t* data = &i_File[at + 8];
        if (type == "IHDR")
        {
            if (length != 13) return Fail(o_Error, "bad header");
            width = GetBe32(data);
            height = GetBe32(data + 4);
            if (data[8] != 8 || data[9] != 6 || data[12] != 0) return Fail(o_Error, "only 8-bit RGBA without interlace is read");
        }
        else if (type == "IDAT")
            z.insert(z.end(), data, data + length);
        else if (type == "IEND")
            break;
        at += 12 + length;
    }
    if (width == 0 || height == 0 || z.size() < 6) return Fail(o_Error, "no image data");

    std::vector<std::uint8_t> raw;
    std::size_t at = 2; // past the zlib header
    for (bool last = false; !last;)
    {
        if (at + 5 > z.size()) return Fail(o_Error, "truncated image data");
        const std::uint8_t head = z[at];
        if ((head >> 1) != 0) return Fail(o_Error, "compressed image data is not read (stored blocks only)");
        last = (head & 1) != 0;
        const std::size_t n = z[at + 1] | (std::size_t{z[at + 2]} << 8);
        at += 5;
        if (at + n > z.size()) return Fail(o_Error, "truncated image data");
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(at), z.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }

    const std::size_t rowBytes = std::size_t{width} * 4;
    if (raw.size() != (rowBytes + 1) * height) return Fail(o_Error, "image data does not match the size");
    RgbaImage image(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t row = 0; row < height; ++row)
    {
        const std::uint8_t filter = raw[row * (rowBytes + 1)];
        const std::uint8_t* in = &raw[row * (rowBytes + 1) + 1];
        std::uint8_t* out = &image.pixels[row * rowBytes];
        const std::uint8_t* up = row > 0 ? out - rowBytes : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i)
        {
            const int a = i >= 4 ? out[i - 4] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= 4 ? up[i - 4] : 0;
            int predicted = 0;
            switch (filter)
            {
            case 0: break;
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = Paeth(a, b, c); break;
            default: return Fail(o_Error, "unknown row filter");
            }
            out[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
    }
    return image;
}

RgbaImage ReadPng(const std::filesystem::path& i_Path, std::string* o_Error)
{
    std::ifstream file(i_Path, std::ios::binary);
    if (!file) return Fail(o_Error, "cannot open the file");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, o_Error);
}

} // namespace engine
