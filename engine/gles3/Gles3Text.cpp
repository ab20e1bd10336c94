// Text labels for the GLES 3 renderer: SDL2_ttf faces, glyph atlases and the layout of a label.
//
// Layout of a label, in its local units (canvas units for screen-space UI):
//   - the string is read as UTF-8; with rich text on, the tags <b>, <color=#RRGGBB[AA]> (or a colour
//     name), <size=N> and their closings change the run, and every other tag is hidden, as
//     RichText::VisibleText reads it;
//   - lines break at '\n' and, when a word would cross the rectangle's right edge, before that word
//     (a word wider than the rectangle keeps its line);
//   - the block is placed by the label's alignment: horizontally per line, vertically as a whole,
//     each line as tall as the font's line skip;
//   - a RichText with an outline width draws its glyphs first in the outline colour, shifted by
//     width * 0.15 * font size in eight directions, then in their own colour on top.
//   - a label with AutoSize shrinks all its glyphs by one factor until its widest line and its block
//     fit the rectangle, not below MinFontSize;
// Limits: no kerning, no right-to-left scripts, Sliced/Tiled behaviours are not modelled.
// Glyphs that do not fit their atlas are skipped (warned once per face).

#include "engine/assets/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/gles3/Gles3Internal.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextBase.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace engine::gles3
{
namespace
{

constexpr int k_MinFacePixels = 6;
constexpr int k_MaxFacePixels = 256;
constexpr float k_BucketStep = 1.06f;
constexpr int k_MaxStack = 8;

/// The raster size for a wanted pixel size: the nearest of a geometric series of buckets.
int BucketPixels(float i_Pixels)
{
    const float p = std::clamp(i_Pixels, static_cast<float>(k_MinFacePixels), static_cast<float>(k_MaxFacePixels));
    const float k = std::round(std::log(p / k_MinFacePixels) / std::log(k_BucketStep));
    return std::clamp(static_cast<int>(std::lround(k_MinFacePixels * std::pow(k_BucketStep, k))), k_MinFacePixels,
                      k_MaxFacePixels);
}

/// Decodes one UTF-8 code point at `io_At`, advancing past it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view i_Text, std::size_t& io_At)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(i_Text[i]); };
    const unsigned char c = byte(io_At);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || io_At + static_cast<std::size_t>(extra) >= i_Text.size())
    {
        ++io_At;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i)
    {
        const unsigned char n = byte(io_At + static_cast<std::size_t>(i));
        if ((n >> 6) != 0x2)
        {
            ++io_At;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    io_At += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool ParseHexColor(std::string_view i_Hex, Color& o_Color)
{
    if (i_Hex.size() != 6 && i_Hex.size() != 8) return false;
    int channels[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < i_Hex.size() / 2; ++i)
    {
        int v = 0;
        for (std::size_t k = 0; k < 2; ++k)
        {
            const char c = i_Hex[i * 2 + k];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            v = v * 16 + d;
        }
        channels[i] = v;
    }
    o_Color = Color32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool ParseColor(std::string_view i_Value, Color& o_Color)
{
    if (!i_Value.empty() && i_Value.front() == '"' && i_Value.back() == '"' && i_Value.size() >= 2)
        i_Value = i_Value.substr(1, i_Value.size() - 2);
    if (!i_Value.empty() && i_Value.front() == '#') return ParseHexColor(i_Value.substr(1), o_Color);
    struct Named
    {
        std::string_view name;
        Color color;
    };
    static const Named k_Names[] = {{"white", colors::White}, {"black", colors::Black}, {"red", colors::Red},
                                    {"green", colors::Green}, {"blue", colors::Blue},   {"yellow", colors::Yellow},
                                    {"orange", Color32(255, 165, 0)}, {"purple", Color32(160, 32, 240)}};
    for (const Named& n : k_Names)
        if (n.name == i_Value)
        {
            o_Color = n.color;
            return true;
        }
    return false;
}

} // namespace

struct TextSystem::Impl
{
    struct Glyph
    {
        bool known = false;   ///< looked up already (it may still have no pixels: a space)
        bool inAtlas = false; ///< has a bitmap in the atlas
        float advance = 0.0f; ///< face pixels
        int x = 0, y = 0, w = 0, h = 0; ///< atlas rectangle
        int left = 0;         ///< bitmap's left edge from the pen, face pixels
        int top = 0;          ///< bitmap's top edge above the baseline, face pixels
    };

    struct Face
    {
        int file = 0;
        int pixels = 0;
        bool bold = false;
        TTF_Font* font = nullptr;
        GLuint atlas = 0;
        int atlasSize = 0;
        int penX = 1, penY = 1, rowHeight = 0; // shelf packing state
        bool warnedFull = false;
        float ascent = 0.0f, lineSkip = 0.0f;
        std::array<Glyph, 128> ascii{};
        std::unordered_map<char32_t, Glyph> other;
    };

    /// One visible character of the label being laid out.
    struct Item
    {
        char32_t cp;
        Face* face;
        const Glyph* glyph;
        Color color;
        float scale;   ///< local units per face pixel
        float advance; ///< local units
    };
    struct Line
    {
        std::size_t begin, end; // items
        float width, ascent, height;
    };

    std::vector<std::string> files; // font files; 0 regular, 1 bold
    std::vector<std::unique_ptr<Face>> faces;
    std::size_t atlasCount = 0;
    bool ttfStarted = false;
    std::vector<Item> items;
    std::vector<Line> lines;

    int FileIndex(const std::string& i_Path)
    {
        if (i_Path.empty()) return 0;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i] == i_Path) return static_cast<int>(i);
        std::error_code ec;
        const std::filesystem::path resolved = ResolveAssetPath(i_Path);
        if (!std::filesystem::is_regular_file(resolved, ec))
        {
            Log::Warning("font " + i_Path + " not found; using the default font");
            files.push_back(i_Path); // remembered, so the warning is given once
            return static_cast<int>(files.size() - 1);
        }
        files.push_back(i_Path);
        return static_cast<int>(files.size() - 1);
    }

    Face* GetFace(int i_File, int i_Pixels, bool i_Bold)
    {
        // The default font's bold is its own file; any other font is emboldened by SDL2_ttf.
        if (i_File == 0 && i_Bold)
        {
            i_File = 1;
            i_Bold = false;
        }
        for (const auto& f : faces)
            if (f->file == i_File && f->pixels == i_Pixels && f->bold == i_Bold) return f.get();
        auto face = std::make_unique<Face>();
        face->file = i_File;
        face->pixels = i_Pixels;
        face->bold = i_Bold;
        std::string path = i_File < 2 ? files[static_cast<std::size_t>(i_File)] : ResolveAssetPath(files[static_cast<std::size_t>(i_File)]).string();
        face->font = TTF_OpenFont(path.c_str(), i_Pixels);
        if (!face->font && i_File >= 2) face->font = TTF_OpenFont(files[0].c_str(), i_Pixels);
        if (!face->font) return nullptr;
        if (i_Bold) TTF_SetFontStyle(face->font, TTF_STYLE_BOLD);
        TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
        face->ascent = static_cast<float>(TTF_FontAscent(face->font));
        face->lineSkip = static_cast<float>(TTF_FontLineSkip(face->font));
        // Room for a few hundred glyphs of this size; the smallest power of two that holds them.
        const int wanted = static_cast<int>(std::ceil(std::sqrt(200.0f) * static_cast<float>(i_Pixels) * 1.1f));
        face->atlasSize = 256;
        while (face->atlasSize < wanted && face->atlasSize < 2048) face->atlasSize *= 2;
        glGenTextures(1, &face->atlas);
        glBindTexture(GL_TEXTURE_2D, face->atlas);
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(face->atlasSize) * static_cast<std::size_t>(face->atlasSize), 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, face->atlasSize, face->atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        ++atlasCount;
        faces.push_back(std::move(face));
        return faces.back().get();
    }

    const Glyph& GetGlyph(Face& io_Face, char32_t i_Cp)
    {
        Glyph& g = i_Cp < 128 ? io_Face.ascii[i_Cp] : io_Face.other[i_Cp];
        if (g.known) return g;
        g.known = true;
        const auto cp = static_cast<Uint32>(i_Cp);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(io_Face.font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
        g.advance = static_cast<float>(advance);
        if (i_Cp == ' ' || i_Cp == '\t') return g;
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(io_Face.font, cp, SDL_Color{255, 255, 255, 255});
        if (!rendered) return g;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) return g;
        // Crop to the covered pixels so the atlas holds no empty margins.
        SDL_LockSurface(argb);
        const auto alphaAt = [&](int x, int y) {
            const auto* row = static_cast<const std::uint32_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * (argb->pitch / 4);
            return static_cast<std::uint8_t>(row[x] >> 24);
        };
        int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
                if (alphaAt(x, y))
                {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        if (x1 >= 0)
        {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            if (io_Face.penX + w + 1 > io_Face.atlasSize)
            {
                io_Face.penX = 1;
                io_Face.penY += io_Face.rowHeight + 1;
                io_Face.rowHeight = 0;
            }
            if (io_Face.penY + h + 1 > io_Face.atlasSize)
            {
                if (!io_Face.warnedFull)
                    Log::Warning("glyph atlas of " + std::to_string(io_Face.pixels) + " px is full; some characters are not drawn");
                io_Face.warnedFull = true;
            }
            else
            {
                std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w * h));
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) coverage[static_cast<std::size_t>(y * w + x)] = alphaAt(x0 + x, y0 + y);
                glBindTexture(GL_TEXTURE_2D, io_Face.atlas);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, io_Face.penX, io_Face.penY, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
                g.inAtlas = true;
                g.x = io_Face.penX;
                g.y = io_Face.penY;
                g.w = w;
                g.h = h;
                // The rendered glyph's surface starts at the pen (or at minx when it reaches left of
                // it) and its top row is the font's ascent above the baseline.
                g.left = std::min(minx, 0) + x0;
                g.top = static_cast<int>(io_Face.ascent) - y0;
                io_Face.penX += w + 1;
                io_Face.rowHeight = std::max(io_Face.rowHeight, h);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return g;
    }
};

TextSystem::TextSystem() : m(std::make_unique<Impl>()) {}
TextSystem::~TextSystem() { Destroy(); }

bool TextSystem::Init(const std::string& i_Regular, const std::string& i_Bold, std::string* o_Error)
{
    // SDL2_ttf counts its starts, so every text system starts and stops it once.
    if (TTF_Init() != 0)
    {
        if (o_Error) *o_Error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return false;
    }
    m->ttfStarted = true;
    TTF_Font* probe = TTF_OpenFont(i_Regular.c_str(), 12);
    if (!probe)
    {
        if (o_Error) *o_Error = "cannot open the default font " + i_Regular + ": " + TTF_GetError();
        return false;
    }
    TTF_CloseFont(probe);
    m->files = {i_Regular, i_Bold};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(i_Bold, ec)) m->files[1] = i_Regular;
    m->items.reserve(256);
    m->lines.reserve(16);
    return true;
}

