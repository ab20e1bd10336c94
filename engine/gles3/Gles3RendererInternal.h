#pragma once
// The GLES 3 renderer's frame state, shared by the files of its passes; only Gles3*.cpp include it.
//   Gles3Renderer.cpp          setup, the frame (the passes in order), readback
//   Gles3Scene.cpp             the scene walk and the camera: what a frame draws and from where
//   Gles3Meshes.cpp            mesh and skinned-mesh draw calls, materials, skin bindings
//   Gles3OpaquePass.cpp        pass 2: opaque meshes
//   Gles3OutlinePass.cpp       pass 3: outlines
//   Gles3TransparentPass.cpp   pass 4: see-through world items, sorted
//   Gles3WorldQuads.cpp        the quads of pass 4: sprites, lines, trails, particles
//   Gles3CanvasPass.cpp        world-space canvases (end of pass 4) and screen-space canvases (pass 5)
// The pass numbers are those of Gles3Renderer.h.

#include "engine/core/Object.h"
#include "engine/gles3/Gles3Internal.h"
#include "engine/gles3/Gles3Renderer.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

class Camera;
class Canvas;
class Component;
class GameObject;
class Light;
class LineRenderer;
class MeshRenderer;
class Outline;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TrailRenderer;

struct Gles3Renderer::Impl
{
    struct SkinEntry
    {
        Ref<SkinnedMeshRenderer> renderer;
        std::string mesh;                         // the mesh path bound
        std::vector<const void*> boneCells;       // identity of each bound bone (its liveness cell)
        std::vector<glm::mat4> inverseBind;       // inverse(P_i)
        gles3::GpuMesh gpu;
    };

    /// A see-through world item, sorted by (order, farther first, scene order).
    struct WorldItem
    {
        enum class eKind : std::uint8_t { Mesh, Sprite, Line, Trail, Particles };
        int order;
        float depth;
        std::uint32_t sequence;
        eKind kind;
        Component* component;
    };

    struct CanvasItem
    {
        int order;
        std::uint32_t sequence;
        Canvas* canvas;
    };

    Engine* engine = nullptr;
    Sdl2Platform* platform = nullptr;
    RendererSettings settings;
    std::array<gles3::Program, static_cast<std::size_t>(gles3::eShader::Count)> programs{};
    std::array<gles3::GpuMesh, 5> builtin{};
    gles3::QuadBatch batch;
    gles3::TextureCache textures;
    gles3::TextSystem text;
    GLuint framebuffer = 0, colorBuffer = 0, depthStencil = 0;
    glm::ivec2 size{0};
    std::uint64_t frames = 0;
    RenderStats stats;

    // The camera and light of this frame.
    Camera* camera = nullptr;
    glm::mat4 view{1.0f}, viewProj{1.0f};
    glm::vec3 cameraPosition{0.0f}, cameraForward{0.0f, 0.0f, 1.0f};
    glm::vec2 viewportSize{1.0f};
    glm::vec3 lightDir{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{1.0f};
    GLenum frontFace = GL_CCW;

    // Gathered by the scene walk; cleared, never shrunk.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<Outline*> outlines;
    std::vector<WorldItem> worldItems;
    std::vector<CanvasItem> canvases;
    std::vector<Renderer*> outlineScratch;
    std::vector<glm::mat4> boneScratch;
    std::uint32_t sequence = 0;

    std::unordered_map<std::uint64_t, SkinEntry> skins;

    // -- Gles3Renderer.cpp --------------------------------------------------------------------------
    ~Impl() { Destroy(); }
    bool Init(std::string* o_Error);
    void Destroy();
    void Frame();
    void EnsureFramebuffer(glm::ivec2 i_Size);

    // -- Gles3Scene.cpp -----------------------------------------------------------------------------
    /// Fills the lists above in one walk of the hierarchy and chooses this frame's camera.
    void GatherScene();
    void Walk(GameObject& i_Object);
    /// Viewport, clear, view matrices and light of the chosen camera.
    void SetupCamera();
    float DepthOf(const glm::vec3& i_World) const { return glm::dot(i_World - cameraPosition, cameraForward); }

    // -- Gles3Meshes.cpp ----------------------------------------------------------------------------
    const gles3::Program& P(gles3::eShader i_Shader) const { return programs[static_cast<std::size_t>(i_Shader)]; }
    void UseLit(const gles3::Program& i_Program) const;
    void SetFrontFace(const glm::mat4& i_Model);
    Color MaterialColor(const Renderer& i_Renderer, Color i_Default = colors::White) const;
    float MaterialDesaturate(const Renderer& i_Renderer) const;
    const gles3::GpuMesh* BuiltinFor(const std::string& i_Path);
    // Meshes: the colour and desaturation are set by the caller for lit programs.
    void DrawMesh(const gles3::Program& i_Program, MeshRenderer& i_Renderer, bool i_SetMaterial);
    void DrawSkinned(const gles3::Program& i_Program, SkinnedMeshRenderer& i_Renderer, bool i_SetMaterial);
    /// The renderer's binding, made now if it has none or its mesh or bones changed.
    SkinEntry* SkinFor(SkinnedMeshRenderer& i_Renderer);
    /// Forgets the bindings of renderers that are gone.
    void ForgetDeadSkins();

    // -- the passes, in frame order -----------------------------------------------------------------
    void DrawOpaque();
    void DrawOutlines();
    void DrawWorldItems();
    void DrawCanvases(bool i_WorldSpace);

    // -- Gles3WorldQuads.cpp: world quads into the batch ---------------------------------------------
    void AddSprite(SpriteRenderer& i_Sprite);
    void AddLine(LineRenderer& i_Line);
    void AddTrail(TrailRenderer& i_Trail);
    void AddParticles(ParticleSystem& i_System);
    /// A camera-facing strip through `i_Count` points given by `i_Point(i)` (position, width, colour).
    template <class F> void AddStrip(std::size_t i_Count, const gles3::QuadState& i_State, F&& i_Point);
};

} // namespace engine
