#include "gameplay/CameraManager.h"

#include "core/ExtensionMethods.h"

#include <algorithm>
#include <cmath>

#include "core/GameConfig.h"
#include "flow/GameManager.h"
#include "engine/assets/Reflector.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "gameplay/Bot.h"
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

/// The current level, or nullptr.
const Level* currentLevel()
{
    if (GameManager::IsInstanceNull()) return nullptr;
    const engine::GameObject* level = GameManager::Instance().CurrentLevel.Get();
    return level ? level->GetComponent<Level>() : nullptr;
}

/// The centre of the living bot nearest the player's centre `i_From`, or nullptr.
const engine::GameObject* nearestRivalCenter(const Level& i_Level, const glm::vec3& i_From)
{
    const engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (const engine::Ref<Bot>& bot : i_Level.Bots())
    {
        const engine::GameObject* center = bot && !bot->IsDead ? bot->Center() : nullptr;
        if (!center) continue;
        const float d = glm::distance(center->GetTransform().Position(), i_From);
        if (!nearest || d < best) nearest = center, best = d;
    }
    return nearest;
}

struct Framing
{
    glm::vec3 shift{0.0f};
    float extraDistance = 0.0f;
};

/// The framing that keeps `i_Player` and `i_Rival` in the rig's view (the math is in the header).
Framing frameBoth(const engine::Camera& i_Rig, const glm::vec3& i_Player, const glm::vec3& i_Rival, float i_Margin,
                  float i_PlayerZone, float i_Reach)
{
    const glm::vec3 offset = i_Rig.FollowOffset();
    const float d0 = glm::length(offset);
    if (d0 < 1e-6f || i_Rig.Orthographic()) return {};
    const glm::vec3 a = glm::abs(offset);
    const int depthAxis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    const float tanHalf = std::tan(glm::radians(i_Rig.FieldOfView()) * 0.5f);
    const float q = 1.0f - std::clamp(i_Margin, 0.0f, 0.9f);
    const float p = std::clamp(i_PlayerZone, 0.1f, 1.0f);
    const bool kept = i_Rig.HasKeptArea();

    const auto perUnit = [&](int i_Axis)
    {
        const bool vertical = i_Axis == 1 || (depthAxis == 1 && i_Axis == 2);
        return vertical ? tanHalf : tanHalf * i_Rig.Aspect();
    };
    // A point nearer a wall than its window allows is drawn in to the window's edge: the view stops
    // at the wall, so no focus could bring it further in.
    const auto inside = [&](float i_At, int i_Axis, float i_Half, float i_Window)
    {
        if (!kept) return i_At;
        const float lo = i_Rig.KeptMin()[i_Axis] + (1.0f - i_Window) * i_Half;
        const float hi = i_Rig.KeptMax()[i_Axis] - (1.0f - i_Window) * i_Half;
        return lo <= hi ? std::clamp(i_At, lo, hi) : 0.5f * (lo + hi);
    };

    // Drawing the points in at d0 leaves them no nearer each other than at a larger distance, so the
    // distance found here is enough there too.
    float d = d0;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (axis == depthAxis) continue;
        const float k = perUnit(axis);
        const float half = k * d0;
        const float spread = std::abs(inside(i_Rival[axis], axis, half, q) - inside(i_Player[axis], axis, half, p));
        d = std::max(d, spread / ((p + q) * k));
    }
    // The reach caps the pull-back, and so does the arena: a view taller or wider than the kept area
    // would show the void beyond its walls and shrink the characters for nothing.
    float cap = d0 * (1.0f + std::max(i_Reach, 0.0f));
    if (kept)
        for (int axis = 0; axis < 3; ++axis)
            if (axis != depthAxis)
                cap = std::min(cap, std::max(d0, 0.5f * (i_Rig.KeptMax()[axis] - i_Rig.KeptMin()[axis]) / perUnit(axis)));
    d = std::min(d, cap);

    Framing framing;
    framing.extraDistance = d - d0;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (axis == depthAxis) continue;
        const float half = perUnit(axis) * d;
        const float player = inside(i_Player[axis], axis, half, p);
        const float rival = inside(i_Rival[axis], axis, half, q);
        float focus = std::clamp(player, rival - q * half, rival + q * half);
        focus = std::clamp(focus, player - p * half, player + p * half);
        framing.shift[axis] = focus - i_Player[axis];
    }
    return framing;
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
    m_SnapFraming = true;
    // The view stays on the arena and its walls: near a wall the player walks across the screen
    // instead of the camera showing the void beyond it.
    const auto [lo, hi] = currentArenaBox();
    rig->SetKeptArea(lo, hi);
}

void CameraManager::LateUpdate()
{
    engine::Camera* rig = m_Transposer.Get();
    if (!rig) return;
    Framing goal;
    // The followed point is the player's centre from the level load on.
    const engine::GameObject* center = rig->FollowTarget().Get();
    const Level* level = currentLevel();
    // Only a level being played frames a rival: the welcome screen keeps the close view of the player.
    const bool playing = !GameManager::IsInstanceNull() &&
                         GameManager::Instance().GameState == TavrinSDKSlim::GameManagerV1::eGameState::Playing;
    if (playing && center && level && level->Player() && !level->Player()->IsDead)
    {
        const glm::vec3 player = center->GetTransform().Position();
        if (const engine::GameObject* rival = nearestRivalCenter(*level, player))
            goal = frameBoth(*rig, player, rival->GetTransform().Position(), m_FramingMargin, m_FramingPlayerZone,
                            m_FramingReach);
    }
    // ln(100): 99 % of the way after m_FramingSmoothing seconds, however the time is cut into frames.
    constexpr float k_LnHundred = 4.605170186f;
    const float dt = engine::Time().DeltaTime();
    const float step =
        m_SnapFraming || m_FramingSmoothing <= 0.0f ? 1.0f : 1.0f - std::exp(-k_LnHundred * dt / m_FramingSmoothing);
    m_SnapFraming = false;
    m_FramingShift += (goal.shift - m_FramingShift) * step;
    m_FramingDistance += (goal.extraDistance - m_FramingDistance) * step;
    rig->SetFraming(m_FramingShift, m_FramingDistance);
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
    r.Field("m_FramingMargin", m_FramingMargin);
    r.Field("m_FramingPlayerZone", m_FramingPlayerZone);
    r.Field("m_FramingReach", m_FramingReach);
    r.Field("m_FramingSmoothing", m_FramingSmoothing);
}
