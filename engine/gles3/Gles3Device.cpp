// GL objects of the GLES 3 renderer: shader sources and programs, mesh buffers, the streamed quad
// batch and the texture cache. GLSL ES 3.00 only; nothing here needs more than OpenGL ES 3.0.

#include "engine/assets/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/gles3/Gles3Internal.h"
#include "engine/gles3/PngFile.h"
#include "engine/render/SkinBinding.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <map>

namespace engine::gles3
{

// ---------------------------------------------------------------------------------------------
// Shader sources
// ---------------------------------------------------------------------------------------------

namespace
{

// Meshes. Skinned vertices are in world space of the bind pose (u_Model is then the identity, or the
// renderer's squash about its root bone) and
// each bone matrix is B * inverse(P) (SkinBinding.h). Normals go through mat3(model): the engine's
// objects scale uniformly, so no inverse transpose is needed.
constexpr std::string_view k_MeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec3 a_SmoothNormal;
#ifdef SKINNED
layout(location = 3) in vec4 a_Bones;
layout(location = 4) in vec4 a_Weights;
uniform mat4 u_Bones[32];
#endif
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
#ifdef OUTLINE
uniform vec2 u_Viewport;
uniform float u_Width;
#else
out vec3 v_Normal;
#endif
void main()
{
    vec4 p = vec4(a_Position, 1.0);
#ifdef OUTLINE
    vec3 n = a_SmoothNormal;
#else
    vec3 n = a_Normal;
#endif
#ifdef SKINNED
    mat4 skin = a_Weights.x * u_Bones[int(a_Bones.x)] + a_Weights.y * u_Bones[int(a_Bones.y)] +
                a_Weights.z * u_Bones[int(a_Bones.z)] + a_Weights.w * u_Bones[int(a_Bones.w)];
    p = skin * p;
    n = mat3(skin) * n;
#endif
    vec4 world = u_Model * p;
    vec3 worldNormal = mat3(u_Model) * n;
    gl_Position = u_ViewProj * world;
#ifdef OUTLINE
    // Push the vertex out along its normal as the screen sees it, by a width in pixels: the
    // direction is measured in pixels (clip x and y scale differently on a non-square viewport),
    // and the clip-space offset is scaled by w so that it survives the perspective division.
    vec2 d = (u_ViewProj * vec4(worldNormal, 0.0)).xy * u_Viewport;
    float len = length(d);
    if (len > 1e-6)
        gl_Position.xy += d / len * u_Width * 2.0 / u_Viewport * gl_Position.w;
#else
    v_Normal = worldNormal;
#endif
}
)";

// Diffuse lighting from one directional light plus ambient. Back faces flip their normal, so both
// sides of an open mesh are lit by the way they face. u_LightDir points along the light's travel
// and is negated: a normal pointing straight back at the light gets a diffuse term of 1, one at 90
// degrees or more gets 0. Desaturation comes after lighting and blends toward the lit colour's own
// grey; alpha passes through unchanged.
constexpr std::string_view k_LitFragment = R"(
precision mediump float;
in vec3 v_Normal;
uniform vec4 u_Color;
uniform float u_Desaturate;
uniform vec3 u_LightDir;   // the direction the light travels, world axes, unit length
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 o_Color;
void main()
{
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    vec3 c = u_Color.rgb * (u_Ambient + u_LightColor * diffuse);
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    o_Color = vec4(mix(c, vec3(grey), u_Desaturate), u_Color.a);
}
)";

// The outline is unlit; its shape comes wholly from the OUTLINE branch of the mesh vertex shader,
// which moves the vertices outward.
constexpr std::string_view k_OutlineFragment = R"(
precision mediump float;
uniform vec4 u_Color;
out vec4 o_Color;
void main() { o_Color = u_Color; }
)";

