/*
 * Maps points between the world and the screen, and carries the camera after its target. Points go
 * through camera axes, ndc and viewport fractions to pixels, and the inverse calls walk the same
 * chain back, with the depth riding along in z. ViewMatrix and ProjectionMatrix read the same pose
 * and lens values. Each LateUpdate runs UpdateRig, which lifts off the shake, lets StepRig snap or
 * ease the position and then turn the camera, and lays the shake on again.
 */
#include "engine/render/Camera.h"

#include "engine/runtime/Engine.h"
#include "engine/platform/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{

namespace
{
// ln(100): the rig's exponent that leaves 1 % of the gap after `Damping` seconds.
constexpr float k_LnHundred = 4.605170186f;

/// Keeps a division by the depth finite for a point in the camera's own plane.
float SafeDepth(float i_Z) { return std::abs(i_Z) < 1e-6f ? (i_Z < 0.0f ? -1e-6f : 1e-6f) : i_Z; }
} // namespace

Camera* Camera::Main()
{
    if (!Engine::HasCurrent()) return nullptr;
    // Asked every physics step by billboards; the list is kept so that asking allocates nothing.
    static std::vector<Camera*> cameras;
    // Pointers from the previous call may be stale, so they go before the search.
    cameras.clear();
    CurrentScene().FindObjectsOfType(cameras);
    for (Camera* camera : cameras)
        if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Viewport
// ---------------------------------------------------------------------------------------------

Rect Camera::PixelRect() const
{
    const glm::vec2 screen = Screen::Size();
    // A viewport at (0.5, 0) of size (0.5, 1) on a 1920 x 1080 screen gives position (960, 0) and
    // size (960, 1080).
    return {m_Viewport.position * screen, m_Viewport.size * screen};
}

// Rounds to the nearest pixel, so a float product just under a whole number does not lose one.
int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().size.x)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().size.y)); }

float Camera::Aspect() const
{
    const Rect r = PixelRect();
    // Without height the ratio falls back to 1 instead of dividing by zero.
    return r.size.y > 0.0f ? r.size.x / r.size.y : 1.0f;
}

// ---------------------------------------------------------------------------------------------
// Projection
// ---------------------------------------------------------------------------------------------

glm::vec3 Camera::CameraSpace(const glm::vec3& i_World) const
{
    const Transform& t = GetTransform();
    // The object's scale plays no part, so the depth stays in world units.
    return glm::inverse(t.Rotation()) * (i_World - t.Position());
}

glm::vec3 Camera::FromCameraSpace(const glm::vec3& i_Camera) const
{
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * i_Camera;
}

// With a 90 degree field of view (t = 1) and aspect 2, c = (4, 1, 4) gives ndc (4 / 8, 1 / 4) =
// (0.5, 0.25). Orthographic ignores the depth.
glm::vec2 Camera::ToNdc(const glm::vec3& c) const
{
    const float aspect = Aspect();
    if (m_Orthographic) return {c.x / (m_OrthographicSize * aspect), c.y / m_OrthographicSize};
    const float t = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    const float z = SafeDepth(c.z);
    return {c.x / (z * t * aspect), c.y / (z * t)};
}

