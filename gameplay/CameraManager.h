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
// Execution order 101, the last of the game's managers in every hook. The engine cameras (1000) wake
// after it, so the cameras it looks up on waking are found by tag and name, not by Camera::Main(),
// which only sees enabled cameras.
//
// Lifetime: a scene singleton that holds its cameras as checked references.

#include "core/ExecutionOrder.h"
#include "core/Singleton.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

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

    /// Authored fields: "m_MainCamera", "m_UICamera", "m_VirtualCamera" (paths).
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::Camera> m_MainCamera;
    engine::Ref<engine::Camera> m_UICamera;
    engine::Ref<engine::GameObject> m_VirtualCamera;
    engine::Ref<engine::Camera> m_Transposer;
    engine::Tween m_ScaleUpTween;
};
