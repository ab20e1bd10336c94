/*
 * Computes UI rectangles on demand by recursing up through the parents, so sizes are never cached,
 * while positions are written into each Transform and must be refreshed when a layout changes.
 * Layout setters go through ChangeLayout, which reads back outside moves, applies the change, then
 * rewrites this element and its descendants. The last written position is the shared state that
 * tells an outside move from the layout's own. Screen queries combine the local rectangle with the
 * Transform's matrix, and use a camera only under a world-space canvas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine
{

RectTransform& RectTransform::Require(GameObject& io_Object)
{
    if (RectTransform* rect = io_Object.GetComponent<RectTransform>()) return *rect;
    return io_Object.AddComponent<RectTransform>();
}

// ---------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------

RectTransform* RectTransform::ParentRect() const
{
    GameObject* parent = GetGameObject().Parent();
    // A parent object without a RectTransform ends the chain, even if a rectangle exists higher
    // up.
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::ParentLocalRect() const
{
    const RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

Rect RectTransform::LocalRect() const
{
    const glm::vec2 parentSize = ParentLocalRect().size;
    // With a 400 x 300 parent, anchors (0,0) to (1,0) and sizeDelta (-20,50), the size is
    // (380,50); a pivot of (0.5,0) then puts the minimum corner at (-190,0).
    const glm::vec2 size = (m_AnchorMax - m_AnchorMin) * parentSize + m_SizeDelta;
    return {-m_Pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference() const
{
    const Rect parent = ParentLocalRect();
    // Each axis blends its anchors by its own pivot fraction: for a parent spanning -200 to 200,
    // anchors 0 and 1 with pivot 0.25 give -100.
    return parent.position + parent.size * glm::mix(m_AnchorMin, m_AnchorMax, m_Pivot);
}

void RectTransform::Adopt() const
{
    // Before the first Push the Transform holds nothing from the layout, so the stored anchored
    // position stands.
    if (!m_HasPushed) return;
    const glm::vec3 local = GetTransform().LocalPosition();
    if (local == m_Pushed) return;
    // Solves Push's sum backwards, so the anchors, pivot and parent size must still be those the
    // position was made with. Depth has no anchor and is copied as is.
    m_AnchoredPosition = glm::vec3(glm::vec2(local) - AnchorReference(), local.z);
    m_Pushed = local;
}

void RectTransform::Push()
{
    // A screen-space root canvas places its own object; its anchored position means nothing.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas() && canvas->IsScreenSpace())
    {
        canvas->Refresh();
        return;
    }
    const glm::vec3 local(AnchorReference() + glm::vec2(m_AnchoredPosition), m_AnchoredPosition.z);
    GetTransform().SetLocalPosition(local);
    MarkPushed();
}

void RectTransform::MarkPushed()
{
    // Read back from the Transform, because Adopt compares exactly, without a tolerance.
    m_Pushed = GetTransform().LocalPosition();
    m_HasPushed = true;
}

void RectTransform::AdoptChildren() const
{
    const GameObject& self = GetGameObject();
    // Descends only through children with a RectTransform; a rectangle below a plain object has no
    // parent rectangle, so its layout does not depend on this one.
    for (std::size_t i = 0; i < self.ChildCount(); ++i)
        if (const RectTransform* child = self.Child(i).GetComponent<RectTransform>())
        {
            child->Adopt();
            child->AdoptChildren();
        }
}

void RectTransform::PushChildren()
{
    const GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i)
        if (RectTransform* child = self.Child(i).GetComponent<RectTransform>())
        {
            child->Push();
            child->PushChildren();
        }
}

template <class F> void RectTransform::ChangeLayout(F&& i_Change)
{
    // Both adopt passes must precede the change, since they subtract the old anchor reference. If
    // a centred element was moved to x = 30 in a parent spanning -100 to 100, adopting after its
    // anchors became 1 would store -70 instead of 30.
    Adopt();
    AdoptChildren();
    i_Change();
    Push();
    PushChildren();
}

void RectTransform::SetAnchorMin(const glm::vec2& i_Anchor)
{
    ChangeLayout([&] { m_AnchorMin = i_Anchor; });
}

void RectTransform::SetAnchorMax(const glm::vec2& i_Anchor)
{
    ChangeLayout([&] { m_AnchorMax = i_Anchor; });
}

void RectTransform::SetAnchors(const glm::vec2& i_Min, const glm::vec2& i_Max)
{
    ChangeLayout([&] {
        m_AnchorMin = i_Min;
        m_AnchorMax = i_Max;
    });
}

void RectTransform::SetPivot(const glm::vec2& i_Pivot)
{
    ChangeLayout([&] { m_Pivot = i_Pivot; });
}

void RectTransform::SetSizeDelta(const glm::vec2& i_SizeDelta)
{
    ChangeLayout([&] { m_SizeDelta = i_SizeDelta; });
}

void RectTransform::SetSize(const glm::vec2& i_Size)
{
    // Stretched across a 400-wide parent, a width of 100 stores a sizeDelta of -300. The element
    // still stretches: a parent grown to 500 makes it 200 wide.
    SetSizeDelta(i_Size - (m_AnchorMax - m_AnchorMin) * ParentLocalRect().size);
}

glm::vec3 RectTransform::AnchoredPosition3D() const
{
    // Even this read may update the stored position, which is why those fields are mutable.
    Adopt();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& i_Position)
{
    Adopt(); // keeps a depth that someone else gave the Transform
    m_AnchoredPosition = glm::vec3(i_Position, m_AnchoredPosition.z);
    // Moving the pivot leaves the local rectangle unchanged, so children keep their local
    // positions and need no push.
    Push();
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& i_Position)
{
    // No Adopt is needed, as all three components are replaced.
    m_AnchoredPosition = i_Position;
    Push();
}

void RectTransform::Awake()
{
    // Templates set the anchored position before the hierarchy above exists; now it does.
    Adopt();
    Push();
}

// ---------------------------------------------------------------------------------------------
// Screen geometry
// ---------------------------------------------------------------------------------------------

namespace
{
/// The camera that projects a world-space canvas, or nullptr.
const Camera* ProjectingCamera(const Canvas* i_Canvas, const Camera* i_Given)
{
    if (i_Given) return i_Given;
    // The camera is taken from the root canvas, so a nested canvas uses its root's.
    if (i_Canvas)
        if (const Camera* own = i_Canvas->RootCanvas().WorldCamera().Get()) return own;
    return Camera::Main();
}

// An element under no canvas counts as screen space, its world XY being read as pixels.
bool ScreenSpace(const Canvas* i_Canvas) { return !i_Canvas || i_Canvas->IsScreenSpace(); }
} // namespace

std::array<glm::vec3, 4> RectTransform::WorldCorners() const
{
    const Rect r = LocalRect();
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    const glm::vec2 lo = r.Min();
    const glm::vec2 hi = r.Max();
    auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {world(lo.x, lo.y), world(lo.x, hi.y), world(hi.x, hi.y), world(hi.x, lo.y)};
}

Rect RectTransform::ScreenRect(const Camera* i_Camera) const
{
    std::array<glm::vec3, 4> corners = WorldCorners();
    const Canvas* canvas = GetCanvas();
    if (!ScreenSpace(canvas))
        if (const Camera* camera = ProjectingCamera(canvas, i_Camera))
            for (glm::vec3& c : corners) c = camera->WorldToScreenPoint(c);
    // Bounds are taken over all four corners because rotation can make any of them extreme: a 100
    // x 100 square turned 45 degrees gives about 141 x 141.
    glm::vec2 lo(corners[0]);
    glm::vec2 hi(corners[0]);
    for (const glm::vec3& c : corners)
    {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& i_Screen, const Camera* i_Camera) const
{
    const Rect r = LocalRect();
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    const Canvas* canvas = GetCanvas();
    glm::vec2 local;
    if (ScreenSpace(canvas))
    {
        // Screen-space UI turns only about the axis facing the viewer, and may be flattened to zero
        // depth (a receive animation scales z to 0), so the point is taken back through the XY part
        // of the matrix alone.
        const glm::mat2 xy{glm::vec2(m[0]), glm::vec2(m[1])};
        const float det = glm::determinant(xy);
        // A zero scale in x or y leaves no inverse.
        if (std::abs(det) < 1e-12f) return false;
        // Undoes translation first, then rotation and scale: with the pivot at (500,300) and scale
        // 2, the point (520,300) becomes (10,0).
        local = glm::inverse(xy) * (i_Screen - glm::vec2(m[3]));
    }
    else
    {
        const Camera* camera = ProjectingCamera(canvas, i_Camera);
        if (!camera) return false;
        const Ray ray = camera->ScreenPointToRay(i_Screen);
        const float det = glm::determinant(m);
        // The whole matrix is inverted here, so unlike in the screen-space branch, zero z scale
        // also means no hit.
        if (std::abs(det) < 1e-12f) return false;
        const glm::mat4 inv = glm::inverse(m);
        const glm::vec3 o(inv * glm::vec4(ray.origin, 1.0f));
        // A w of 0 keeps translation out of the direction.
        const glm::vec3 d(inv * glm::vec4(ray.direction, 0.0f));
        // A ray parallel to the element's plane never meets it.
        if (std::abs(d.z) < 1e-9f) return false;
        // Finds where the ray crosses local z = 0: o.z = -10 and d.z = 2 give t = 5.
        const float t = -o.z / d.z;
        if (t < 0.0f) return false; // the element is behind the camera
        local = glm::vec2(o + d * t);
    }
    return r.Contains(local);
}

} // namespace engine
