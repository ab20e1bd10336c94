// The GLES 3 renderer's setup, its frame and the readback of the last frame. The frame runs the
// passes in the order of Gles3Renderer.h; each pass has a file of its own (see Gles3RendererInternal.h).
//
// Sections: [setup] [frame] [readback].
//
// Limits: one camera draws the world; shadows are not drawn.

#include "engine/gles3/Gles3Renderer.h"
#include "engine/gles3/PngFile.h"

#include "engine/core/Log.h"
#include "engine/gles3/Gles3RendererInternal.h"
#include "engine/platform/Sdl2Platform.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/SkinBinding.h"

#include <algorithm>

namespace engine
{

using namespace gles3;

// ---------------------------------------------------------------------------------------------
// [setup]
// ---------------------------------------------------------------------------------------------

bool Gles3Renderer::Impl::Init(std::string* o_Error)
{
    // Init compiles shaders and uploads meshes through GL, so the platform's context has to be
    // current before anything else here runs.
    platform->MakeCurrent();
    for (std::size_t i = 0; i < programs.size(); ++i)
    {
        const auto shader = static_cast<eShader>(i);
        std::string error;
        // The array index doubles as the eShader value, which is why P() can look a program up
        // with a plain cast. The loop relies on the enum running from 0 to Count without gaps.
        programs[i] = BuildProgram(VertexSource(shader), FragmentSource(shader), ShaderDefines(shader), &error);
        // A zero id means the build failed, and setup stops at the first one, reporting for
        // example "shader 3: " plus the build error. Programs built before it stay in the array
        // for Destroy to release.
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
    // The frame lists are cleared each frame but keep their capacity, so reserving here spares the
    // early frames some reallocations. These are starting sizes, not limits: a scene with 300
    // meshes just grows the vector once.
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
    // A null platform means there is nothing to release: either none was ever assigned or Destroy
    // has already run. Clearing it at the end makes a second call, such as the one from ~Impl, do
    // nothing.
    if (!platform) return;
    // The delete calls below act on whichever context is current, so the renderer's own must be
    // selected first.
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
    // The platform must be set before Init, which uses it at once. If Init fails, the unique_ptr
    // drops Impl and its destructor calls Destroy, which needs the same pointer to release what
    // was already made.
    impl->engine = &io_Engine;
    impl->platform = &io_Platform;
    impl->settings = i_Settings;
    if (!impl->Init(o_Error)) return nullptr;
    std::unique_ptr<Gles3Renderer> renderer(new Gles3Renderer(std::move(impl)));
    // Registration comes last, so the engine is never handed a renderer whose setup failed.
    io_Engine.AddSubsystem(*renderer);
    return renderer;
}

Gles3Renderer::Gles3Renderer(std::unique_ptr<Impl> i_Impl) : m(std::move(i_Impl)) {}

Gles3Renderer::~Gles3Renderer()
{
    // This runs before the member m is destroyed, so the engine lets go of the renderer while its
    // GL state still exists. The engine therefore has to outlive the renderer.
    m->engine->RemoveSubsystem(*this);
}

void Gles3Renderer::Render() { m->Frame(); }
const RenderStats& Gles3Renderer::Stats() const { return m->stats; }
std::uint64_t Gles3Renderer::FrameCount() const { return m->frames; }

void Gles3Renderer::Impl::EnsureFramebuffer(glm::ivec2 i_Size)
{
    // A drawable of 0 x 0 becomes 1 x 1, which keeps the storage valid and the later divisions and
    // viewports nonzero.
    i_Size = glm::max(i_Size, glm::ivec2(1));
    // Storage is remade only when the size changes, so a steady window costs one comparison per
    // frame.
    if (framebuffer && i_Size == size) return;
    // The GL names are generated once. A resize gives the same renderbuffers new storage, which
    // discards the old picture.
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
    // Depth and stencil share one buffer. The stencil half holds the marks of the outline pass.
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

void Gles3Renderer::Impl::Frame()
{
    platform->MakeCurrent();
    // Counters restart here and the passes add to them, so Stats() describes one frame rather than
    // a running total.
    stats = {};
    const glm::ivec2 drawable = platform->DrawableSize();
    EnsureFramebuffer(drawable);
    // EnsureFramebuffer returns early when the size is unchanged, without binding anything, so the
    // target is bound here in either case.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    // This must precede the camera test below, since it fills the lists and sets or clears the
    // camera pointer.
    GatherScene();

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the write masks, and the outline pass turns depth writes off. Without this
    // reset, the next clear would leave the old depth values in place.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    if (camera)
    {
        SetupCamera();
        // The order matters: SetupCamera supplies the matrices and light, DrawOpaque lays down the
        // depth that later passes test against and appends see-through meshes to worldItems, and
        // DrawWorldItems then consumes that list.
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
    // Screen-space canvases need no camera, so a scene without one still shows its interface over
    // black.
    DrawCanvases(false);

    // Show it: copy to the window's framebuffer and swap.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER sets both the read and draw targets, undoing the split made for the
    // blit.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    platform->Present();

    ForgetDeadSkins();
    stats.textures = textures.Count();
    stats.glyphAtlases = text.AtlasCount();
    // Counted last, so ReadPixels treats the first frame as missing until it has been drawn
    // completely.
    ++frames;
}

// ---------------------------------------------------------------------------------------------
// [readback]
// ---------------------------------------------------------------------------------------------

RgbaImage Gles3Renderer::ReadPixels() const
{
    // Both tests are needed because the framebuffer exists from early in the first frame, before
    // it holds a finished picture.
    if (!m->framebuffer || m->frames == 0) return {};
    m->platform->MakeCurrent();
    RgbaImage image(m->size.x, m->size.y);
    std::vector<std::uint8_t> rows(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m->framebuffer);
    // Rows are packed without padding, matching the stride of width times 4 used below; a row 3
    // pixels wide takes 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m->size.x, m->size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images keep the top row first.
    const std::size_t stride = static_cast<std::size_t>(m->size.x) * 4;
    // Row y lands in row height - 1 - y. With a height of 4, GL's row 0 becomes image row 3 and
    // row 3 becomes row 0.
    for (int y = 0; y < m->size.y; ++y)
        std::copy_n(&rows[static_cast<std::size_t>(y) * stride], stride,
                    &image.pixels[static_cast<std::size_t>(m->size.y - 1 - y) * stride]);
    return image;
}

bool Gles3Renderer::SaveScreenshot(const std::filesystem::path& i_Path, std::string* o_Error) const
{
    const RgbaImage image = ReadPixels();
    // An empty image is how ReadPixels reports that there is no frame. Failures while writing are
    // reported by WritePng through the same o_Error.
    if (image.Empty())
    {
        if (o_Error) *o_Error = "no frame has been drawn yet";
        return false;
    }
    return WritePng(i_Path, image, o_Error);
}

} // namespace engine
