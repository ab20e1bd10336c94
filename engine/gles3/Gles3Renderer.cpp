// The GLES 3 renderer's frame: scene walk, offscreen framebuffer, world passes, canvases, readback
// (see Gles3Renderer.h for what each pass draws).
//
// Sections: [setup] [frame] [scene walk] [meshes] [skins] [outlines] [world quads] [canvases]
// [readback].
//
// Limits: one camera draws the world; shadows, submeshes (material slots past 0), mesh files and
// sliced or tiled images are not drawn as such. Meshes must have at most 65 536 vertices.

#include "engine/gles3/Gles3Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Sdl2Platform.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/gles3/Gles3Internal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinBinding.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <optional>

namespace engine
{

using namespace gles3;

struct Gles3Renderer::Impl
{
    struct SkinEntry
    {
        Ref<SkinnedMeshRenderer> renderer;
        std::string mesh;                         // the mesh path bound
        std::vector<const void*> boneCells;       // identity of each bound bone (its liveness cell)
        std::vector<glm::mat4> inverseBind;       // inverse(P_i)
        GpuMesh gpu;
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
    std::array<Program, static_cast<std::size_t>(eShader::Count)> programs{};
    std::array<GpuMesh, 5> builtin{};
    QuadBatch batch;
    TextureCache textures;
    TextSystem text;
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

    ~Impl() { Destroy(); }
    bool Init(std::string* o_Error);
    void Destroy();
    void Frame();
    void EnsureFramebuffer(glm::ivec2 i_Size);
    void Walk(GameObject& i_Object);
    void SetupCamera();
    float DepthOf(const glm::vec3& i_World) const { return glm::dot(i_World - cameraPosition, cameraForward); }

    const Program& P(eShader i_Shader) const { return programs[static_cast<std::size_t>(i_Shader)]; }
    void UseLit(const Program& i_Program) const;
    void SetFrontFace(const glm::mat4& i_Model);
    Color MaterialColor(const Renderer& i_Renderer, Color i_Default = colors::White) const;
    float MaterialDesaturate(const Renderer& i_Renderer) const;
    const GpuMesh* BuiltinFor(const std::string& i_Path);

    // Meshes: the colour and desaturation are set by the caller for lit programs.
    void DrawMesh(const Program& i_Program, MeshRenderer& i_Renderer, bool i_SetMaterial);
    void DrawSkinned(const Program& i_Program, SkinnedMeshRenderer& i_Renderer, bool i_SetMaterial);
    /// The renderer's binding, made now if it has none or its mesh or bones changed.
    SkinEntry* SkinFor(SkinnedMeshRenderer& i_Renderer);
    void DrawOpaque();
    void DrawOutlines();
    void DrawWorldItems();
    void DrawCanvases(bool i_WorldSpace);

