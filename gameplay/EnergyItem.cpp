/*
 * Runs a pooled pick-up from its appearance to its return to the pool. An item enters through
 * Spawn, tied to a spawn point, or through SpawnFromCharacter, loose and locked for a delay.
 * Collect then starts a routine that moves it to the target step by step and ends in
 * onCollectComplete, which adds the energy and queues the object. The flag m_IsCollected admits
 * one collection per use and stays set while the item waits in the pool.
 */
#include "gameplay/EnergyItem.h"

#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "flow/GameManager.h"
#include "core/PoolManager.h"
#include "engine/assets/Reflector.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "gameplay/EnergyCollector.h"
#include "gameplay/EnergyManager.h"

using TavrinSDKSlim::GameManagerV1::eGameState;
using TavrinSDKSlim::GameManagerV1::GameEvents;

namespace
{
/// The state of the game flow; a scene without a game manager (tools, tests) is never Playing.
bool isPlaying()
{
    return !GameManager::IsInstanceNull() && GameManager::Instance().GameState == eGameState::Playing;
}
} // namespace

void EnergyItem::OnEnable()
{
    if (engine::Rigidbody* body = m_Body.Get()) body->SetVelocity(glm::vec3(0.0f));
    StopRoutine(m_CollectCoroutine);
    // Added at each activation and removed by owner in OnDisable, so reuse from the pool does not
    // stack handlers.
    GameEvents::OnLevelStarted.Add(this, [this] { onLevelStart(); });
}

void EnergyItem::OnDisable()
{
    GameEvents::OnLevelStarted.Remove(this);
}

// Serves items spawned before play began, whose collider Spawn left off. For a scattered item
// still in its delay, m_IsCollected makes Collect refuse even with the collider on.
void EnergyItem::onLevelStart()
{
    if (engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(true);
}

void EnergyItem::Spawn(SpawnPoint* i_SpawnPoint)
{
    if (engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(isPlaying());
    engine::Transform& transform = GetTransform();
    // Must come before the new DOScale, which this kill would otherwise remove too. A delayed call
    // left from a scattered use could also switch the collider on before the level starts.
    engine::Tweens().Kill(engine::ObjectRef(&GetGameObject()));
    m_SpawnPoint = i_SpawnPoint;
    m_IsCollected = false;

    const EnergyData& energy = GameConfig::Get().Player.Energy;
    transform.SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(transform, 1.0f, energy.AppearScaleDuration)
        .SetEase(static_cast<engine::Ease>(energy.AppearScaleEase));
}

void EnergyItem::SpawnFromCharacter()
{
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    m_IsCollected = true;
    if (engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(false);
    m_SpawnPoint.Reset();

    // Real time, and owned by the item's object: a pooled item that is destroyed takes it along, and
    // Spawn's kill of the item's tweens cancels it when the item is reused as a level item.
    const float delay = GameConfig::Get().Player.Fight.FallApartActivationDelay;
    engine::Tweens()
        .DelayedCall(
            delay,
            [this]
            {
                m_IsCollected = false;
                if (engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(true);
            },
            true)
        .SetTarget(engine::ObjectRef(&GetGameObject()));
}

void EnergyItem::AddForce(const glm::vec3& i_ForceVector, engine::ForceMode i_Mode)
{
    if (engine::Rigidbody* body = m_Body.Get()) body->AddForce(i_ForceVector, i_Mode);
}

void EnergyItem::Collect(engine::Transform& i_CollectTarget)
{
    if (m_IsCollected) return;
    m_IsCollected = true;
    StopRoutine(m_CollectCoroutine);
    m_CollectCoroutine =
        StartRoutine(collectRoutine(engine::Ref<engine::GameObject>(&i_CollectTarget.GetGameObject())));
}

engine::Routine EnergyItem::collectRoutine(engine::Ref<engine::GameObject> i_Target)
{
    const EnergyData& energy = GameConfig::Get().Player.Energy;
    const engine::Ease ease = static_cast<engine::Ease>(energy.CollectEase);
    const float duration = energy.ColletDuration;
    engine::Transform& transform = GetTransform();
    const glm::vec3 start = transform.Position();
    // Kept in double and subtracted before narrowing to float, so the fraction stays precise in a
    // long session.
    const double startTime = engine::Time().Time();
    glm::vec3 target = start;
    float f = 0.0f;
    while (f < 1.0f)
    {
        // Without a duration the item arrives at once.
        f = duration > 0.0f ? static_cast<float>((engine::Time().Time() - startTime) / duration) : 1.0f;
        // Once the target is gone, its last known position remains the goal; the flight still
        // completes and adds energy, but without a pop.
        if (engine::GameObject* live = i_Target.Get()) target = live->GetTransform().Position();
        // The curve is evaluated up to its end: a last step past f = 1 lands on the target itself.
        const float eased = engine::Evaluate(ease, f, 1.0f);
        // Interpolated from the fixed start to the current target, not from the previous position:
        // from 0, a target at 10 with eased 0.5 gives 5, and if it has moved to 12 by eased 0.75
        // the item is at 9.
        transform.SetPosition(start + (target - start) * eased);
        co_await engine::NextPhysicsStep{};
    }
    if (engine::GameObject* live = i_Target.Get())
        if (EnergyCollector* collector = live->GetComponent<EnergyCollector>())
        {
            const engine::Renderer* visual = m_Renderer.Get();
            const engine::Color color = visual && visual->SharedMaterial() ? visual->SharedMaterial()->MainColor()
                                                                           : engine::colors::White;
            collector->Pop(transform.Position(), color);
        }
    onCollectComplete();
}

void EnergyItem::onCollectComplete()
{
    EnergyManager::Instance().AddEnergyPerItem();
    // The point is released before OnCollect is raised, so listeners find it free. Queuing comes
    // last because listeners still receive this item in use.
    if (SpawnPoint* point = m_SpawnPoint.Get()) point->Release();
    m_SpawnPoint.Reset();
    OnCollect.Raise(*this);
    TavrinSDKSlim::PoolManager::Instance().Queue(TavrinSDKSlim::ePoolType::Energy, GetGameObject());
}

void EnergyItem::Reflect(engine::Reflector& r)
{
    r.Field("m_Renderer", m_Renderer);
    r.Field("m_Body", m_Body);
    r.Field("m_Collider", m_Collider);
}
