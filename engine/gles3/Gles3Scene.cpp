// The GLES 3 renderer's view of the scene: one walk of the hierarchy gathers the frame's cameras,
// lights and renderers, and the chosen camera sets the viewport, clears and matrices (pass 1 of
// Gles3Renderer.h) and picks the light the lit passes use.

#include "engine/gles3/Gles3RendererInternal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine
{

using namespace gles3;

void Gles3Renderer::Impl::GatherScene()
{
    // The lists hold raw pointers into the scene, so they are rebuilt every frame and must not be
    // used after objects are destroyed.
    cameras.clear();
    lights.clear();
    meshes.clear();
    skinned.clear();
    outlines.clear();
    worldItems.clear();
    canvases.clear();
    // Numbering restarts with each walk. DrawOpaque continues from where the walk stops when it
    // appends see-through meshes.
    sequence = 0;
    Scene& scene = engine->GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) Walk(scene.Root(i));

    // Last frame's camera may be gone or disabled, so the choice starts over. The first camera
    // tagged "MainCamera" in hierarchy order wins.
    camera = nullptr;
    for (Camera* c : cameras)
        if (c->GetGameObject().CompareTag("MainCamera"))
        {
            camera = c;
            break;
        }
    // Without a tagged camera the first enabled one is used. With none at all the pointer stays
    // null, and Frame skips the world passes.
    if (!camera && !cameras.empty()) camera = cameras.front();
}

void Gles3Renderer::Impl::SetupCamera()
{
    // The camera's pixel rectangle is in Screen pixels; the framebuffer is the drawable, which the
    // platform keeps equal to Screen (a test may set Screen otherwise: the picture then scales).
    const Rect r = camera->PixelRect();
    // Converts Screen pixels to framebuffer pixels: a 1920 x 1080 framebuffer with a 960 x 540
    // Screen gives a scale of 2 on both axes. The lower bound of 1 prevents division by zero.
    const glm::vec2 scale = glm::vec2(size) / glm::max(Screen::Size(), glm::vec2(1.0f));
    const glm::ivec2 lo(glm::floor(r.position * scale));
    const glm::ivec2 extent(glm::ceil(r.size * scale));
    // At least one pixel is kept each way, so a camera with an empty rectangle still yields a
    // nonzero viewportSize.
    glViewport(lo.x, lo.y, std::max(extent.x, 1), std::max(extent.y, 1));
    // glClear ignores the viewport but respects the scissor, so this confines the clear to the
    // camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(lo.x, lo.y, std::max(extent.x, 1), std::max(extent.y, 1));
    viewportSize = glm::vec2(std::max(extent.x, 1), std::max(extent.y, 1));

    GLbitfield clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    const Camera::eClearFlags flags = camera->ClearFlags();
    // Skybox is handled like SolidColor and fills with the background colour. Other flags leave
    // the colour buffer's contents alone.
    if (flags == Camera::eClearFlags::SolidColor || flags == Camera::eClearFlags::Skybox)
    {
        const Color& bg = camera->BackgroundColor();
        glClearColor(bg.x, bg.y, bg.z, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClearStencil(0);
    // Stencil is cleared even for Nothing, because DrawOutlines restarts its reference values at 1
    // each frame and old marks would cut holes in new outlines.
    if (flags != Camera::eClearFlags::Nothing) glClear(clear);
    else glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    view = camera->ViewMatrix();
    viewProj = camera->ProjectionMatrix() * view;
    cameraPosition = camera->GetTransform().Position();
    // DepthOf projects onto this direction: with the camera at z = -10 facing +z, a point at the
    // origin has depth 10, and points behind the camera are negative.
    cameraForward = camera->GetTransform().Forward();

    // The default light is set first and stays unless the loop finds a directional light. Only the
    // first one in walk order counts; other light types are passed over.
    lightDir = glm::normalize(settings.defaultLightDirection);
    lightColor = glm::vec3(settings.defaultLightColor);
    for (Light* l : lights)
        if (l->Type() == Light::eType::Directional)
        {
            lightDir = glm::normalize(l->GetTransform().Forward());
            // Intensity scales the colour without clamping, so 0.8 at intensity 1.5 gives 1.2.
            lightColor = glm::vec3(l->GetColor()) * l->Intensity();
            break;
        }
}

void Gles3Renderer::Impl::Walk(GameObject& i_Object)
{
    // Returning here also skips all children, so an inactive object hides its whole subtree.
    if (!i_Object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < i_Object.ComponentCount(); ++i)
    {
        Component& c = i_Object.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        // Every enabled component takes a number, drawn or not. Gaps are harmless, since the
        // values only break ties by scene order.
        const std::uint32_t seq = sequence++;
        if (auto* renderer = dynamic_cast<Renderer*>(&c))
        {
            // Depths are known once the camera is chosen (DrawWorldItems).
            const float depth = 0.0f;
            using eKind = WorldItem::eKind;
            // See-through meshes go in this list too; DrawOpaque checks the material's alpha and
            // moves them to worldItems.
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
            // A particle system with no ParticleSystemRenderer is still drawn, at order 0, whereas
            // one whose renderer is disabled is left out.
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
            // A nested canvas that doesn't override sorting gets no entry of its own. World-space
            // and screen-space canvases share this list, and DrawCanvases is called once for each
            // kind.
            if (canvas->IsRootCanvas() || canvas->OverrideSorting())
                canvases.push_back({canvas->EffectiveSortingOrder(), seq, canvas});
        }
    }
    // Children follow their parent's components, so sequence numbers run depth first, parents
    // before children and siblings in order.
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) Walk(i_Object.Child(i));
}

} // namespace engine
