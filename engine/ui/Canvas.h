#pragma once
// Canvases: the roots of UI hierarchies.
//
// A screen-space canvas (overlay, or camera mode) covers the whole screen. It keeps its own object
// at the screen centre, unrotated, scaled by its scale factor, and sizes its rectangle to the screen
// divided by that factor; so the elements under it are laid out in canvas units, while their world
// positions are screen pixels from the bottom-left corner. Both screen-space modes are laid out and
// hit-tested the same way; in camera mode the camera only matters to the window backend (which
// camera's pass draws the canvas). Keep screen-space canvases at the scene root: the canvas places
// its object in world space and sets its local scale.
//
// A world-space canvas is an ordinary object in the scene (a character's health bar): its rectangle
// is authored like any other, and the event system does not send it pointer events.
//
// A canvas inside another canvas is a nested canvas: it lays out like any element, takes the root's
// scale factor and, unless it overrides sorting, the root's sorting order.
//
// Scale factor: the CanvasScaler on the root canvas's object decides it from the screen metrics;
// without one, the canvas's own constant factor applies (1 by default). Screen changes re-lay the
// canvas out at once (it listens to Screen::OnChanged while enabled).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine
{

class Camera;
class RectTransform;

enum class eRenderMode : std::uint8_t
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

class Canvas : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;


    /// The render mode of the root canvas (a nested canvas reports its root's).
    eRenderMode RenderMode() const;
    void SetRenderMode(eRenderMode i_Mode);
    bool IsScreenSpace() const { return RenderMode() != eRenderMode::WorldSpace; }

    /// Drawing order among canvases: higher draws later, on top, and is hit first.
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int i_Order) { m_SortingOrder = i_Order; }
    /// A nested canvas with override sorting sorts by its own order, as if it were a root.
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool i_Override) { m_OverrideSorting = i_Override; }
    /// The canvas whose sorting order this one draws with (itself when root or overriding).
    const Canvas& SortingRoot() const;
    int EffectiveSortingOrder() const { return SortingRoot().m_SortingOrder; }

    /// The camera of camera mode and world-space canvases (world-space projection), or none.
    const Ref<Camera>& WorldCamera() const { return m_WorldCamera; }
    void SetWorldCamera(Camera* i_Camera);
    /// World units in front of the camera at which camera mode canvases are drawn.
    float PlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float i_Distance) { m_PlaneDistance = i_Distance; }

    /// Screen pixels per canvas unit, from the root canvas (and its scaler).
    float ScaleFactor() const;
    /// The constant factor used without an enabled CanvasScaler (values <= 0 are ignored).
    void SetScaleFactor(float i_Factor);

    /// True when no canvas sits above this one.
    bool IsRootCanvas() const;
    /// The top-most canvas of this hierarchy (itself when root).
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;

    /// World-space canvases read from the front whichever side the camera is on: when the canvas's
    /// +X axis points to the left of the camera's view, this is the turn by 180 degrees around the
    /// canvas's own vertical axis through its origin that a renderer applies before drawing (left
    /// multiplied onto each graphic's local-to-world matrix); otherwise, and for screen-space
    /// canvases, the identity.
    glm::mat4 ReadingTurn(const Camera& i_Camera) const;

    /// Re-lays out a screen-space root canvas for the current screen and scale factor: places its
    /// object, resizes its rectangle and, when the size changed, repositions everything under it.
    /// Cheap when nothing changed; the event system calls it before hit testing.
    void Refresh();

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    eRenderMode m_RenderMode = eRenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = 100.0f;
    float m_ScaleFactor = 1.0f;
    glm::vec2 m_LaidOutSize{-1.0f}; // canvas-unit size of the last layout
};

} // namespace engine
