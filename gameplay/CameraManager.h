#pragma once
// The camera manager: points the follow rig at the player of each new level and pulls the camera
// back as the player's energy grows.
//
// The rig is the engine camera's own follow rig (engine/render/Camera.h): a follow target, a look-at
// target and a follow offset in world axes. The arena lies in the world's Y-Z plane, so the offset's
// x is the camera's distance from the arena; everything here changes only that x.
//
// At every level load the rig also keeps its view inside the box of the level's "Borders" blocks
// inside the walls' inner faces (Camera::SetKeptArea), so the arena fills the screen and the walls
// show as a thin edge.
//
// Pull-back (CollectEnergy, called whenever the player's scale is updated): the offset's x eases from
// where it is to lerp(EnergyData.CameraScaleUpPosition, energy fraction) over
// EnergyData.ScaleUpDuration seconds of game time with the default ease. A new call replaces a
// running pull-back, starting from wherever it had got to, so a burst of energy changes never makes
// the camera jump.
//
// Framing the nearest rival (LateUpdate): a player who cannot see the rival it fights cannot aim at
// it, so every frame of a level being played (game state Playing) the rig's framing (Camera::SetFraming) is set to keep the centre of the nearest
// living bot in view, at least m_FramingMargin of the view's half size from its edge, while the
// player's centre stays within m_FramingPlayerZone of the half size from the middle (the player
// remains the subject). Per screen axis, at the pull-back distance d0, with k the view's half size
// per unit of distance (tan(fov / 2), times the aspect across), q = 1 - margin and p the zone:
//   the distance both need:  d = max(d0, |rival - player| / ((p + q) k)), capped at d0 (1 + m_FramingReach)
//                            and, within a kept area, where the view would outgrow the area (never below d0)
//   the focus nearest the player that holds both: clamp(player, rival -+ q k d), then held within
//   player -+ p k d, so that a rival out of reach never pushes the player out of its zone.
// Within a kept area a point nearer a wall than its window allows is first drawn in to the window's
// edge, since the view stops at the walls. The shift and the extra distance ease toward those goals
// with the frame-rate-independent step the rig uses, 99 % of the way in m_FramingSmoothing seconds of
// game time, and snap at a level load. The pull-back with energy keeps the follow offset to itself;
// the framing lies on top of it.
//
// Execution order 101, the last of the game's managers in every hook. The engine cameras (1000) wake
// after it, so the cameras it looks up on waking are found by tag and name, not by Camera::Main(),
// which only sees enabled cameras.
//
// Lifetime: a scene singleton that holds its cameras as checked references.

#include "core/ExecutionOrder.h"
#include "core/Singleton.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine
{
class Camera;
class GameObject;
} // namespace engine

class CameraManager : public TavrinSDKSlim::Singleton<CameraManager>
{
    ENGINE_EXECUTION_ORDER(TavrinSDKSlim::eExecutionOrder::CameraManager)

  public:
    /// The camera the world is drawn and projected with, or nullptr.
    engine::Camera* MainCamera() const;
    /// The camera of the object named "Camera UI", or nullptr.
    engine::Camera* UICamera() const;
    /// The follow rig's object (the main camera's unless authored otherwise), or nullptr.
    engine::GameObject* VirtualCamera() const;
    /// The rig's follow-offset component, fetched on enable; nullptr before that or without a rig.
    engine::Camera* Transposer() const;
    /// The running pull-back, if any.
    const engine::Tween& ScaleUpTween() const { return m_ScaleUpTween; }

    /// Follows and faces the centre of the current level's player (Character::Center). Nothing when
    /// there is no rig or no player.
    void onLevelLoaded();
    /// Starts the pull-back for the player's energy fraction `i_EnergyCoef` in [0, 1].
    void CollectEnergy(float i_EnergyCoef);
    /// A small shake of the main camera for a hit of `i_Strength` in [0, 1] (kicks near 1, melee less).
    void ShakeForHit(float i_Strength);

    /// Fills the cameras the scene left unset: the main camera (the one tagged "MainCamera"), the UI
    /// camera (on the object named "Camera UI") and the rig (the main camera's object).
    void OnAwakeEvent() override;
    /// Fetches the rig's follow-offset component and subscribes onLevelLoaded to the level-loaded event.
    void OnEnable() override;
    void OnDisable() override;
    /// Sets the rig's framing for the nearest living rival (see the header).
    void LateUpdate() override;

    /// Authored fields: "m_MainCamera", "m_UICamera", "m_VirtualCamera" (paths); "m_FramingMargin"
    /// (fraction of the view's half size, default 0.2), "m_FramingPlayerZone" (fraction of the view's
    /// half size, default 0.5), "m_FramingReach" (fraction of the pull-back
    /// distance the framing may add, default 0.5), "m_FramingSmoothing" (seconds, default 0.6).
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::Camera> m_MainCamera;
    engine::Ref<engine::Camera> m_UICamera;
    engine::Ref<engine::GameObject> m_VirtualCamera;
    engine::Ref<engine::Camera> m_Transposer;
    engine::Tween m_ScaleUpTween;

    float m_FramingMargin = 0.2f;
    float m_FramingPlayerZone = 0.5f;
    float m_FramingReach = 0.5f;
    float m_FramingSmoothing = 0.6f;
    glm::vec3 m_FramingShift{0.0f};
    float m_FramingDistance = 0.0f;
    bool m_SnapFraming = true;
};
