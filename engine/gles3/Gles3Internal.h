#pragma once
// Internals of the GLES 3 renderer shared by its source files (the frame and its passes: see
// Gles3RendererInternal.h; Gles3Ui.cpp: canvas graphics; Gles3Text.cpp: fonts and glyph atlases;
// Gles3Device.cpp: shaders, buffers and textures). Not part of the engine's interface: only
// Gles3*.cpp include it.
//
// Sections: [device] GL objects, [batch] the streamed quad batch, [textures] the texture cache,
// [text] fonts and glyph atlases, [canvases] UI graphics.

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/RgbaImage.h"

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{
class Camera;
class Canvas;
class TextBase;
struct MeshData;
struct SkinnedMeshData;
}

namespace engine::gles3
{

// ---------------------------------------------------------------------------------------------
// [device]
// ---------------------------------------------------------------------------------------------

/// A linked program and the locations of the uniforms the renderer sets (-1 when the shader has none).
struct Program
{
    GLuint id = 0;
    GLint model = -1, viewProj = -1, color = -1, desaturate = -1, lightDir = -1, lightColor = -1, ambient = -1;
    GLint bones = -1, viewport = -1, width = -1;
    GLint texture = -1, alphaTexture = -1, fillMode = -1, fillAxis = -1, fillCenter = -1, fillStart = -1,
          fillSign = -1, fillLimit = -1;
};

/// Compiles and links; on failure returns a program with id 0 and the compiler's log in `o_Error`.
Program BuildProgram(std::string_view i_Vertex, std::string_view i_Fragment, std::string_view i_Defines,
                     std::string* o_Error);
void DestroyProgram(Program& io_Program);

enum class eShader : std::uint8_t
{
    Lit = 0,            ///< meshes: one directional light and ambient, colour and desaturation
    LitSkinned = 1,     ///< the same, vertices skinned by up to 32 bone matrices
    Outline = 2,        ///< meshes extruded along smoothed normals by a width in pixels, one colour
    OutlineSkinned = 3,
    Quad = 4,           ///< streamed textured, coloured triangles (sprites, lines, particles, UI, text)
    Count = 5,
};
/// Vertex and fragment sources, and the defines a shader adds in front of the body.
std::string_view VertexSource(eShader i_Shader);
std::string_view FragmentSource(eShader i_Shader);
std::string_view ShaderDefines(eShader i_Shader);

/// Vertex layout of static and skinned meshes on the GPU: attribute 0 position, 1 normal, 2 the
/// smoothed normal the outline extrudes along (shared by every vertex at one position, so a box's
/// outline has no gaps at its corners), 3 bone indices, 4 bone weights.
struct GpuVertex
{
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 smoothNormal;
    std::array<std::uint8_t, 4> bones;
    glm::vec4 weights;
};

struct GpuMesh
{
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool closed = true; ///< a closed surface may cull its back faces; a quad may not
};

GpuMesh UploadMesh(const MeshData& i_Mesh, bool i_Closed);
GpuMesh UploadSkinnedMesh(const SkinnedMeshData& i_Mesh);
void DestroyMesh(GpuMesh& io_Mesh);

// ---------------------------------------------------------------------------------------------
// [batch]
// ---------------------------------------------------------------------------------------------

struct QuadVertex
{
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// How the fragment shader cuts a filled image (see Image.h): nothing, a linear fill along an axis
/// of the uv square, or a radial sweep around a centre.
struct FillParams
{
    int mode = 0;              ///< 0 none, 1 linear, 2 radial
    glm::vec3 axis{0.0f};      ///< linear: kept where dot(uv, axis.xy) + axis.z <= limit
    glm::vec2 center{0.0f};    ///< radial: centre in uv
    glm::vec2 start{0.0f};     ///< radial: unit direction the sweep starts from
    float sign = 1.0f;         ///< radial: -1 sweeps clockwise (uv has y up)
    float limit = 1.0f;        ///< linear: the amount; radial: the swept angle in radians
    friend bool operator==(const FillParams&, const FillParams&) = default;
};

/// The state a run of triangles is drawn with.
struct QuadState
{
    GLuint texture = 0;
    bool alphaTexture = false; ///< the texture holds coverage in its red channel (glyph atlases)
    float desaturate = 0.0f;
    FillParams fill;
    friend bool operator==(const QuadState&, const QuadState&) = default;
};

/// Triangles gathered over one pass and drawn with one upload. Consecutive triangles of equal state
/// share a draw call. Buffers only grow, so a steady frame allocates nothing.
class QuadBatch
{
  public:
    void Create();
    void Destroy();
    void Clear()
    {
        m_Vertices.clear();
        m_Draws.clear();
    }
    /// Four corners in order around the quad (two triangles 0-1-2 and 0-2-3).
    void AddQuad(const QuadState& i_State, const QuadVertex& i_A, const QuadVertex& i_B, const QuadVertex& i_C,
                 const QuadVertex& i_D);
    void AddTriangle(const QuadState& i_State, const QuadVertex& i_A, const QuadVertex& i_B, const QuadVertex& i_C);
    bool Empty() const { return m_Vertices.empty(); }
    /// Uploads and draws everything gathered with `i_Program` (the Quad shader, already in use), then
    /// clears. Returns the draw calls made.
    int Draw(const Program& i_Program, const glm::mat4& i_ViewProj);

