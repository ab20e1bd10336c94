#pragma once
// Cameras: projection between the world and the screen, and a follow rig.
//
// Sections: [lens] projection settings, [viewport] the pixel area, [projection] world <-> screen,
// [rig] following and aiming at targets.
//
// Conventions. A camera looks along its object's forward axis (+Z of its transform), with +Y up and
// +X to the right, as every other object's axes read. Screen points are pixels from the bottom-left
// corner of the screen; their z is the depth: the distance in front of the camera, along its
// forward axis, in world units.
//
// Projection math, for a point p, the camera at position C with rotation R:
//   c = R^-1 (p - C)                      the point in camera axes; depth = c.z
//   perspective, vertical field of view f:  t = tan(f / 2)
//       ndc.x = c.x / (c.z * t * aspect)    ndc.y = c.y / (c.z * t)
//   orthographic, half-height s:
//       ndc.x = c.x / (s * aspect)          ndc.y = c.y / s
//   screen = viewport.xy + (ndc + 1) / 2 * viewport.size          (ndc in [-1, 1] is on screen)
// aspect is the viewport's width over its height. A point behind a perspective camera (c.z < 0)
// comes out mirrored through the screen centre with a negative z; callers that care test z. The
// inverse mappings (ScreenToWorldPoint, ViewportToWorldPoint) take the depth from the point's z.
// ViewMatrix and ProjectionMatrix give the same mapping in OpenGL conventions for the backend.
//
// Follow rig. When a follow target is set, every LateUpdate moves the camera toward
//   desired = target position + FollowOffset            (offset in world axes)
// by the frame-rate-independent exponential step
//   position += (desired - position) * (1 - exp(-ln(100) * dt / Damping))
// with dt the frame's scaled time: after `Damping` seconds a still target is 99 % of the way
// reached, however the time is cut into frames, because the remaining gap shrinks by the product
// of per-frame factors exp(-k dt_i) = exp(-k * sum dt_i). Damping 0 is rigid. A change of follow
// target snaps the camera onto the new target at its next update (no sweep across the arena at a
// level load). When a look-at target is set, the camera then turns to face it (world up as up),
// without damping, so the target stays centred.
// Kept area. With a kept area (a world box, e.g. an arena with its borders) the followed point is
// first clamped so that the view stays inside the box: across the two axes other than the offset's
// dominant one, the view's half extents at the offset's distance (half height d tan(fov / 2),
// half width that times the aspect; the vertical is world y) are kept from the box's faces, and on
// an axis where the box is smaller than the view the point is the box's middle. The camera then
// faces the clamped point instead of the look-at target, so a target near a wall walks across the
// screen rather than dragging empty space into view.
// Framing. A framing adjustment (SetFraming) moves the followed point by a world shift before the
// kept-area clamp and stands the camera further back along the offset's direction; the view's
// half extents grow with that extra distance. It lets a caller keep a second subject in view without
// changing the authored offset, which stays the caller's own (a pull-back with energy, say). The
// rig runs late in the LateUpdate pass (execution
// order 1000), after whatever moves the targets.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{

class Camera : public Component
{
    ENGINE_EXECUTION_ORDER(1000)

  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    enum class eClearFlags : std::uint8_t
    {
        Skybox = 0,
        SolidColor = 1,
        Depth = 2,
        Nothing = 3,
    };


    /// The first enabled camera tagged "MainCamera" in the current scene, or nullptr.
    static Camera* Main();