// There is no model matrix: positions must already be in the space u_ViewProj maps from, which
// lets quads of different objects share one batch and one draw call.
constexpr std::string_view k_QuadVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProj;
out vec2 v_Uv;
out vec4 v_Color;
void main()
{
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

constexpr std::string_view k_QuadFragment = R"(
precision highp float;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
uniform int u_AlphaTexture;
uniform float u_Desaturate;
uniform int u_FillMode;
uniform vec3 u_FillAxis;
uniform vec2 u_FillCenter;
uniform vec2 u_FillStart;
uniform float u_FillSign;
uniform float u_FillLimit;
out vec4 o_Color;
void main()
{
    if (u_FillMode == 1)
    {
        if (dot(v_Uv, u_FillAxis.xy) + u_FillAxis.z > u_FillLimit) discard;
    }
    else if (u_FillMode == 2)
    {
        vec2 d = v_Uv - u_FillCenter;
        float a = atan(u_FillStart.x * d.y - u_FillStart.y * d.x, dot(u_FillStart, d)) * u_FillSign;
        if (a < 0.0) a += 6.28318530718;
        if (a > u_FillLimit) discard;
    }
    vec4 t = texture(u_Texture, v_Uv);
    if (u_AlphaTexture == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    vec4 c = t * v_Color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    o_Color = vec4(mix(c.rgb, vec3(grey), u_Desaturate), c.a);
}
)";

// Returns the shader, or 0 after deleting it and putting the driver's log in o_Error, which may be
// null. The caller owns the returned shader.
GLuint Compile(GLenum i_Kind, std::string_view i_Defines, std::string_view i_Body, std::string* o_Error)
{
    // GLSL ES wants the version directive before anything else, so the defines go between it and
    // the body rather than in front.
    const std::string source = std::string("#version 300 es\n") + std::string(i_Defines) + std::string(i_Body);
    const GLuint shader = glCreateShader(i_Kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A driver may report a length of 0; the minimum of 1 keeps the buffer non-empty.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (o_Error) *o_Error = (i_Kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

} // namespace

// The lit and outline shaders, skinned or not, share one vertex source. ShaderDefines selects the
// branches, so the three functions must be used with the same eShader value to get a matching
// program.
std::string_view VertexSource(eShader i_Shader) { return i_Shader == eShader::Quad ? k_QuadVertex : k_MeshVertex; }

// Skinning affects vertices only, so each skinned shader shares the fragment source of its plain
// counterpart.
std::string_view FragmentSource(eShader i_Shader)
{
    switch (i_Shader)
    {
    case eShader::Lit:
    case eShader::LitSkinned: return k_LitFragment;
    case eShader::Outline:
    case eShader::OutlineSkinned: return k_OutlineFragment;
    default: return k_QuadFragment;
    }
}

// These names are tested by the #ifdef lines of the mesh vertex source. Each define ends with a
// newline because the shader body is appended directly after it.
std::string_view ShaderDefines(eShader i_Shader)
{
    switch (i_Shader)
    {
    case eShader::LitSkinned: return "#define SKINNED\n";
    case eShader::Outline: return "#define OUTLINE\n";
    case eShader::OutlineSkinned: return "#define SKINNED\n#define OUTLINE\n";
    default: return "";
    }
}

// Compiles both stages with the same defines, links them and looks up the uniforms. A compile
// failure returns the default Program and a link failure resets its id to 0, in both cases with
// the reason in o_Error if given. The caller owns the program and releases it with DestroyProgram.
Program BuildProgram(std::string_view i_Vertex, std::string_view i_Fragment, std::string_view i_Defines,
                     std::string* o_Error)
{
    Program p;
    const GLuint vs = Compile(GL_VERTEX_SHADER, i_Defines, i_Vertex, o_Error);
    if (!vs) return p;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, i_Defines, i_Fragment, o_Error);
    if (!fs)
    {
        // The vertex shader already compiled and no program holds it yet, so it has to be released
        // here.
        glDeleteShader(vs);
        return p;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // Deleting an attached shader only marks it; GL frees it together with the program, so neither
    // shader needs tracking after this point, whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        GLint length = 0;
        glGetProgramiv(p.id, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(p.id, length, nullptr, log.data());
        if (o_Error) *o_Error = "link: " + log;
        glDeleteProgram(p.id);
        p.id = 0;
        return p;
    }
    // A uniform the linked program does not use gets location -1, and GL ignores glUniform calls
    // on -1. One Program struct can therefore serve every shader here, although, for example, the
    // quad shader has no u_Model.
    const auto at = [&](const char* i_Name) { return glGetUniformLocation(p.id, i_Name); };
    p.model = at("u_Model");
    p.viewProj = at("u_ViewProj");
    p.color = at("u_Color");
    p.desaturate = at("u_Desaturate");
    p.lightDir = at("u_LightDir");
    p.lightColor = at("u_LightColor");
    p.ambient = at("u_Ambient");
    // The location of element 0 lets a single glUniformMatrix4fv call with a count fill the array
    // from its start.
    p.bones = at("u_Bones[0]");
    p.viewport = at("u_Viewport");
    p.width = at("u_Width");
    p.texture = at("u_Texture");
    p.alphaTexture = at("u_AlphaTexture");
    p.fillMode = at("u_FillMode");
    p.fillAxis = at("u_FillAxis");
    p.fillCenter = at("u_FillCenter");
    p.fillStart = at("u_FillStart");
    p.fillSign = at("u_FillSign");
    p.fillLimit = at("u_FillLimit");
    return p;
}

// Resetting the whole struct drops the uniform locations along with the id, as they mean nothing
// without the program that issued them.
void DestroyProgram(Program& io_Program)
{
    if (io_Program.id) glDeleteProgram(io_Program.id);
    io_Program = {};
}

// ---------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------

namespace
{

/// Every vertex gets the mean normal of all vertices at its position (positions compared after
/// rounding to 1e-4 units), so split vertices of hard edges extrude together.
template <class V> void SmoothNormals(std::span<const V> i_Vertices, std::vector<GpuVertex>& io_Out)
{
    // Rounding makes nearly equal positions share a key: x values 0.50001 and 0.50003 both scale
    // and round to 5000. Integer keys also give the map an exact ordering.
    const auto key = [](const glm::vec3& p) {
        return std::array<long, 3>{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::array<long, 3>, glm::vec3> sums;
    // A plain sum is enough, since normalizing later gives the same direction as the mean. Each
    // vertex counts once, regardless of the size of its triangles. A cube corner with normals
    // along X, Y and Z sums to (1, 1, 1), which becomes about 0.577 on each axis.
    for (const V& v : i_Vertices) sums[key(v.position)] += v.normal;
    for (std::size_t i = 0; i < i_Vertices.size(); ++i)
    {
        const glm::vec3 s = sums[key(i_Vertices[i].position)];
        // Opposite normals, as on the two sides of a thin sheet, can cancel out. Normalizing a sum
        // near zero would produce NaN or a random direction, so the vertex keeps its own normal.
        io_Out[i].smoothNormal = glm::dot(s, s) > 1e-12f ? glm::normalize(s) : i_Vertices[i].normal;
    }
}

// Creates one vertex array with its vertex and index buffers, shared in layout by plain and
// skinned meshes. Needs a current GL context. The caller owns the three GL objects and frees them
// with DestroyMesh. Indices are 16-bit, so a draw has to use GL_UNSIGNED_SHORT and can reach at
// most 65536 vertices.
GpuMesh Upload(const std::vector<GpuVertex>& i_Vertices, const std::vector<std::uint16_t>& i_Indices, bool i_Closed)
{
    GpuMesh m;
    m.closed = i_Closed;
    m.indexCount = static_cast<GLsizei>(i_Indices.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    // Each glVertexAttribPointer call below captures the array buffer bound at that moment, so
    // this binding must come before them.
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(i_Vertices.size() * sizeof(GpuVertex)), i_Vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The element buffer binding is stored in the vertex array itself. It must be made while the
    // array is bound, and must not be undone before the array is unbound, or the mesh loses its
    // indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i_Indices.size() * sizeof(std::uint16_t)),
                 i_Indices.data(), GL_STATIC_DRAW);
    // The attribute numbers 0 to 4 and their sizes must match the layout locations in
    // k_MeshVertex. Offsets come from offsetof, so reordering GpuVertex's fields is harmless, but
    // changing a field's type is not.
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    const auto offset = [](std::size_t i_Bytes) { return reinterpret_cast<const void*>(i_Bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(GpuVertex, smoothNormal)));
    glEnableVertexAttribArray(3);
    // Bone indices are bytes passed without normalization: byte 7 reaches the shader as 7.0, which
    // it casts back to int. With normalization on it would arrive as about 0.027 and every vertex
    // would pick bone 0 or 1.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, offset(offsetof(GpuVertex, bones)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(GpuVertex, weights)));
    glBindVertexArray(0);
    return m;
}

} // namespace

// Plain vertices fill the skinning fields with bone 0 at full weight; programs built without
// SKINNED never read them. The smooth normal starts as a copy of the normal and is then replaced
// by SmoothNormals, which writes by index and so needs the output already at full size.
GpuMesh UploadMesh(const MeshData& i_Mesh, bool i_Closed)
{
    std::vector<GpuVertex> vertices(i_Mesh.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {i_Mesh.vertices[i].position, i_Mesh.vertices[i].normal, i_Mesh.vertices[i].normal, {0, 0, 0, 0},
                       glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)};
    SmoothNormals(std::span<const MeshVertex>(i_Mesh.vertices), vertices);
    return Upload(vertices, i_Mesh.indices, i_Closed);
}

// Bones and weights are copied as they are, with no check that weights sum to 1 or that indices
// fit the shader's 32 matrices; the mesh data must respect both. Skinned meshes are always marked
// closed.
GpuMesh UploadSkinnedMesh(const SkinnedMeshData& i_Mesh)
{
    std::vector<GpuVertex> vertices(i_Mesh.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const SkinnedVertex& v = i_Mesh.vertices[i];
        vertices[i] = {v.position, v.normal, v.normal, v.bones, v.weights};
    }
    SmoothNormals(std::span<const SkinnedVertex>(i_Mesh.vertices), vertices);
    return Upload(vertices, i_Mesh.indices, true);
}

// Safe order is not an issue between the three objects, but the ids must be cleared afterwards,
// since GL may hand the same numbers out again for new objects.
void DestroyMesh(GpuMesh& io_Mesh)
{
    if (io_Mesh.vao) glDeleteVertexArrays(1, &io_Mesh.vao);
    if (io_Mesh.vbo) glDeleteBuffers(1, &io_Mesh.vbo);
    if (io_Mesh.ibo) glDeleteBuffers(1, &io_Mesh.ibo);
    io_Mesh = {};
}

// ---------------------------------------------------------------------------------------------
// Quad batch
// ---------------------------------------------------------------------------------------------

void QuadBatch::Create()
{
    // The vertex array remembers this buffer's name and the attribute layout, not its storage.
    // Draw can therefore allocate and enlarge the buffer later without setting the attributes
    // again.
    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    glGenBuffers(1, &m_Vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    const auto offset = [](std::size_t i_Bytes) { return reinterpret_cast<const void*>(i_Bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
    m_Vertices.reserve(4096);
    m_Draws.reserve(256);
}

// Zeroing the capacity matters if Create is called again: the new buffer has no storage, and a
// stale capacity would make Draw upload into it without allocating.
void QuadBatch::Destroy()
{
    if (m_Vao) glDeleteVertexArrays(1, &m_Vao);
    if (m_Vbo) glDeleteBuffers(1, &m_Vbo);
    m_Vao = m_Vbo = 0;
    m_Capacity = 0;
}

// Extends the last run if its state matches, otherwise opens a new one at the current end of the
// vertices. It must be called before the vertices are appended, because the run's start is read
// from m_Vertices.size(). Only the last run is compared, which preserves drawing order for
// blending: states A, B, A make three runs. Two quads in one state and then a triangle in another
// give runs (0, 12) and (12, 3).
void QuadBatch::Begin(const QuadState& i_State, GLsizei i_Vertices)
{
    if (m_Draws.empty() || !(m_Draws.back().state == i_State))
        m_Draws.push_back({i_State, static_cast<GLint>(m_Vertices.size()), 0});
    m_Draws.back().count += i_Vertices;
}

// The corners must follow the quad's outline; it is split along the A-C diagonal into A-B-C and
// A-C-D.
void QuadBatch::AddQuad(const QuadState& i_State, const QuadVertex& i_A, const QuadVertex& i_B,
                        const QuadVertex& i_C, const QuadVertex& i_D)
{
    Begin(i_State, 6);
    m_Vertices.insert(m_Vertices.end(), {i_A, i_B, i_C, i_A, i_C, i_D});
}

void QuadBatch::AddTriangle(const QuadState& i_State, const QuadVertex& i_A, const QuadVertex& i_B,
                            const QuadVertex& i_C)
{
    Begin(i_State, 3);
    m_Vertices.insert(m_Vertices.end(), {i_A, i_B, i_C});
}

// Uploads all queued vertices at once, issues one draw call per run in queue order, empties the
// batch and returns the number of calls. The program must already be in use, because glUniform
// acts on the current program. Blending, depth and viewport are left to the caller.
int QuadBatch::Draw(const Program& i_Program, const glm::mat4& i_ViewProj)
{
    if (m_Vertices.empty())
    {
        Clear();
        return 0;
    }
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    if (m_Vertices.size() > m_Capacity)
    {
        // Grows at least twofold so that slowly rising counts do not reallocate on each draw: from
        // a capacity of 1000, a need of 1200 gives 2000, while a need of 3000 gives exactly 3000.
        m_Capacity = std::max(m_Vertices.size(), m_Capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Capacity * sizeof(QuadVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(QuadVertex)), m_Vertices.data());
    glUniformMatrix4fv(i_Program.viewProj, 1, GL_FALSE, &i_ViewProj[0][0]);
    // The sampler uniform holds a texture unit number, not a texture id; the runs below bind their
    // textures to that same unit 0.
    glUniform1i(i_Program.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const DrawRun& run : m_Draws)
    {
        // All the run's uniforms are set each time, including the fill values when no fill is
        // active, so nothing carries over from the run before.
        const QuadState& s = run.state;
        glBindTexture(GL_TEXTURE_2D, s.texture);
        glUniform1i(i_Program.alphaTexture, s.alphaTexture ? 1 : 0);
        glUniform1f(i_Program.desaturate, s.desaturate);
        glUniform1i(i_Program.fillMode, s.fill.mode);
        glUniform3fv(i_Program.fillAxis, 1, &s.fill.axis.x);
        glUniform2fv(i_Program.fillCenter, 1, &s.fill.center.x);
        glUniform2fv(i_Program.fillStart, 1, &s.fill.start.x);
        glUniform1f(i_Program.fillSign, s.fill.sign);
        glUniform1f(i_Program.fillLimit, s.fill.limit);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++calls;
    }
    glBindVertexArray(0);
    Clear();
    return calls;
}

// ---------------------------------------------------------------------------------------------
// Textures
// ---------------------------------------------------------------------------------------------

GLuint CreateTexture(const RgbaImage& i_Image, bool i_Smooth, bool i_Repeat)
{
    // The new texture stays bound to the active unit, replacing whatever was bound there.
    // QuadBatch::Draw is unaffected, as it binds a texture for each run. The caller owns the
    // returned id.
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Image rows run top first while GL's t axis runs up: upload the rows reversed so that uv (0, 0)
    // is the picture's bottom-left corner, as quads expect.
    const std::size_t row = static_cast<std::size_t>(i_Image.width) * 4;
    // In a picture of height 3, row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    std::vector<std::uint8_t> flipped(i_Image.pixels.size());
    for (int y = 0; y < i_Image.height; ++y)
        std::copy_n(&i_Image.pixels[static_cast<std::size_t>(y) * row], row,
                    &flipped[static_cast<std::size_t>(i_Image.height - 1 - y) * row]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, i_Image.width, i_Image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // No mipmaps are uploaded, and GL's default minification filter expects them. Without an
    // explicit plain filter the texture would be incomplete and sample as black.
    const GLint filter = i_Smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = i_Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

namespace
{

// Returns an empty image if the file cannot be read or converted, which callers test with Empty().
RgbaImage LoadBmp(const std::filesystem::path& i_Path)
{
    RgbaImage image;
    SDL_Surface* loaded = SDL_LoadBMP(i_Path.string().c_str());
    if (!loaded) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0); // bytes R, G, B, A
    // The conversion made a separate surface, so the loaded one can go before the result is
    // checked, and neither return path leaks it.
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    image = RgbaImage(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
    // the image is packed tightly.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4, &image.pixels[static_cast<std::size_t>(y * rgba->w) * 4]);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

void TextureCache::Destroy()
{
    // Zeroing the id also makes White and Procedural build their textures anew on the next
    // request, since both test it.
    const auto drop = [](TextureInfo& t) {
        if (t.id) glDeleteTextures(1, &t.id);
        t.id = 0;
    };
    // A repeating copy is its own texture only when it differs from the path's clamped one.
    for (auto& [path, info] : m_Repeating)
        if (auto it = m_ByPath.find(path); it == m_ByPath.end() || it->second.id != info.id) drop(info);
    // The repeating entries have to be handled while m_ByPath is still filled, because the loop
    // above compares ids against it.
    m_Repeating.clear();
    for (auto& [owner, texture] : m_Pixels) drop(texture.info);
    m_Pixels.clear();
    drop(m_White);
    for (TextureInfo& t : m_Procedural) drop(t);
    // Textures that stand for a path share the procedural ones; only loaded images are their own.
    for (auto& [path, info] : m_ByPath)
    {
        bool shared = false;
        for (const TextureInfo& p : m_Procedural) shared = shared || p.id == info.id;
        if (!shared) drop(info);
    }
    m_ByPath.clear();
}

// Created on first use, so it needs a current GL context then. Multiplied by the vertex colour, a
// white texel gives a flat coloured quad through the same shader as textured ones.
const TextureInfo& TextureCache::White()
{
    if (!m_White.id)
    {
        RgbaImage white(1, 1);
        white.Set(0, 0, {255, 255, 255, 255});
        m_White.id = CreateTexture(white, false);
    }
    return m_White;
}

// Built on first request and shared by every path that falls back to the same sprite. The enum
// value is used directly as an index into m_Procedural and must stay within its size.
const TextureInfo& TextureCache::Procedural(eProceduralSprite i_Sprite)
{
    TextureInfo& t = m_Procedural[static_cast<std::size_t>(i_Sprite)];
    if (!t.id)
    {
        // The floor's cells span a whole arena, so they get the resolution of a screen-filling image.
        t.id = CreateTexture(BuildProceduralSprite(i_Sprite, i_Sprite == eProceduralSprite::Cells ? 1024 : 128), true);
        // These are nominal sizes: Cells reports 128 too although it is built with 1024, so they
        // should not be taken as texel counts.
        t.width = t.height = 128;
        t.worldSize = glm::vec2(1.0f);
    }
    return t;
}

// An empty result covers two cases: no such file, which is silent, and a file that exists but has
// another extension or fails to decode, which logs a warning.
RgbaImage TextureCache::LoadImage(const std::string& i_Path)
{
    RgbaImage image;
    const std::filesystem::path file = ResolveAssetPath(i_Path);
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
    {
        std::string ext = file.extension().string();
        // Lower-casing lets ".PNG" match. The cast to unsigned char is needed because std::tolower
        // is undefined for negative char values.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".bmp") image = LoadBmp(file);
        else if (ext == ".png") image = ReadPng(file);
        if (image.Empty()) Log::Warning("sprite " + i_Path + " is not a readable image; drawing its procedural stand-in");
    }
    return image;
}

// An empty path means plain white. Any other path is resolved once and cached, fallbacks included,
// so a missing file costs one lookup, and a file added later is not noticed while the entry lives.
const TextureInfo& TextureCache::Get(const std::string& i_Path)
{
    if (i_Path.empty()) return White();
    if (auto it = m_ByPath.find(i_Path); it != m_ByPath.end()) return it->second;

    const RgbaImage image = LoadImage(i_Path);
    // For a path without a readable image this becomes a copy of the procedural entry, id
    // included, so several paths can carry the same texture id.
    TextureInfo info;
    if (!image.Empty())
    {
        info.id = CreateTexture(image, true);
        info.width = image.width;
        info.height = image.height;
        // One world unit is 100 pixels: a 256 by 128 image measures 2.56 by 1.28 units.
        info.worldSize = glm::vec2(static_cast<float>(image.width), static_cast<float>(image.height)) / 100.0f;
    }
    else
        info = Procedural(ProceduralSpriteFromPath(i_Path));
    return m_ByPath.emplace(i_Path, info).first->second;
}

// Keeps one texture per owner and uploads only when the revision differs from the stored one. New
// pixels or a new size under an unchanged revision are therefore ignored. When an upload happens,
// i_Rgba must hold width * height * 4 bytes, tightly packed.
const TextureInfo& TextureCache::Pixels(std::uint64_t i_Owner, int i_Width, int i_Height, const std::uint8_t* i_Rgba,
                                        std::uint64_t i_Revision)
{
    PixelTexture& entry = m_Pixels[i_Owner];
    if (entry.info.id && entry.revision == i_Revision) return entry.info;
    // GL's t axis runs up while the picture's rows run top first: the rows go up reversed, through a
    // buffer that is kept, so a playing video allocates nothing per frame.
    const std::size_t row = static_cast<std::size_t>(i_Width) * 4;
    m_FlipBuffer.resize(row * static_cast<std::size_t>(i_Height));
    for (int y = 0; y < i_Height; ++y)
        std::copy_n(i_Rgba + static_cast<std::size_t>(y) * row, row,
                    m_FlipBuffer.data() + static_cast<std::size_t>(i_Height - 1 - y) * row);
    // Evaluated before an id is generated, since a missing id is what marks the first upload. A
    // first upload or a new size allocates storage; otherwise the existing storage is overwritten
    // in place.
    const bool resized = !entry.info.id || entry.info.width != i_Width || entry.info.height != i_Height;
    if (!entry.info.id) glGenTextures(1, &entry.info.id);
    glBindTexture(GL_TEXTURE_2D, entry.info.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (resized)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, i_Width, i_Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_FlipBuffer.data());
        // Filter and wrap settings belong to the texture object, so the later in-place uploads
        // need not repeat them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, i_Width, i_Height, GL_RGBA, GL_UNSIGNED_BYTE, m_FlipBuffer.data());
    entry.info.width = i_Width;
    entry.info.height = i_Height;
    entry.info.worldSize = glm::vec2(static_cast<float>(i_Width), static_cast<float>(i_Height)) / 100.0f;
    // Stored last, with the size, so the next call can compare against what was really uploaded.
    entry.revision = i_Revision;
    return entry.info;
}

// Goes through Get first, so the path also has a clamped entry; Destroy compares the two ids to
// tell whether the repeating one is a texture of its own.
const TextureInfo& TextureCache::GetRepeating(const std::string& i_Path)
{
    if (auto it = m_Repeating.find(i_Path); it != m_Repeating.end()) return it->second;
    // A second texture of the same picture, wrapping: the clamped one keeps clean edges for every
    // sprite that does not scroll. A path without a picture scrolls its (clamped) stand-in.
    const TextureInfo& clamped = Get(i_Path);
    TextureInfo info = clamped;
    // The cache keeps no pixels, so the picture is read from disk a second time here, once per
    // path.
    const RgbaImage image = clamped.width > 0 ? LoadImage(i_Path) : RgbaImage{};
    if (!image.Empty()) info.id = CreateTexture(image, true, true);
    else info.id = 0;
    // With no picture the entry shares the clamped texture's id, and is cached too, so the failed
    // load is not repeated.
    if (!info.id) info = clamped;
    return m_Repeating.emplace(i_Path, info).first->second;
}

} // namespace engine::gles3