    // World quads into the batch.
    void AddSprite(SpriteRenderer& i_Sprite);
    void AddLine(LineRenderer& i_Line);
    void AddTrail(TrailRenderer& i_Trail);
    void AddParticles(ParticleSystem& i_System);
    /// A camera-facing strip through `i_Count` points given by `i_Point(i)` (position, width, colour).
    template <class F> void AddStrip(std::size_t i_Count, const QuadState& i_State, F&& i_Point);
};

// ---------------------------------------------------------------------------------------------
// [setup]
// ---------------------------------------------------------------------------------------------

bool Gles3Renderer::Impl::Init(std::string* o_Error)
{
    platform->MakeCurrent();
    for (std::size_t i = 0; i < programs.size(); ++i)
    {
        const auto shader = static_cast<eShader>(i);
        std::string error;
        programs[i] = BuildProgram(VertexSource(shader), FragmentSource(shader), ShaderDefines(shader), &error);
        if (!programs[i].id)
        {
            if (o_Error) *o_Error = "shader " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    for (std::size_t i = 0; i < builtin.size(); ++i)
    {
        const auto shape = static_cast<eBuiltinMesh>(i);
        builtin[i] = UploadMesh(BuildBuiltinMesh(shape), shape != eBuiltinMesh::Quad);
    }
    batch.Create();
    if (!text.Init(settings.defaultFont, settings.defaultBoldFont, o_Error)) return false;
    cameras.reserve(8);
    lights.reserve(8);
    meshes.reserve(256);
    skinned.reserve(64);
    outlines.reserve(64);
    worldItems.reserve(256);
    canvases.reserve(32);
    outlineScratch.reserve(64);
    boneScratch.reserve(k_MaxSkinBones);
    return true;
}

void Gles3Renderer::Impl::Destroy()
{
    if (!platform) return;
    platform->MakeCurrent();
    for (Program& p : programs) DestroyProgram(p);
    for (GpuMesh& m : builtin) DestroyMesh(m);
    for (auto& [id, entry] : skins) DestroyMesh(entry.gpu);
    skins.clear();
    batch.Destroy();
    textures.Destroy();
    text.Destroy();
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
    framebuffer = colorBuffer = depthStencil = 0;
    platform = nullptr;
}

std::unique_ptr<Gles3Renderer> Gles3Renderer::Create(Engine& io_Engine, Sdl2Platform& io_Platform,
                                                     const RendererSettings& i_Settings, std::string* o_Error)
{
    auto impl = std::make_unique<Impl>();
    impl->engine = &io_Engine;
    impl->platform = &io_Platform;
    impl->settings = i_Settings;
    if (!impl->Init(o_Error)) return nullptr;
    std::unique_ptr<Gles3Renderer> renderer(new Gles3Renderer(std::move(impl)));
    io_Engine.AddSubsystem(*renderer);
    return renderer;
}

Gles3Renderer::Gles3Renderer(std::unique_ptr<Impl> i_Impl) : m(std::move(i_Impl)) {}

Gles3Renderer::~Gles3Renderer()
{
    m->engine->RemoveSubsystem(*this);
}

void Gles3Renderer::Render() { m->Frame(); }
const RenderStats& Gles3Renderer::Stats() const { return m->stats; }
std::uint64_t Gles3Renderer::FrameCount() const { return m->frames; }

void Gles3Renderer::Impl::EnsureFramebuffer(glm::ivec2 i_Size)
{
    i_Size = glm::max(i_Size, glm::ivec2(1));
    if (framebuffer && i_Size == size) return;
    if (!framebuffer)
    {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glGenRenderbuffers(1, &depthStencil);
    }
    size = i_Size;
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("the renderer's framebuffer is incomplete; frames will be blank");
    // A new buffer starts cleared, so a camera that never clears shows black rather than garbage.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// ---------------------------------------------------------------------------------------------
// [frame]
// ---------------------------------------------------------------------------------------------

void Gles3Renderer::Impl::Frame()
{
    platform->MakeCurrent();
    stats = {};
    const glm::ivec2 drawable = platform->DrawableSize();
    EnsureFramebuffer(drawable);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    // Gather this frame's cameras, lights and renderers in one walk of the hierarchy.
    cameras.clear();
    lights.clear();
    meshes.clear();
    skinned.clear();
    outlines.clear();
    worldItems.clear();
    canvases.clear();
    sequence = 0;
    Scene& scene = engine->GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) Walk(scene.Root(i));

    camera = nullptr;
    for (Camera* c : cameras)
        if (c->GetGameObject().CompareTag("MainCamera"))
        {
            camera = c;
            break;
        }
    if (!camera && !cameras.empty()) camera = cameras.front();

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    if (camera)
    {
        SetupCamera();
        DrawOpaque();
        DrawOutlines();
        DrawWorldItems();
        DrawCanvases(true);
    }
    else
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    DrawCanvases(false);

    // Show it: copy to the window's framebuffer and swap.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    platform->Present();

    // Forget skins whose renderer is gone.
    for (auto it = skins.begin(); it != skins.end();)
    {
        if (!it->second.renderer)
        {
            DestroyMesh(it->second.gpu);
            it = skins.erase(it);
        }
        else
            ++it;
    }
    stats.textures = textures.Count();
    stats.glyphAtlases = text.AtlasCount();
    ++frames;
}

void Gles3Renderer::Impl::SetupCamera()
{
    // The camera's pixel rectangle is in Screen pixels; the framebuffer is the drawable, which the
    // platform keeps equal to Screen (a test may set Screen otherwise: the picture then scales).
    const Rect r = camera->PixelRect();
    const glm::vec2 scale = glm::vec2(size) / glm::max(Screen::Size(), glm::vec2(1.0f));
    const glm::ivec2 lo(glm::floor(r.position * scale));
    const glm::ivec2 extent(glm::ceil(r.size * scale));
    glViewport(lo.x, lo.y, std::max(extent.x, 1), std::max(extent.y, 1));
    glEnable(GL_SCISSOR_TEST);
    glScissor(lo.x, lo.y, std::max(extent.x, 1), std::max(extent.y, 1));
    viewportSize = glm::vec2(std::max(extent.x, 1), std::max(extent.y, 1));

    GLbitfield clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    const Camera::eClearFlags flags = camera->ClearFlags();
    if (flags == Camera::eClearFlags::SolidColor || flags == Camera::eClearFlags::Skybox)
    {
        const Color& bg = camera->BackgroundColor();
        glClearColor(bg.x, bg.y, bg.z, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClearStencil(0);
    if (flags != Camera::eClearFlags::Nothing) glClear(clear);
    else glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    view = camera->ViewMatrix();
    viewProj = camera->ProjectionMatrix() * view;
    cameraPosition = camera->GetTransform().Position();
    cameraForward = camera->GetTransform().Forward();

    lightDir = glm::normalize(settings.defaultLightDirection);
    lightColor = glm::vec3(settings.defaultLightColor);
    for (Light* l : lights)
        if (l->Type() == Light::eType::Directional)
        {
            lightDir = glm::normalize(l->GetTransform().Forward());
            lightColor = glm::vec3(l->GetColor()) * l->Intensity();
            break;
        }
}

// ---------------------------------------------------------------------------------------------
// [scene walk]
// ---------------------------------------------------------------------------------------------

void Gles3Renderer::Impl::Walk(GameObject& i_Object)
{
    if (!i_Object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < i_Object.ComponentCount(); ++i)
    {
        Component& c = i_Object.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        const std::uint32_t seq = sequence++;
        if (auto* renderer = dynamic_cast<Renderer*>(&c))
        {
            // Depths are known once the camera is chosen (DrawWorldItems).
            const float depth = 0.0f;
            using eKind = WorldItem::eKind;
            if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer)) meshes.push_back(mesh);
            else if (auto* skin = dynamic_cast<SkinnedMeshRenderer*>(renderer)) skinned.push_back(skin);
            else if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer))
                worldItems.push_back({sprite->SortingOrder(), depth, seq, eKind::Sprite, sprite});
            else if (auto* line = dynamic_cast<LineRenderer*>(renderer))
                worldItems.push_back({line->SortingOrder(), depth, seq, eKind::Line, line});
            else if (auto* trail = dynamic_cast<TrailRenderer*>(renderer))
                worldItems.push_back({trail->SortingOrder(), depth, seq, eKind::Trail, trail});
        }
        else if (auto* system = dynamic_cast<ParticleSystem*>(&c))
        {
            const auto* look = i_Object.GetComponent<ParticleSystemRenderer>();
            const int order = look && look->IsActiveAndEnabled() ? look->SortingOrder() : 0;
            if (!look || look->IsActiveAndEnabled())
                worldItems.push_back({order, 0.0f, seq, WorldItem::eKind::Particles, system});
        }
        else if (auto* cam = dynamic_cast<Camera*>(&c)) cameras.push_back(cam);
        else if (auto* light = dynamic_cast<Light*>(&c)) lights.push_back(light);
        else if (auto* outline = dynamic_cast<Outline*>(&c)) outlines.push_back(outline);
        else if (auto* canvas = dynamic_cast<Canvas*>(&c))
        {
            if (canvas->IsRootCanvas() || canvas->OverrideSorting())
                canvases.push_back({canvas->EffectiveSortingOrder(), seq, canvas});
        }
    }
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) Walk(i_Object.Child(i));
}

// ---------------------------------------------------------------------------------------------
// [meshes]
// ---------------------------------------------------------------------------------------------

Color Gles3Renderer::Impl::MaterialColor(const Renderer& i_Renderer, Color i_Default) const
{
    const MaterialPtr& material = i_Renderer.SharedMaterial();
    return material && material->HasProperty(Material::k_Color) ? material->MainColor() : i_Default;
}

float Gles3Renderer::Impl::MaterialDesaturate(const Renderer& i_Renderer) const
{
    const MaterialPtr& material = i_Renderer.SharedMaterial();
    return material ? std::clamp(material->GetFloat("_Desaturate"), 0.0f, 1.0f) : 0.0f;
}

const GpuMesh* Gles3Renderer::Impl::BuiltinFor(const std::string& i_Path)
{
    const std::optional<eBuiltinMesh> shape = BuiltinMeshFromPath(i_Path);
    return shape ? &builtin[static_cast<std::size_t>(*shape)] : nullptr;
}

void Gles3Renderer::Impl::UseLit(const Program& i_Program) const
{
    glUseProgram(i_Program.id);
    glUniformMatrix4fv(i_Program.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(i_Program.lightDir, 1, &lightDir.x);
    glUniform3fv(i_Program.lightColor, 1, &lightColor.x);
    glUniform3f(i_Program.ambient, settings.ambient.x, settings.ambient.y, settings.ambient.z);
    glUniform2fv(i_Program.viewport, 1, &viewportSize.x);
}

void Gles3Renderer::Impl::SetFrontFace(const glm::mat4& i_Model)
{
    // The camera's view mirrors z (it looks along +Z, GL eyes along -Z), and a model may mirror too:
    // outward faces wind clockwise on screen when exactly one of them does.
    const bool mirrored = (glm::determinant(glm::mat3(view)) < 0.0f) != (glm::determinant(glm::mat3(i_Model)) < 0.0f);
    const GLenum face = mirrored ? GL_CW : GL_CCW;
    if (face != frontFace)
    {
        glFrontFace(face);
        frontFace = face;
    }
}

void Gles3Renderer::Impl::DrawMesh(const Program& i_Program, MeshRenderer& i_Renderer, bool i_SetMaterial)
{
    const GpuMesh* mesh = BuiltinFor(i_Renderer.Mesh());
    if (!mesh) return;
    const glm::mat4 model = i_Renderer.GetTransform().LocalToWorldMatrix();
    SetFrontFace(model);
    if (mesh->closed) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    if (i_SetMaterial)
    {
        const Color c = MaterialColor(i_Renderer);
        glUniform4fv(i_Program.color, 1, &c.x);
        glUniform1f(i_Program.desaturate, MaterialDesaturate(i_Renderer));
    }
    glUniformMatrix4fv(i_Program.model, 1, GL_FALSE, &model[0][0]);
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
}

// ---------------------------------------------------------------------------------------------
// [skins]
// ---------------------------------------------------------------------------------------------

namespace
{

BoneShape ShapeOf(const GameObject& i_Bone)
{
    BoneShape shape;
    shape.bindPose = i_Bone.GetTransform().LocalToWorldMatrix();
    std::vector<Collider*> colliders;
    i_Bone.GetComponents(colliders);
    for (const Collider* c : colliders)
    {
        if (c->IsTrigger()) continue;
        shape.center = c->Center();
        if (const auto* s = dynamic_cast<const SphereCollider*>(c))
        {
            shape.kind = BoneShape::eKind::Sphere;
            shape.radius = s->Radius();
        }
        else if (const auto* k = dynamic_cast<const CapsuleCollider*>(c))
        {
            shape.kind = BoneShape::eKind::Capsule;
            shape.radius = k->Radius();
            shape.height = k->Height();
            shape.direction = k->Direction();
        }
        else if (const auto* b = dynamic_cast<const BoxCollider*>(c))
        {
            shape.kind = BoneShape::eKind::Box;
            shape.size = b->Size();
        }
        break;
    }
    return shape;
}

} // namespace

Gles3Renderer::Impl::SkinEntry* Gles3Renderer::Impl::SkinFor(SkinnedMeshRenderer& i_Renderer)
{
    const auto& bones = i_Renderer.Bones();
    auto it = skins.find(i_Renderer.InstanceId());
    if (it != skins.end())
    {
        SkinEntry& e = it->second;
        bool same = e.mesh == i_Renderer.Mesh() && e.boneCells.size() == std::min(bones.size(), k_MaxSkinBones);
        for (std::size_t i = 0; same && i < e.boneCells.size(); ++i) same = e.boneCells[i] == bones[i].Cell().get();
        if (same) return &e;
        DestroyMesh(e.gpu);
        skins.erase(it);
    }
    // Bind in the pose the bones have now.
    SkinEntry e;
    e.renderer = &i_Renderer;
    e.mesh = i_Renderer.Mesh();
    std::vector<BoneShape> shapes;
    for (std::size_t i = 0; i < std::min(bones.size(), k_MaxSkinBones); ++i)
    {
        e.boneCells.push_back(bones[i].Cell().get());
        if (const GameObject* bone = bones[i].Get()) shapes.push_back(ShapeOf(*bone));
        else shapes.push_back(BoneShape{}); // a bone already gone: its vertices stay where they are bound
        e.inverseBind.push_back(glm::inverse(shapes.back().bindPose));
    }
    MeshData mesh;
    if (const std::optional<eBuiltinMesh> shape = BuiltinMeshFromPath(e.mesh))
    {
        mesh = BuildBuiltinMesh(*shape);
        mesh.Transform(i_Renderer.GetTransform().LocalToWorldMatrix());
    }
    else if (!shapes.empty())
        mesh = BuildBodyMesh(shapes);
    // Nothing to draw is remembered too (an entry without a mesh), so it is not bound again each frame.
    if (!mesh.vertices.empty() && mesh.vertices.size() <= 65535) e.gpu = UploadSkinnedMesh(BindSkin(mesh, shapes));
    return &skins.emplace(i_Renderer.InstanceId(), std::move(e)).first->second;
}

void Gles3Renderer::Impl::DrawSkinned(const Program& i_Program, SkinnedMeshRenderer& i_Renderer, bool i_SetMaterial)
{
    if (i_Renderer.Mesh().empty()) return;
    SkinEntry* skin = SkinFor(i_Renderer);
    if (!skin->gpu.vao) return;
    boneScratch.clear();
    const auto& bones = i_Renderer.Bones();
    for (std::size_t i = 0; i < skin->inverseBind.size(); ++i)
    {
        const GameObject* bone = i < bones.size() ? bones[i].Get() : nullptr;
        // A destroyed bone keeps its bind pose: B = P, so B * inverse(P) is the identity.
        boneScratch.push_back(bone ? bone->GetTransform().LocalToWorldMatrix() * skin->inverseBind[i] : glm::mat4(1.0f));
    }
    if (boneScratch.empty()) boneScratch.push_back(glm::mat4(1.0f));
    SetFrontFace(glm::mat4(1.0f));
    glEnable(GL_CULL_FACE);
    if (i_SetMaterial)
    {
        const Color c = MaterialColor(i_Renderer);
        glUniform4fv(i_Program.color, 1, &c.x);
        glUniform1f(i_Program.desaturate, MaterialDesaturate(i_Renderer));
    }
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(i_Program.model, 1, GL_FALSE, &identity[0][0]);
    glUniformMatrix4fv(i_Program.bones, static_cast<GLsizei>(boneScratch.size()), GL_FALSE, &boneScratch[0][0][0]);
    glBindVertexArray(skin->gpu.vao);
    glDrawElements(GL_TRIANGLES, skin->gpu.indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
}

void Gles3Renderer::Impl::DrawOpaque()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);

    const Program& lit = P(eShader::Lit);
    UseLit(lit);
    for (MeshRenderer* m : meshes)
    {
        if (MaterialColor(*m).w < 0.999f)
        {
            worldItems.push_back({m->SortingOrder(), DepthOf(m->GetTransform().Position()), sequence++,
                                  WorldItem::eKind::Mesh, m});
            continue;
        }
        DrawMesh(lit, *m, true);
        ++stats.meshes;
    }
    const Program& litSkinned = P(eShader::LitSkinned);
    UseLit(litSkinned);
    for (SkinnedMeshRenderer* s : skinned)
    {
        DrawSkinned(litSkinned, *s, true);
        ++stats.skinnedMeshes;
    }
    glBindVertexArray(0);
}

// ---------------------------------------------------------------------------------------------
// [outlines]
// ---------------------------------------------------------------------------------------------

void Gles3Renderer::Impl::DrawOutlines()
{
    if (outlines.empty()) return;
    const float widthScale = static_cast<float>(size.y) / std::max(settings.outlineReferenceHeight, 1.0f);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    int ref = 0;
    for (Outline* outline : outlines)
    {
        if (outline->Width() <= 0.0f || outline->GetColor().w <= 0.0f) continue;
        outlineScratch.clear();
        outline->GetGameObject().GetComponentsInChildren(outlineScratch);
        if (outlineScratch.empty()) continue;
        if (++ref > 255)
        {
            glClear(GL_STENCIL_BUFFER_BIT);
            ref = 1;
        }
        // 1. Mark the silhouette, whole (depth is not tested, so hidden parts count as well).
        glDisable(GL_DEPTH_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, ref, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        for (int pass = 0; pass < 2; ++pass)
        {
            // Pass 0 marks, pass 1 draws the pushed-out hull outside the mark.
            if (pass == 1)
            {
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glStencilFunc(GL_NOTEQUAL, ref, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                if (outline->Mode() == Outline::eMode::OutlineAll) glDisable(GL_DEPTH_TEST);
                else
                {
                    glEnable(GL_DEPTH_TEST);
                    glDepthFunc(outline->Mode() == Outline::eMode::OutlineVisible ? GL_LEQUAL : GL_GREATER);
                }
                if (outline->GetColor().w < 0.999f)
                {
                    glEnable(GL_BLEND);
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                }
            }
            const float width = pass == 0 ? 0.0f : outline->Width() * widthScale;
            for (int skinnedPass = 0; skinnedPass < 2; ++skinnedPass)
            {
                const Program& program = P(skinnedPass ? eShader::OutlineSkinned : eShader::Outline);
                UseLit(program);
                glUniform1f(program.width, width);
                glUniform4fv(program.color, 1, &outline->GetColor().x);
                for (Renderer* r : outlineScratch)
                {
                    if (!r->IsActiveAndEnabled()) continue;
                    if (skinnedPass == 0)
                    {
                        if (auto* mesh = dynamic_cast<MeshRenderer*>(r)) DrawMesh(program, *mesh, false);
                    }
                    else if (auto* skin = dynamic_cast<SkinnedMeshRenderer*>(r))
                        DrawSkinned(program, *skin, false);
                }
            }
            glDisable(GL_CULL_FACE);
        }
        glDisable(GL_BLEND);
        ++stats.outlines;
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

// ---------------------------------------------------------------------------------------------
// [world quads]
// ---------------------------------------------------------------------------------------------

template <class F> void Gles3Renderer::Impl::AddStrip(std::size_t i_Count, const QuadState& i_State, F&& i_Point)
{
    if (i_Count < 2) return;
    const bool ortho = camera->Orthographic();
    // Each point's two edge vertices lie across the strip's direction and the view direction, so the
    // strip always faces the camera.
    QuadVertex previous[2];
    for (std::size_t i = 0; i < i_Count; ++i)
    {
        const auto [p, width, color] = i_Point(i);
        const glm::vec3 before = std::get<0>(i_Point(i > 0 ? i - 1 : i));
        const glm::vec3 after = std::get<0>(i_Point(i + 1 < i_Count ? i + 1 : i));
        glm::vec3 tangent = after - before;
        if (glm::dot(tangent, tangent) < 1e-12f) tangent = glm::vec3(1.0f, 0.0f, 0.0f);
        const glm::vec3 toEye = ortho ? -cameraForward : cameraPosition - p;
        glm::vec3 side = glm::cross(tangent, toEye);
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(tangent, glm::vec3(0.0f, 1.0f, 0.0f));
        if (glm::dot(side, side) < 1e-12f) side = glm::vec3(0.0f, 1.0f, 0.0f);
        side = glm::normalize(side) * (width * 0.5f);
        const float v = static_cast<float>(i) / static_cast<float>(i_Count - 1);
        const QuadVertex a{p - side, {v, 0.0f}, color};
        const QuadVertex b{p + side, {v, 1.0f}, color};
        if (i > 0)
        {
            batch.AddQuad(i_State, previous[0], previous[1], b, a);
            ++stats.quads;
        }
        previous[0] = a;
        previous[1] = b;
    }
}

void Gles3Renderer::Impl::AddSprite(SpriteRenderer& i_Sprite)
{
    if (i_Sprite.Sprite().empty()) return;
    const TextureInfo& t = textures.Get(i_Sprite.Sprite());
    const Color color = i_Sprite.GetColor() * MaterialColor(i_Sprite);
    if (color.w <= 0.0f) return;
    const glm::mat4 m = i_Sprite.GetTransform().LocalToWorldMatrix();
    const glm::vec2 h = t.worldSize * 0.5f;
    const float u0 = i_Sprite.FlipX() ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = i_Sprite.FlipY() ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    batch.AddQuad({t.id, false, MaterialDesaturate(i_Sprite), {}}, {at(-h.x, -h.y), {u0, v0}, color},
                  {at(-h.x, h.y), {u0, v1}, color}, {at(h.x, h.y), {u1, v1}, color}, {at(h.x, -h.y), {u1, v0}, color});
    ++stats.quads;
}

void Gles3Renderer::Impl::AddLine(LineRenderer& i_Line)
{
    const auto& points = i_Line.Positions();
    if (points.size() < 2) return;
    const MaterialPtr& material = i_Line.SharedMaterial();
    const TextureInfo& t = material ? textures.Get(material->GetTexture("_MainTex")) : textures.White();
    const Color tint = MaterialColor(i_Line);
    const glm::mat4 m = i_Line.UseWorldSpace() ? glm::mat4(1.0f) : i_Line.GetTransform().LocalToWorldMatrix();
    const std::size_t n = points.size() + (i_Line.Loop() ? 1 : 0);
    AddStrip(n, {t.id, false, MaterialDesaturate(i_Line), {}}, [&](std::size_t i) {
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        const glm::vec3 p(m * glm::vec4(points[i % points.size()], 1.0f));
        return std::tuple{p, i_Line.WidthAt(f), i_Line.ColorAt(f) * tint};
    });
}

void Gles3Renderer::Impl::AddTrail(TrailRenderer& i_Trail)
{
    const std::size_t committed = i_Trail.PointCount();
    if (committed == 0) return;
    const MaterialPtr& material = i_Trail.SharedMaterial();
    const TextureInfo& t = material ? textures.Get(material->GetTexture("_MainTex")) : textures.White();
    const Color tint = MaterialColor(i_Trail);
    // The committed points, oldest first, then the object itself as the head.
    const glm::vec3 head = i_Trail.GetTransform().Position();
    const std::size_t n = committed + 1;
    AddStrip(n, {t.id, false, MaterialDesaturate(i_Trail), {}}, [&](std::size_t i) {
        const float fromHead = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        const glm::vec3 p = i < committed ? i_Trail.PointAt(i).position : head;
        return std::tuple{p, i_Trail.WidthAt(fromHead), i_Trail.ColorAt(fromHead) * tint};
    });
}

void Gles3Renderer::Impl::AddParticles(ParticleSystem& i_System)
{
    if (i_System.ParticleCount() == 0) return;
    const auto* look = i_System.GetComponent<ParticleSystemRenderer>();
    const MaterialPtr* material = look ? &look->SharedMaterial() : nullptr;
    const std::string* texturePath = material && *material ? &(*material)->GetTexture("_MainTex") : nullptr;
    const TextureInfo& t = texturePath && !texturePath->empty() ? textures.Get(*texturePath)
                                                                 : textures.Procedural(eProceduralSprite::Soft);
    const Color tint = look ? MaterialColor(*look) : colors::White;
    const QuadState state{t.id, false, look ? MaterialDesaturate(*look) : 0.0f, {}};
    const bool local = i_System.SimulationSpace() == eSimulationSpace::Local;
    const glm::mat4 m = local ? i_System.GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
    const float sizeScale = local ? glm::length(glm::vec3(m[0])) : 1.0f;
    const glm::quat rotation = camera->GetTransform().Rotation();
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const bool stretch = look && look->RenderMode() == ParticleSystemRenderer::eRenderMode::Stretch;
    for (const Particle& particle : i_System.Particles())
    {
        const glm::vec3 p(m * glm::vec4(particle.position, 1.0f));
        const glm::vec2 half = glm::vec2(particle.size) * (0.5f * sizeScale);
        glm::vec3 ax = right * half.x, ay = up * half.y;
        if (stretch && glm::dot(particle.velocity, particle.velocity) > 1e-8f)
        {
            // Stretched particles lie along their velocity, as long as they move in a tenth of a second.
            const glm::vec3 v = glm::vec3(m * glm::vec4(particle.velocity, 0.0f));
            const glm::vec3 along = glm::normalize(v);
            glm::vec3 across = glm::cross(along, cameraPosition - p);
            if (glm::dot(across, across) > 1e-12f)
            {
                ax = glm::normalize(across) * half.x;
                ay = along * (half.y + glm::length(v) * 0.05f);
            }
        }
        const Color c = particle.color * tint;
        batch.AddQuad(state, {p - ax - ay, {0, 0}, c}, {p - ax + ay, {0, 1}, c}, {p + ax + ay, {1, 1}, c},
                      {p + ax - ay, {1, 0}, c});
        ++stats.quads;
    }
}

void Gles3Renderer::Impl::DrawWorldItems()
{
    if (worldItems.empty()) return;
    for (WorldItem& item : worldItems) item.depth = DepthOf(item.component->GetTransform().Position());
    std::sort(worldItems.begin(), worldItems.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Program& quad = P(eShader::Quad);
    const auto flush = [&] {
        if (batch.Empty()) return;
        glUseProgram(quad.id);
        glDisable(GL_CULL_FACE);
        stats.drawCalls += batch.Draw(quad, viewProj);
    };
    for (const WorldItem& item : worldItems)
    {
        switch (item.kind)
        {
        case WorldItem::eKind::Mesh:
        {
            flush();
            const Program& lit = P(eShader::Lit);
            UseLit(lit);
            DrawMesh(lit, *static_cast<MeshRenderer*>(item.component), true);
            ++stats.meshes;
            break;
        }
        case WorldItem::eKind::Sprite: AddSprite(*static_cast<SpriteRenderer*>(item.component)); break;
        case WorldItem::eKind::Line: AddLine(*static_cast<LineRenderer*>(item.component)); break;
        case WorldItem::eKind::Trail: AddTrail(*static_cast<TrailRenderer*>(item.component)); break;
        case WorldItem::eKind::Particles: AddParticles(*static_cast<ParticleSystem*>(item.component)); break;
        }
    }
    flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// ---------------------------------------------------------------------------------------------
// [canvases]
// ---------------------------------------------------------------------------------------------

void Gles3Renderer::Impl::DrawCanvases(bool i_WorldSpace)
{
    if (canvases.empty()) return;
    std::sort(canvases.begin(), canvases.end(), [](const CanvasItem& a, const CanvasItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    CanvasDraw draw;
    draw.batch = &batch;
    draw.textures = &textures;
    draw.text = &text;
    draw.camera = i_WorldSpace ? camera : nullptr;
    draw.screenHeight = Screen::Size().y;
    for (const CanvasItem& item : canvases)
    {
        if (item.canvas->IsScreenSpace() == i_WorldSpace) continue;
        if (!i_WorldSpace) item.canvas->Refresh();
        AddCanvasGraphics(draw, *item.canvas);
    }
    stats.graphics += draw.graphics;
    if (batch.Empty()) return;

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glm::mat4 projection = viewProj;
    if (i_WorldSpace)
        glEnable(GL_DEPTH_TEST);
    else
    {
        // Screen-space canvases are laid out in Screen pixels, origin bottom-left.
        glDisable(GL_DEPTH_TEST);
        glViewport(0, 0, size.x, size.y);
        const glm::vec2 screen = glm::max(Screen::Size(), glm::vec2(1.0f));
        projection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -100000.0f, 100000.0f);
    }
    const Program& quad = P(eShader::Quad);
    glUseProgram(quad.id);
    stats.drawCalls += batch.Draw(quad, projection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------------
// [readback]
// ---------------------------------------------------------------------------------------------

RgbaImage Gles3Renderer::ReadPixels() const
{
    if (!m->framebuffer || m->frames == 0) return {};
    m->platform->MakeCurrent();
    RgbaImage image(m->size.x, m->size.y);
    std::vector<std::uint8_t> rows(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m->size.x, m->size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images keep the top row first.
    const std::size_t stride = static_cast<std::size_t>(m->size.x) * 4;
    for (int y = 0; y < m->size.y; ++y)
        std::copy_n(&rows[static_cast<std::size_t>(y) * stride], stride,
                    &image.pixels[static_cast<std::size_t>(m->size.y - 1 - y) * stride]);
    return image;
}

bool Gles3Renderer::SaveScreenshot(const std::filesystem::path& i_Path, std::string* o_Error) const
{
    const RgbaImage image = ReadPixels();
    if (image.Empty())
    {
        if (o_Error) *o_Error = "no frame has been drawn yet";
        return false;
    }
    return WritePng(i_Path, image, o_Error);
}

} // namespace engine