    // -- [lens] -----------------------------------------------------------------------------------
    /// Vertical field of view in degrees (perspective).
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float i_Degrees) { m_FieldOfView = glm::clamp(i_Degrees, 0.01f, 179.0f); }
    /// Near and far clip distances in world units.
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float i_Near) { m_Near = i_Near; }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float i_Far) { m_Far = i_Far; }
    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool i_Ortho) { m_Orthographic = i_Ortho; }
    /// Half the view's height in world units (orthographic).
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float i_Size) { m_OrthographicSize = i_Size; }
    eClearFlags ClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(eClearFlags i_Flags) { m_ClearFlags = i_Flags; }
    const Color& BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& i_Color) { m_BackgroundColor = i_Color; }
    /// Draw order among cameras: higher draws later (the UI camera over the main one).
    float Depth() const { return m_Depth; }
    void SetDepth(float i_Depth) { m_Depth = i_Depth; }

    // -- [viewport] -------------------------------------------------------------------------------
    /// The viewport as fractions of the screen (default the whole screen, (0, 0, 1, 1)).
    const Rect& ViewportRect() const { return m_Viewport; }
    void SetViewportRect(const Rect& i_Rect) { m_Viewport = i_Rect; }
    /// The viewport in pixels of the current screen metrics.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    /// Viewport width over height.
    float Aspect() const;

    // -- [projection] -----------------------------------------------------------------------------
    /// World point to screen pixels (x from the left, y from the bottom); z = depth in front.
    glm::vec3 WorldToScreenPoint(const glm::vec3& i_World) const;
    /// World point to viewport fractions ((0, 0) bottom-left, (1, 1) top-right); z = depth.
    glm::vec3 WorldToViewportPoint(const glm::vec3& i_World) const;
    /// Screen pixels with z = depth in front of the camera, to the world point there.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& i_Screen) const;
    /// Viewport fractions with z = depth, to the world point there.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& i_Viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& i_Screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& i_Viewport) const;
    /// The ray from the camera through a screen point (x, y in pixels; z ignored).
    Ray ScreenPointToRay(const glm::vec2& i_Screen) const;
    /// World to OpenGL eye space (camera looking down -Z), for the backend.
    glm::mat4 ViewMatrix() const;
    /// OpenGL clip-space projection of the lens and the viewport's aspect.
    glm::mat4 ProjectionMatrix() const;

    // -- [rig] ------------------------------------------------------------------------------------
    /// The object the camera follows, or none (the rig then leaves the position alone).
    const Ref<GameObject>& FollowTarget() const { return m_Follow; }
    void SetFollowTarget(GameObject* i_Target);
    /// The object the camera faces, or none (the rig then leaves the rotation alone).
    const Ref<GameObject>& LookAtTarget() const { return m_LookAt; }
    void SetLookAtTarget(GameObject* i_Target) { m_LookAt = i_Target; }
    /// Camera position relative to the follow target, in world axes and units.
    const glm::vec3& FollowOffset() const { return m_FollowOffset; }
    void SetFollowOffset(const glm::vec3& i_Offset) { m_FollowOffset = i_Offset; }
    /// The world box the view keeps inside (see the header); an empty box (min > max) turns it off.
    void SetKeptArea(const glm::vec3& i_Min, const glm::vec3& i_Max)
    {
        m_KeptMin = i_Min;
        m_KeptMax = i_Max;
    }
    bool HasKeptArea() const { return m_KeptMin.x <= m_KeptMax.x; }
    /// A shake: for `i_Seconds` of scaled time the camera sways up to `i_Amplitude` world units across
    /// its view, fading linearly to rest. Deterministic (two sines, no random draw), so a seeded run
    /// repeats; a stronger shake replaces a weaker running one, a weaker one is ignored.
    void Shake(float i_Amplitude, float i_Seconds);
    /// The shake's current displacement, world units (zero at rest).
    glm::vec3 ShakeOffset() const;
    /// Framing laid over the follow offset (see the header): `i_Shift` in world units moves the followed
    /// point, `i_ExtraDistance` world units (>= 0) stand the camera further back along the offset.
    /// Zero both to follow plainly; the rig's damping smooths a change like any move of the target.
    void SetFraming(const glm::vec3& i_Shift, float i_ExtraDistance)
    {
        m_FramingShift = i_Shift;
        m_FramingDistance = i_ExtraDistance < 0.0f ? 0.0f : i_ExtraDistance;
    }
    const glm::vec3& FramingShift() const { return m_FramingShift; }
    float FramingDistance() const { return m_FramingDistance; }
    /// The follow offset lengthened by the framing's extra distance: where the camera stands from the
    /// focus.
    glm::vec3 EffectiveOffset() const;
    /// The kept area's corners (min > max when there is none).
    const glm::vec3& KeptMin() const { return m_KeptMin; }
    const glm::vec3& KeptMax() const { return m_KeptMax; }
    /// The followed point after the framing shift and the kept-area clamp (the point itself without
    /// either).
    glm::vec3 FocusFor(const glm::vec3& i_Target) const;
    /// Seconds for the camera to close 99 % of the gap to its goal; 0 follows rigidly.
    float Damping() const { return m_Damping; }
    void SetDamping(float i_Seconds) { m_Damping = i_Seconds < 0.0f ? 0.0f : i_Seconds; }
    /// Puts the camera on its goal at once (and faces the look-at target).
    void SnapToTarget();
    /// One rig step of `i_Dt` seconds (LateUpdate runs it with the frame's scaled time).
    void UpdateRig(float i_Dt);

    void LateUpdate() override;

  private:
    glm::vec3 CameraSpace(const glm::vec3& i_World) const;
    glm::vec3 FromCameraSpace(const glm::vec3& i_Camera) const;
    /// ndc (x, y) in [-1, 1] of a camera-space point, and the inverse at a depth.
    glm::vec2 ToNdc(const glm::vec3& i_Camera) const;
    glm::vec3 FromNdc(const glm::vec2& i_Ndc, float i_Depth) const;
    void Aim();

    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    eClearFlags m_ClearFlags = eClearFlags::SolidColor;
    Color m_BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float m_Depth = 0.0f;
    Rect m_Viewport{{0.0f, 0.0f}, {1.0f, 1.0f}};

    Ref<GameObject> m_Follow;
    Ref<GameObject> m_LookAt;
    glm::vec3 m_FollowOffset{0.0f};
    float m_Damping = 0.0f;
    void StepRig(float i_Dt);
    float m_ShakeAmplitude = 0.0f;
    float m_ShakeDuration = 0.0f;
    float m_ShakeElapsed = 0.0f;
    glm::vec3 m_FramingShift{0.0f};
    float m_FramingDistance = 0.0f;
    glm::vec3 m_KeptMin{1.0f};
    glm::vec3 m_KeptMax{-1.0f};
    bool m_SnapPending = false;
};

} // namespace engine
