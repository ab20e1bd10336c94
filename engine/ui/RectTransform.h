#pragma once
// UI rectangles: where a UI element sits inside its parent's rectangle.
//
// Layout model. Every UI element has a rectangle defined against its parent's rectangle:
//   anchorMin, anchorMax  fractions of the parent rectangle (0,0 = its bottom-left, 1,1 = top-right);
//                         equal anchors pin the element to a point, different ones stretch it
//   sizeDelta             the element's size minus the size of its anchor area
//                         (with equal anchors: simply its width and height)
//   pivot                 the point of the element (fractions of its own rectangle) that is placed,
//                         rotated and scaled around
//   anchoredPosition      where the pivot sits relative to the anchor reference point, which is the
//                         point of the anchor area at the pivot's fractions; z is the local depth
// so, with P the parent rectangle in the parent's local units (pivot at its origin):
//   size        = (anchorMax - anchorMin) * P.size + sizeDelta
//   local rect  = [-pivot * size, (1 - pivot) * size]                       (own pivot at origin)
//   local pos   = P.min + P.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// Units are canvas units: screen pixels divided by the canvas scale factor.
//
// The object's Transform carries the result (its local position), plus rotation and scale, so a UI
// element also moves, turns and scales like any object and its children follow. The canvas at the top
// of a screen-space hierarchy places itself at the screen centre with the scale factor as its scale,
// which makes world units under it screen pixels (origin bottom-left).
//
// Who owns the position. The rectangle keeps the anchored position as the truth and writes the local
// position from it whenever its own or an ancestor's layout changes. Code may also move the Transform
// directly (an off-screen pointer is placed in screen pixels): the next read of the anchored position,
// or the next layout change, notices that the Transform no longer holds what was written and takes
// the anchored position back from it, so both ways of moving an element stay consistent. In a
// template, author the anchored position: it replaces whatever local position the template's
// transform gives the object.

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"

#include <glm/glm.hpp>

#include <array>

namespace engine
{

class Camera;
class Canvas;

class RectTransform : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;


    /// The RectTransform of an object, added when it has none.
    static RectTransform& Require(GameObject& io_Object);

    // -- layout settings ----------------------------------------------------------------------------
    glm::vec2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const glm::vec2& i_Anchor);
    glm::vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const glm::vec2& i_Anchor);
    /// Both anchors at once (one layout pass instead of two).
    void SetAnchors(const glm::vec2& i_Min, const glm::vec2& i_Max);
    glm::vec2 Pivot() const { return m_Pivot; }
    void SetPivot(const glm::vec2& i_Pivot);
    /// Canvas units added to the anchor area's size.
    glm::vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const glm::vec2& i_SizeDelta);
    /// Sets the size in canvas units, whatever the anchors (sizeDelta absorbs the difference).
    void SetSize(const glm::vec2& i_Size);

    /// Canvas units from the anchor reference point to the pivot.
    glm::vec2 AnchoredPosition() const { return glm::vec2(AnchoredPosition3D()); }
    void SetAnchoredPosition(const glm::vec2& i_Position);
    /// The anchored position with the local depth as z.
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& i_Position);

    // -- derived geometry ---------------------------------------------------------------------------
    /// The rectangle in the element's own local units, relative to its pivot.
    Rect LocalRect() const;
    /// Width and height in canvas units.
    glm::vec2 Size() const { return LocalRect().size; }
    /// The four corners in world space: bottom-left, top-left, top-right, bottom-right. Under a
    /// screen-space canvas, world space is screen pixels.
    std::array<glm::vec3, 4> WorldCorners() const;
    /// The screen-pixel bounds of the element (origin bottom-left). Screen-space canvases need no
    /// camera; for a world-space canvas the corners are projected with `i_Camera`, else the canvas's
    /// camera, else the main camera (without any, the world XY bounds are returned).
    Rect ScreenRect(const Camera* i_Camera = nullptr) const;
    /// True when the screen point falls on the element: inside its rectangle after undoing its and
    /// its parents' position, rotation and scale (min edges inclusive, max edges exclusive). An
    /// element scaled to nothing contains no point. Cameras as for ScreenRect.
    bool ContainsScreenPoint(const glm::vec2& i_Screen, const Camera* i_Camera = nullptr) const;

    /// The parent's RectTransform, or nullptr at the top of a UI hierarchy.
    RectTransform* ParentRect() const;
    /// The nearest canvas up the hierarchy (this object included), or nullptr.
    Canvas* GetCanvas() const;

    void Awake() override;

  private:
    friend class Canvas;

    /// The parent rectangle in the parent's local units (zero-sized at the origin when none).
    Rect ParentLocalRect() const;
    glm::vec2 AnchorReference() const;
    /// Takes the anchored position back from the Transform if someone else moved it.
    void Adopt() const;
    /// Writes the local position from the anchored position.
    void Push();
    /// Records the Transform's current local position as written by the layout.
    void MarkPushed();
    void AdoptChildren() const;
    void PushChildren();
    /// A change of anchors, pivot or size: children re-read their positions first, then everything
    /// under this rectangle is laid out again.
    template <class F> void ChangeLayout(F&& i_Change);

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_SizeDelta{100.0f};
    mutable glm::vec3 m_AnchoredPosition{0.0f};
    mutable glm::vec3 m_Pushed{0.0f}; // local position last written by the layout
    mutable bool m_HasPushed = false;
};

} // namespace engine