  private:
    struct DrawRun
    {
        QuadState state;
        GLint first;
        GLsizei count;
    };
    void Begin(const QuadState& i_State, GLsizei i_Vertices);

    GLuint m_Vao = 0, m_Vbo = 0;
    std::size_t m_Capacity = 0; // vertices the GPU buffer holds
    std::vector<QuadVertex> m_Vertices;
    std::vector<DrawRun> m_Draws;
};

// ---------------------------------------------------------------------------------------------
// [textures]
// ---------------------------------------------------------------------------------------------

struct TextureInfo
{
    GLuint id = 0;
    int width = 1, height = 1;
    /// World units of the sprite's width and height (image pixels / 100; a procedural sprite is 1x1).
    glm::vec2 worldSize{1.0f};
};

GLuint CreateTexture(const RgbaImage& i_Image, bool i_Smooth, bool i_Repeat = false);

/// Textures by asset path, loaded on first use and kept until the renderer goes. An existing BMP
/// file is loaded through SDL, an existing PNG through libpng (PngFile.h); anything
/// else becomes the procedural sprite its name suggests (RgbaImage.h).
class TextureCache
{
  public:
    void Destroy();
    /// 1x1 opaque white: the texture of untextured quads.
    const TextureInfo& White();
    const TextureInfo& Get(const std::string& i_Path);
    /// The same picture as Get, with wrapping texture coordinates (scrolling sprites); made on first use.
    const TextureInfo& GetRepeating(const std::string& i_Path);
    /// The texture of code-written pixels (a RawImage) known by `i_Owner`: uploaded again whenever
    /// `i_Revision` changes, resized when the picture's size does. Rows top first, RGBA.
    const TextureInfo& Pixels(std::uint64_t i_Owner, int i_Width, int i_Height, const std::uint8_t* i_Rgba,
                              std::uint64_t i_Revision);
    const TextureInfo& Procedural(eProceduralSprite i_Sprite);
    std::size_t Count() const { return m_ByPath.size(); }

  private:
    TextureInfo m_White;
    std::array<TextureInfo, k_ProceduralSpriteCount> m_Procedural{};
    std::unordered_map<std::string, TextureInfo> m_ByPath;
    std::unordered_map<std::string, TextureInfo> m_Repeating;
    struct PixelTexture
    {
        TextureInfo info;
        std::uint64_t revision = 0;
    };
    std::unordered_map<std::uint64_t, PixelTexture> m_Pixels;
    std::vector<std::uint8_t> m_FlipBuffer; // rows of the picture being uploaded, bottom first
    static RgbaImage LoadImage(const std::string& i_Path);
};

// ---------------------------------------------------------------------------------------------
// [text]
// ---------------------------------------------------------------------------------------------

/// Fonts (SDL2_ttf) and their glyph atlases. A face is opened per font file and pixel size bucket;
/// its glyphs are rasterised on first use into one R8 atlas texture, so a steady frame creates no
/// texture and uploads nothing. Sizes are rounded to buckets about 6 % apart and the quads scaled to
/// the exact size, so an animated size reuses a few atlases instead of making one per frame.
class TextSystem
{
  public:
    TextSystem();
    ~TextSystem();
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    /// Opens the default fonts; false with a reason when SDL2_ttf or the default font is unusable.
    bool Init(const std::string& i_Regular, const std::string& i_Bold, std::string* o_Error);
    void Destroy();

    /// Lays out and adds the label's glyphs to `io_Batch`. `i_LocalToWorld` maps the label's local
    /// units to the batch's space; `i_PixelsPerUnit` is how many screen pixels one local unit covers,
    /// which decides the raster size.
    void AddText(QuadBatch& io_Batch, const TextBase& i_Label, const Rect& i_LocalRect, const glm::mat4& i_LocalToWorld,
                 float i_PixelsPerUnit, const Color& i_Color, float i_Desaturate);

    std::size_t FaceCount() const;
    /// Atlas textures created since Init (one per face); a steady frame leaves it unchanged.
    std::size_t AtlasCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// ---------------------------------------------------------------------------------------------
// [canvases]
// ---------------------------------------------------------------------------------------------

/// Where a canvas's graphics go and what they are drawn with.
struct CanvasDraw
{
    QuadBatch* batch = nullptr;
    TextureCache* textures = nullptr;
    TextSystem* text = nullptr;
    /// World-space canvases: the camera that decides how many pixels a unit covers (text raster
    /// size), and the screen height in pixels. Unused for screen-space canvases, whose world units
    /// are pixels.
    const Camera* camera = nullptr;
    float screenHeight = 1.0f;
    /// The canvas's reading turn for `camera` (Canvas::ReadingTurn), set by AddCanvasGraphics.
    glm::mat4 turn{1.0f};
    int graphics = 0; ///< images and labels added
};

/// Adds every enabled graphic under `i_Canvas`, parents before children, skipping nested canvases
/// that sort themselves (they are drawn in their own turn).
void AddCanvasGraphics(CanvasDraw& io_Draw, const Canvas& i_Canvas);

/// The fill of an image of `i_Method` (Image::eFillMethod), origin, amount and direction; mode 0 when
/// the amount is 1 or more.
FillParams ImageFill(int i_Method, int i_Origin, float i_Amount, bool i_Clockwise);

} // namespace engine::gles3