glm::vec3 Camera::FromNdc(const glm::vec2& i_Ndc, float i_Depth) const
{
    const float aspect = Aspect();
    if (m_Orthographic)
        return {i_Ndc.x * m_OrthographicSize * aspect, i_Ndc.y * m_OrthographicSize, i_Depth};
    const float t = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    // Multiplies where ToNdc divides, so depth 0 needs no guard. The example of ToNdc runs back:
    // ndc (0.5, 0.25) at depth 4 gives (4, 1, 4).
    return {i_Ndc.x * i_Depth * t * aspect, i_Ndc.y * i_Depth * t, i_Depth};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& i_World) const
{
    const glm::vec3 c = CameraSpace(i_World);
    const glm::vec2 ndc = ToNdc(c);
    // Returns the raw depth, not the one SafeDepth adjusted, so a caller can still test its sign.
    return {(ndc + 1.0f) * 0.5f, c.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& i_World) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(i_World));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& i_Viewport) const
{
    const glm::vec2 ndc = glm::vec2(i_Viewport) * 2.0f - 1.0f;
    return FromCameraSpace(FromNdc(ndc, i_Viewport.z));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& i_Screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(i_Screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& i_Screen) const
{
    const Rect r = PixelRect();
    // An empty viewport side divides by 1 instead of 0.
    const glm::vec2 size(r.size.x > 0.0f ? r.size.x : 1.0f, r.size.y > 0.0f ? r.size.y : 1.0f);
    return {(glm::vec2(i_Screen) - r.position) / size, i_Screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& i_Viewport) const
{
    const Rect r = PixelRect();
    return {r.position + glm::vec2(i_Viewport) * r.size, i_Viewport.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& i_Screen) const
{
    if (m_Orthographic)
    {
        // Parallel rays: start on the near plane under the pixel, all along the forward axis.
        const glm::vec3 origin = ScreenToWorldPoint({i_Screen, m_Near});
        return {origin, GetTransform().Forward()};
    }
    const glm::vec3 origin = GetTransform().Position();
    // Any positive depth gives the same direction; 1 puts the point a unit or more away, so
    // normalize has a length to divide by.
    const glm::vec3 through = ScreenToWorldPoint({i_Screen, 1.0f});
    return {origin, glm::normalize(through - origin)};
}

glm::mat4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    // Built from position and rotation alone, as CameraSpace is, so a scaled object does not
    // distort the view.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Eye space of OpenGL looks down -Z; the camera looks down its +Z, hence the flip.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    const float aspect = Aspect();
    // The half extents must match those in ToNdc, or drawn geometry and projected points drift
    // apart.
    if (m_Orthographic)
        return glm::ortho(-m_OrthographicSize * aspect, m_OrthographicSize * aspect, -m_OrthographicSize,
                          m_OrthographicSize, m_Near, m_Far);
    return glm::perspective(glm::radians(m_FieldOfView), aspect, m_Near, m_Far);
}

// ---------------------------------------------------------------------------------------------
// Follow rig
// ---------------------------------------------------------------------------------------------

void Camera::SetFollowTarget(GameObject* i_Target)
{
    // Setting the same target again keeps the damped motion. Clearing it also raises the flag, but
    // SnapToTarget then leaves the position alone.
    if (m_Follow.Get() != i_Target) m_SnapPending = true;
    m_Follow = i_Target;
}

glm::vec3 Camera::EffectiveOffset() const
{
    const float length = glm::length(m_FollowOffset);
    if (m_FramingDistance <= 0.0f || length < 1e-6f) return m_FollowOffset;
    // Offset (0, 3, -4) has length 5; 5 units of framing give the factor 2 and so (0, 6, -8),
    // length 10.
    return m_FollowOffset * ((length + m_FramingDistance) / length);
}

glm::vec3 Camera::FocusFor(const glm::vec3& i_Target) const
{
    const glm::vec3 target = i_Target + m_FramingShift;
    if (!HasKeptArea()) return target;
    const glm::vec3 a = glm::abs(m_FollowOffset);
    // The axis the offset mostly lies along; on a tie x goes before y and y before z.
    const int depthAxis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    const float distance = glm::length(m_FollowOffset) + m_FramingDistance;
    const float halfHeight = m_Orthographic ? m_OrthographicSize : distance * std::tan(glm::radians(m_FieldOfView) * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    glm::vec3 focus = target;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The shifted target passes through unclamped on this axis.
        if (axis == depthAxis) continue;
        // World y is the view's vertical unless the camera looks along it.
        const bool vertical = axis == 1 || (depthAxis == 1 && axis == 2);
        const float half = vertical ? halfHeight : halfWidth;
        const float lo = m_KeptMin[axis] + half, hi = m_KeptMax[axis] - half;
        // With half 4 and a box from -10 to 10, lo = -6 and hi = 6, so a target at 9 gives 6. With
        // half 12, lo = 2 exceeds hi = -2, a range std::clamp must not be given, so the middle 0
        // is used.
        focus[axis] = lo <= hi ? std::clamp(target[axis], lo, hi) : 0.5f * (m_KeptMin[axis] + m_KeptMax[axis]);
    }
    return focus;
}

void Camera::Aim()
{
    if (GameObject* look = m_LookAt.Get())
    {
        // With a kept area and a follow target, `to` comes out as minus EffectiveOffset, so the
        // heading holds even while damping leaves the camera short of its goal.
        const glm::vec3 point = HasKeptArea() && m_Follow ? GetTransform().Position() - EffectiveOffset()
                                                          : look->GetTransform().Position() + m_FramingShift;
        const glm::vec3 to = point - GetTransform().Position();
        // Too short a vector has no direction, so the rotation stays as it is.
        if (glm::length(to) > 1e-6f) GetTransform().SetRotation(LookRotation(to));
    }
}

void Camera::SnapToTarget()
{
    if (GameObject* follow = m_Follow.Get())
        GetTransform().SetPosition(FocusFor(follow->GetTransform().Position()) + EffectiveOffset());
    m_SnapPending = false;
    // Comes after the move, because Aim works from the camera's new position.
    Aim();
}

void Camera::Shake(float i_Amplitude, float i_Seconds)
{
    if (i_Amplitude <= 0.0f || i_Seconds <= 0.0f) return;
    // What the running shake still has: amplitude 2 after 0.75 of 1 second leaves 0.5, so a new
    // 0.4 is dropped and 0.6 takes over.
    const float left = m_ShakeDuration > 0.0f ? m_ShakeAmplitude * (1.0f - m_ShakeElapsed / m_ShakeDuration) : 0.0f;
    if (i_Amplitude < left) return;
    m_ShakeAmplitude = i_Amplitude;
    m_ShakeDuration = i_Seconds;
    m_ShakeElapsed = 0.0f;
}

// Computed from the shake state and the camera's axes alone, with nothing stored, so UpdateRig can
// work out again what it added a frame earlier.
glm::vec3 Camera::ShakeOffset() const
{
    if (m_ShakeDuration <= 0.0f || m_ShakeElapsed >= m_ShakeDuration) return glm::vec3(0.0f);
    const float fade = m_ShakeAmplitude * (1.0f - m_ShakeElapsed / m_ShakeDuration);
    const float t = m_ShakeElapsed;
    const Transform& tr = GetTransform();
    return (tr.Right() * std::sin(t * 71.0f) + tr.Up() * std::sin(t * 53.0f + 1.3f)) * fade;
}

void Camera::UpdateRig(float i_Dt)
{
    // The shake is laid over the rig's own motion: last frame's sway comes off before the step and
    // this frame's goes on after it, so following and aiming never see it.
    const glm::vec3 before = ShakeOffset();
    GetTransform().SetPosition(GetTransform().Position() - before);
    if (m_ShakeDuration > 0.0f)
    {
        m_ShakeElapsed += i_Dt;
        // Duration 0 marks rest: ShakeOffset then returns zero and Shake finds nothing left to
        // beat.
        if (m_ShakeElapsed >= m_ShakeDuration) m_ShakeDuration = 0.0f;
    }
    StepRig(i_Dt);
    GetTransform().SetPosition(GetTransform().Position() + ShakeOffset());
}

void Camera::StepRig(float i_Dt)
{
    // Damping 0 must branch off here, as the step below divides by it.
    if (m_SnapPending || m_Damping <= 0.0f)
    {
        SnapToTarget();
        return;
    }
    if (GameObject* follow = m_Follow.Get())
    {
        Transform& t = GetTransform();
        const glm::vec3 goal = FocusFor(follow->GetTransform().Position()) + EffectiveOffset();
        // With Damping 2 and steps of 1 second, exp(-4.605 * 0.5) = 0.1 and k = 0.9, so two steps
        // leave 0.01 of the gap. A step of 0 gives k = 0 and the camera holds.
        const float k = 1.0f - std::exp(-k_LnHundred * i_Dt / m_Damping);
        t.SetPosition(t.Position() + (goal - t.Position()) * k);
    }
    // Runs without a follow target too, so a camera that stays put can still turn to its look-at
    // target.
    Aim();
}

void Camera::LateUpdate() { UpdateRig(engine::Time().DeltaTime()); }

} // namespace engine
