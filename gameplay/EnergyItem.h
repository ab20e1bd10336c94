#pragma once
// An energy item: a pooled pick-up (ePoolType::Energy) that flies into the player's collector and
// adds energy.
//
// Two ways onto the arena:
//   - level items (Level): placed at a free energy spawn point, they grow in from nothing and can be
//     collected once the level is being played (their trigger stays off until the level starts);
//   - scattered items (a dying character): thrown from the body, not tied to any spawn point, and
//     collectable only after FightData.FallApartActivationDelay seconds of real time.
// Collection: the collector calls Collect; the item homes in on the collector's current position
// over EnergyData.ColletDuration seconds of game time, once per physics step, pops (a burst of sparks
// from the collector, EnergyCollector::Pop), then adds energy,
// frees its spawn point, raises OnCollect and goes back to the pool. An item is counted once: a
// second Collect while it flies (or while a scattered item is still inactive) is ignored.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "gameplay/SpawnPoint.h"

#include <glm/glm.hpp>

class EnergyItem : public engine::Component
{
  public:
    /// Raised when an item has finished flying into its collector, just before it returns to the
    /// pool. The item is valid for the duration of the call.
    static inline engine::Event<EnergyItem&> OnCollect;

    /// Clears the body's velocity, stops a fly-in left over from an earlier use and listens to the
    /// level-started event (the pool activates the item each time it hands it out).
    void OnEnable() override;
    /// Stops listening to the level-started event.
    void OnDisable() override;

    /// A level item at `i_SpawnPoint` (which the caller has already marked as occupied): collider on
    /// only while the game is Playing, tweens of the item killed, then the appear animation (uniform
    /// scale 0 to 1 over EnergyData.AppearScaleDuration seconds with AppearScaleEase).
    void Spawn(SpawnPoint* i_SpawnPoint);
    /// A scattered item, after the dying character has placed and thrown it: scale 1, no spawn point,
    /// not collectable until FightData.FallApartActivationDelay seconds of real time have passed
    /// (whatever the game state).
    void SpawnFromCharacter();
    /// Starts the fly-in towards `i_CollectTarget` (the collector's transform; followed while it
    /// moves). Ignored while the item is already being collected or not yet active.
    void Collect(engine::Transform& i_CollectTarget);
    /// Adds `i_ForceVector` to the item's body in `i_Mode` (an impulse scatters it).
    void AddForce(const glm::vec3& i_ForceVector, engine::ForceMode i_Mode);

    /// The item's visual, or nullptr.
    engine::Renderer* Renderer() const { return m_Renderer.Get(); }
    engine::Rigidbody* Body() const { return m_Body.Get(); }
    engine::Collider* ItemCollider() const { return m_Collider.Get(); }
    /// The level spawn point the item occupies, or nullptr.
    SpawnPoint* CurrentSpawnPoint() const { return m_SpawnPoint.Get(); }
    /// True while flying in, and while a scattered item is still inactive.
    bool IsCollected() const { return m_IsCollected; }

    /// Authored fields: "m_Renderer", "m_Body", "m_Collider" (paths inside the item's template).
    void Reflect(engine::Reflector& r) override;

  private:
    /// The level-started handler: the item becomes collectable.
    void onLevelStart();
    engine::Routine collectRoutine(engine::Ref<engine::GameObject> i_Target);
    void onCollectComplete();

    engine::Ref<engine::Renderer> m_Renderer;
    engine::Ref<engine::Rigidbody> m_Body;
    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<SpawnPoint> m_SpawnPoint;
    bool m_IsCollected = false;
    engine::RoutineHandle m_CollectCoroutine;
};