void TextSystem::Destroy()
{
    if (!m) return;
    for (auto& f : m->faces)
    {
        if (f->atlas) glDeleteTextures(1, &f->atlas);
        if (f->font) TTF_CloseFont(f->font);
    }
    m->faces.clear();
    if (m->ttfStarted)
    {
        TTF_Quit();
        m->ttfStarted = false;
    }
}

std::size_t TextSystem::FaceCount() const { return m->faces.size(); }
std::size_t TextSystem::AtlasCount() const { return m->atlasCount; }

void TextSystem::AddText(QuadBatch& io_Batch, const TextBase& i_Label, const Rect& i_LocalRect,
                         const glm::mat4& i_LocalToWorld, float i_PixelsPerUnit, const Color& i_Color, float i_Desaturate)
{
    const std::string& text = i_Label.GetText();
    if (text.empty() || i_Color.w <= 0.0f || m->files.empty()) return;
    const auto* rich = dynamic_cast<const RichText*>(&i_Label);
    const bool markup = rich && rich->RichTextEnabled();
    const int file = m->FileIndex(i_Label.Font());
    const float ppu = std::max(i_PixelsPerUnit, 1e-3f);

    // 1. Items: the visible characters with their face, colour and size.
    Color colorStack[k_MaxStack];
    float sizeStack[k_MaxStack];
    int colorDepth = 0, sizeDepth = 0, bold = 0;
    colorStack[0] = i_Color;
    sizeStack[0] = i_Label.FontSize();
    auto& items = m->items;
    items.clear();
    Impl::Face* face = nullptr;
    float faceFor = -1.0f;
    int faceBold = -1;
    for (std::size_t at = 0; at < text.size();)
    {
        if (markup && text[at] == '<')
        {
            const std::size_t close = text.find('>', at);
            if (close != std::string::npos)
            {
                const std::string_view tag(text.data() + at + 1, close - at - 1);
                at = close + 1;
                if (tag == "b") ++bold;
                else if (tag == "/b") bold = std::max(bold - 1, 0);
                else if (tag.starts_with("color="))
                {
                    Color c;
                    if (colorDepth + 1 < k_MaxStack && ParseColor(tag.substr(6), c))
                        colorStack[++colorDepth] = Color(c.x, c.y, c.z, c.w * i_Color.w);
                }
                else if (tag == "/color") colorDepth = std::max(colorDepth - 1, 0);
                else if (tag.starts_with("size="))
                {
                    const std::string_view v = tag.substr(5);
                    char buffer[32] = {};
                    std::memcpy(buffer, v.data(), std::min(v.size(), sizeof(buffer) - 1));
                    const float size = std::strtof(buffer, nullptr);
                    if (sizeDepth + 1 < k_MaxStack && size > 0.0f) sizeStack[++sizeDepth] = size;
                }
                else if (tag == "/size") sizeDepth = std::max(sizeDepth - 1, 0);
                continue;
            }
        }
        const char32_t cp = NextCodePoint(text, at);
        const float size = sizeStack[sizeDepth];
        if (size != faceFor || (bold > 0 ? 1 : 0) != faceBold || !face)
        {
            face = m->GetFace(file < static_cast<int>(m->files.size()) ? file : 0, BucketPixels(size * ppu), bold > 0);
            faceFor = size;
            faceBold = bold > 0 ? 1 : 0;
        }
        if (!face) return;
        const float scale = size / static_cast<float>(face->pixels);
        if (cp == '\n' || cp == '\r')
        {
            if (cp == '\n') items.push_back({cp, face, nullptr, colorStack[colorDepth], scale, 0.0f});
            continue;
        }
        const Impl::Glyph& g = m->GetGlyph(*face, cp);
        items.push_back({cp, face, &g, colorStack[colorDepth], scale, g.advance * scale});
    }

    // 1b. Auto-size: the whole run shrinks by one factor until its widest line and its lines' height
    // fit the rectangle, never below MinFontSize; the glyphs of the larger face are drawn scaled.
    float fit = 1.0f;
    if (i_Label.AutoSize() && !items.empty())
    {
        float widest = 0.0f, line = 0.0f, height = 0.0f, lineHeight = 0.0f;
        for (const Impl::Item& it : items)
        {
            lineHeight = std::max(lineHeight, it.face->lineSkip * it.scale);
            if (it.cp == '\n')
            {
                widest = std::max(widest, line);
                height += lineHeight;
                line = lineHeight = 0.0f;
                continue;
            }
            line += it.advance;
        }
        widest = std::max(widest, line);
        height += lineHeight;
        if (widest > i_LocalRect.size.x && widest > 0.0f) fit = std::min(fit, i_LocalRect.size.x / widest);
        if (height > i_LocalRect.size.y && height > 0.0f) fit = std::min(fit, i_LocalRect.size.y / height);
        const float floor = std::min(i_Label.MinFontSize(), i_Label.FontSize()) / std::max(i_Label.FontSize(), 1e-3f);
        fit = std::clamp(fit, floor, 1.0f);
        for (Impl::Item& it : items)
        {
            it.scale *= fit;
            it.advance *= fit;
        }
    }

    // 2. Lines: explicit breaks, and word wrap at the rectangle's width.
    auto& lines = m->lines;
    lines.clear();
    const float maxWidth = i_LocalRect.size.x;
    std::size_t lineStart = 0;
    while (lineStart <= items.size())
    {
        float width = 0.0f;
        std::size_t end = lineStart;
        std::size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0.0f;
        bool explicitBreak = false;
        for (; end < items.size(); ++end)
        {
            const Impl::Item& it = items[end];
            if (it.cp == '\n')
            {
                explicitBreak = true;
                break;
            }
            if (it.cp == ' ')
            {
                lastSpace = end;
                widthAtSpace = width;
            }
            else if (width + it.advance > maxWidth + 1e-3f && lastSpace != SIZE_MAX && maxWidth > 0.0f)
            {
                end = lastSpace; // break at the last space; it is dropped
                width = widthAtSpace;
                break;
            }
            width += it.advance;
        }
        Impl::Line line{lineStart, end, width, 0.0f, 0.0f};
        for (std::size_t i = lineStart; i < end; ++i)
        {
            line.ascent = std::max(line.ascent, items[i].face->ascent * items[i].scale);
            line.height = std::max(line.height, items[i].face->lineSkip * items[i].scale);
        }
        if (line.height == 0.0f && face)
        {
            const float scale = fit * sizeStack[0] / static_cast<float>(face->pixels);
            line.ascent = face->ascent * scale;
            line.height = face->lineSkip * scale;
        }
        lines.push_back(line);
        if (end >= items.size()) break;
        lineStart = end + 1; // past the break or the dropped space
        if (!explicitBreak && lineStart >= items.size()) break;
    }

    // 3. Placement.
    float blockHeight = 0.0f;
    for (const Impl::Line& l : lines) blockHeight += l.height;
    const int anchor = static_cast<int>(i_Label.Alignment());
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    const glm::vec2 lo = i_LocalRect.Min(), hi = i_LocalRect.Max();
    float top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + blockHeight) * 0.5f : lo.y + blockHeight;

    float outlineOffset = 0.0f;
    Color outlineColor = colors::Black;
    if (rich && rich->OutlineWidth() > 0.0f)
    {
        outlineColor = rich->OutlineColor();
        outlineColor.w *= i_Color.w;
        outlineOffset = rich->OutlineWidth() * 0.15f * i_Label.FontSize() * fit;
    }
    const int passes = outlineOffset > 0.0f && outlineColor.w > 0.0f ? 2 : 1;
    static const glm::vec2 k_Directions[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                                  {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    for (int pass = 0; pass < passes; ++pass)
    {
        const bool outline = passes == 2 && pass == 0;
        float lineTop = top;
        for (const Impl::Line& l : lines)
        {
            const float baseline = lineTop - l.ascent;
            float pen = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - l.width) * 0.5f : hi.x - l.width;
            for (std::size_t i = l.begin; i < l.end; ++i)
            {
                const Impl::Item& it = items[i];
                if (it.glyph && it.glyph->inAtlas)
                {
                    const Impl::Glyph& g = *it.glyph;
                    const float s = it.scale;
                    const float x0 = pen + static_cast<float>(g.left) * s, x1 = x0 + static_cast<float>(g.w) * s;
                    const float y1 = baseline + static_cast<float>(g.top) * s, y0 = y1 - static_cast<float>(g.h) * s;
                    const float inv = 1.0f / static_cast<float>(it.face->atlasSize);
                    const glm::vec2 uv0(static_cast<float>(g.x) * inv, static_cast<float>(g.y + g.h) * inv);
                    const glm::vec2 uv1(static_cast<float>(g.x + g.w) * inv, static_cast<float>(g.y) * inv);
                    const QuadState state{it.face->atlas, true, i_Desaturate, {}};
                    const int copies = outline ? 8 : 1;
                    for (int k = 0; k < copies; ++k)
                    {
                        const glm::vec2 d = outline ? k_Directions[k] * outlineOffset : glm::vec2(0.0f);
                        const Color c = outline ? outlineColor : it.color;
                        const auto at = [&](float x, float y) {
                            return glm::vec3(i_LocalToWorld * glm::vec4(x + d.x, y + d.y, 0.0f, 1.0f));
                        };
                        io_Batch.AddQuad(state, {at(x0, y0), {uv0.x, uv0.y}, c}, {at(x0, y1), {uv0.x, uv1.y}, c},
                                         {at(x1, y1), {uv1.x, uv1.y}, c}, {at(x1, y0), {uv1.x, uv0.y}, c});
                    }
                }
                pen += it.advance;
            }
            lineTop -= l.height;
        }
    }
}

} // namespace engine::gles3
