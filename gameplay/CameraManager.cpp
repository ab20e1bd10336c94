#include "gameplay/CameraManager.h"

#include "core/ExtensionMethods.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "flow/GameManager.h"
#include "engine/assets/Reflector.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "gameplay/Level.h"
#include "gameplay/Player.h"

#include <vector>

namespace
{
constexpr const char* k_UICameraName = "Camera UI";
constexpr const char* k_MainCameraTag = "MainCamera";

using TavrinSDKSlim::GameManagerV1::GameEvents;

/// The first camera on an object tagged "MainCamera", enabled or not yet.
engine::Camera* findMainCamera()
{
    std::vector<engine::Camera*> cameras;
    engine::CurrentScene().FindObjectsOfType(cameras);
    for (engine::Camera* camera : cameras)
        if (camera->GetGameObject().CompareTag(k_MainCameraTag)) return camera;
    return nullptr;
}

/// The moving centre of the current level's player, or nullptr.
engine::GameObject* currentPlayerCenter()
{
    if (GameManager::IsInstanceNull()) return nullptr; // no game flow, no level
    const engine::GameObject* level = GameManager::Instance().CurrentLevel.Get();
    const Level* arena = level ? level->GetComponent<Level>() : nullptr;
    const Player* player = arena ? arena->Player() : nullptr;
    return player ? player->Center() : nullptr;
}

/// The box around the current level's "Borders" children (unit blocks scaled into walls), drawn in
/// across the arena's plane by the thinnest wall's thickness, or an empty box (min > max) without
/// walls.
std::pair<glm::vec3, glm::vec3> currentArenaBox()
{
    glm::vec3 lo(1.0f), hi(-1.0f);
    if (GameManager::IsInstanceNull()) return {lo, hi};
    engine::GameObject* level = GameManager::Instance().CurrentLevel.Get();
    engine::GameObject* borders = level ? TavrinSDKSlim::ExtensionMethods::FindDeepChild(*level, "Borders") : nullptr;
    if (!borders) return {lo, hi};
    bool any = false;
    float thinnest = 1e9f;
    for (std::size_t i = 0; i < borders->ChildCount(); ++i)
    {
        const engine::Transform& t = borders->Child(i).GetTransform();
        const glm::vec3 half = glm::abs(t.LossyScale()) * 0.5f;
        lo = any ? glm::min(lo, t.Position() - half) : t.Position() - half;
        hi = any ? glm::max(hi, t.Position() + half) : t.Position() + half;
        thinnest = std::min(thinnest, std::min(half.x, std::min(half.y, half.z)));
        any = true;
    }
    // The view's edge at the characters' plane stops at the walls' inner faces: the walls stand
    // toward the camera, so perspective still shows their tops as a thin edge, never a band. The
    // depth axis (x) keeps the full box.
    const glm::vec3 inset(0.0f, 2.0f * thinnest, 2.0f * thinnest);
    if (any) return {lo + inset, hi - inset};
    return {lo, hi};
}
} // namespace

engine::Camera* CameraManager::MainCamera() const
{
    return m_MainCamera.Get();
}
engine::Camera* CameraManager::UICamera() const
{
    return m_UICamera.Get();
}
engine::GameObject* CameraManager::VirtualCamera() const
{
    return m_VirtualCamera.Get();
}
engine::Camera* CameraManager::Transposer() const
{
    return m_Transposer.Get();
}

void CameraManager::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    if (!m_MainCamera) m_MainCamera = findMainCamera();
    if (!m_UICamera)
        if (engine::GameObject* object = engine::CurrentScene().Find(k_UICameraName))
            m_UICamera = object->GetComponent<engine::Camera>();
    if (!m_VirtualCamera && m_MainCamera) m_VirtualCamera = &m_MainCamera->GetGameObject();
}

void CameraManager::OnEnable()
{
    m_Transposer = m_VirtualCamera ? m_VirtualCamera->GetComponent<engine::Camera>() : nullptr;
    GameEvents::OnLevelLoaded.Add(this, [this] { onLevelLoaded(); });
}

void CameraManager::OnDisable()
{
    GameEvents::OnLevelLoaded.Remove(this);
}

void CameraManager::onLevelLoaded()
{
    engine::Camera* rig = m_Transposer.Get();
    engine::GameObject* center = currentPlayerCenter();
    if (!rig || !center) return;
    rig->SetFollowTarget(center);
    rig->SetLookAtTarget(center);
    // The view stays on the arena and its walls: near a wall the player walks across the screen
    // instead of the camera showing the void beyond it.
    const auto [lo, hi] = currentArenaBox();
    rig->SetKeptArea(lo, hi);
}

void CameraManager::CollectEnergy(float i_EnergyCoef)
{
    engine::Camera* rig = m_Transposer.Get();
    if (!rig) return;
    const EnergyData& energy = GameConfig::Get().Player.Energy;
    const float target = energy.CameraScaleUpPosition.Lerp(i_EnergyCoef);

    m_ScaleUpTween.Kill();
    // The rig is the tween's target: if it goes, the tween dies with it before the setter runs again.
    m_ScaleUpTween = engine::Tweens()
                         .To([rig] { return rig->FollowOffset().x; },
                             [rig](float i_X)
                             {
                                 glm::vec3 offset = rig->FollowOffset();
                                 offset.x = i_X;
                                 rig->SetFollowOffset(offset);
                             },
                             target, energy.ScaleUpDuration)
                         .SetTarget(engine::ObjectRef(rig));
}

void CameraManager::ShakeForHit(float i_Strength)
{
    if (engine::Camera* camera = m_MainCamera.Get())
        camera->Shake(0.05f + 0.15f * std::clamp(i_Strength, 0.0f, 1.0f), 0.25f);
}

void CameraManager::Reflect(engine::Reflector& r)
{
    r.Field("m_MainCamera", m_MainCamera);
    r.Field("m_UICamera", m_UICamera);
    r.Field("m_VirtualCamera", m_VirtualCamera);
}
