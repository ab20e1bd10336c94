/*
 * Finds a canvas's root and sorting canvas by walking up the hierarchy, and fits a screen-space
 * root canvas to the screen. The walks cache nothing, so a new parent counts from the next query.
 * Refresh does the layout, on enabling, on screen changes and after a change of mode or factor;
 * m_LaidOutSize lets it skip the children when the rectangle is already right.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine
{

namespace
{
const Canvas* ParentCanvas(const Canvas& i_Canvas)
{
    const GameObject* parent = i_Canvas.GetGameObject().Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}
} // namespace

eRenderMode Canvas::RenderMode() const { return RootCanvas().m_RenderMode; }

void Canvas::SetRenderMode(eRenderMode i_Mode)
{
    m_RenderMode = i_Mode;
    // No real screen size equals -1, so the next screen-space layout runs in full.
    m_LaidOutSize = glm::vec2(-1.0f);
    Refresh();
}

void Canvas::SetWorldCamera(Camera* i_Camera) { m_WorldCamera = i_Camera; }

bool Canvas::IsRootCanvas() const { return ParentCanvas(*this) == nullptr; }

const Canvas& Canvas::RootCanvas() const
{
    const Canvas* root = this;
    while (const Canvas* up = ParentCanvas(*root)) root = up;
    return *root;
}

Canvas& Canvas::RootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas*>(this)->RootCanvas()); }

const Canvas& Canvas::SortingRoot() const
{
    const Canvas* c = this;
    // Climbs until a canvas overrides sorting or has no canvas above it, so an override halfway up
    // shields those below from the root's order.
    while (!c->m_OverrideSorting)
    {
        const Canvas* up = ParentCanvas(*c);
        if (!up) break;
        c = up;
    }
    return *c;
}

float Canvas::ScaleFactor() const
{
    const Canvas& root = RootCanvas();
    // A nested canvas ignores its own factor and scaler.
    if (&root != this) return root.ScaleFactor();
    if (m_RenderMode != eRenderMode::WorldSpace)
        if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
            return scaler->ComputeScaleFactor(Screen::Size());
    return m_ScaleFactor;
}

void Canvas::SetScaleFactor(float i_Factor)
{
    // Refresh divides by the factor, so zero must not get in.
    if (i_Factor <= 0.0f) return;
    m_ScaleFactor = i_Factor;
    Refresh();
}

void Canvas::Refresh()
{
    if (!IsRootCanvas() || m_RenderMode == eRenderMode::WorldSpace) return;
    RectTransform& rect = RectTransform::Require(GetGameObject());
    const float scale = ScaleFactor();
    const glm::vec2 screen = Screen::Size();
    // A 1920x1080 screen at factor 2 gives 960x540 units; the local scale of 2 below brings that
    // back to 1920x1080 pixels around (960, 540).
    const glm::vec2 size = screen / scale;

    Transform& t = GetTransform();
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(scale));
    t.SetPosition(glm::vec3(screen * 0.5f, 0.0f));
    rect.MarkPushed();
    // Someone else may have written the rectangle (a template, a size change): it is laid out
    // again then too, not only when the screen or the factor changed.
    const bool current = size == m_LaidOutSize && rect.m_SizeDelta == size && rect.m_Pivot == glm::vec2(0.5f) &&
                         rect.m_AnchorMin == glm::vec2(0.0f) && rect.m_AnchorMax == glm::vec2(0.0f);
    if (current) return;

    // AdoptChildren runs while the rectangle still has its old values, PushChildren once the new
    // ones are set; keep that order around the assignments.
    rect.AdoptChildren();
    rect.m_AnchorMin = rect.m_AnchorMax = glm::vec2(0.0f);
    rect.m_Pivot = glm::vec2(0.5f);
    rect.m_SizeDelta = size;
    rect.PushChildren();
    m_LaidOutSize = size;
}

// The listener captures this, so it must not outlive the canvas.
Canvas::~Canvas() { Screen::OnChanged().Remove(this); }

void Canvas::Awake() { RectTransform::Require(GetGameObject()); }

void Canvas::OnEnable()
{
    Screen::OnChanged().Add(this, [this](const ScreenMetrics&) { Refresh(); });
    Refresh();
}

void Canvas::OnDisable() { Screen::OnChanged().Remove(this); }

glm::mat4 Canvas::ReadingTurn(const Camera& i_Camera) const
{
    if (IsScreenSpace()) return glm::mat4(1.0f);
    const glm::mat4 canvas = RootCanvas().GetTransform().LocalToWorldMatrix();
    const glm::vec3 textRight(canvas[0]);
    if (glm::dot(textRight, i_Camera.GetTransform().Right()) >= 0.0f) return glm::mat4(1.0f);
    // Negating the canvas's x and z axes turns it half round its y axis (no mirror: the determinant
    // stays positive).
    const glm::mat4 turn = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, -1.0f));
    // Read right to left: world to canvas space, the half turn, then back to world. Canvas point
    // (1, 2, 3) ends up at (-1, 2, -3).
    return canvas * turn * glm::inverse(canvas);
}

} // namespace engine
