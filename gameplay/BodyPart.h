#pragma once
// BodyPart: one rigid part of a character's soft body (torso, head, a limb segment). Its collider,
// tagged "BodyPart", decides melee: when it starts touching a part of another living character that
// moves fast enough, this part is hit.
//
// Melee contact, seen from this part, with O the other part:
//   ignored when this part's owner is dead, the other collider is not a body part, O belongs to the
//   same character or a dead one, or O's speed is below FightData.CollisionImpulse.x;
//   otherwise TakeDamage(1, first contact point, normalised contact impulse, O's owner id).
// Both parts of a contact run this check, each against the other's speed: a slow part struck by a
// fast one is the one hurt, and two fast parts hurt each other. The speed is the other body's
// velocity as the step that made the contact left it.
//
// TakeDamage splits by role. A part that deals blows (m_IsDealDamage) or is immune only blocks: it
// is pushed by lerp(CollisionImpulseDeal, coef) along the contact and raises OnBlock. Any other
// part raises OnTakeDamage first, is pushed by lerp(CollisionImpulseTake, coef) and raises OnAttack.
// The push never has an X component: the arena is the Y–Z plane.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class BodyPart : public engine::Component
{
  public:
    /// Declared for listeners of raw contacts; never raised.
    engine::Event<BodyPart*, BodyPart*, bool> OnCollide;
    /// Raised when the part takes melee damage: collision coefficient (contacts pass 1) and the
    /// striker's character id. The owning character subscribes while enabled.
    engine::Event<float, int> OnTakeDamage;
    /// Raised when a damage-dealing or immune part is hit.
    engine::Event<> OnBlock;
    /// Raised after the part took melee damage.
    engine::Event<> OnAttack;

    /// Treated like m_IsDealDamage when set; nothing in the game sets it.
    bool IsDamageImmune = false;
    /// The owning character's id (set by its initialization).
    int Id = 0;
    /// The owner is dead: the part takes part in no more melee, either way.
    bool IsDead = false;

    /// The part's body and collider (authored; SetRefs finds them on the part's object).
    engine::Rigidbody* Body() const { return m_Body.Get(); }
    engine::Collider* GetCollider() const { return m_Collider.Get(); }
    bool IsDealDamage() const { return m_IsDealDamage; }
    bool IsHead() const { return m_IsHead; }
    /// Authored local pose snapshot (from SetRefs).
    glm::vec3 InitialPosition() const { return m_InitialPosition; }
    glm::quat InitialRotation() const { return m_InitialRotation; }

    /// Applies a melee hit of coefficient `i_CollisionCoef` at world point `i_CollisionPoint` along the
    /// unit vector `i_CollisionDirectionNormalized`, dealt by character `i_KillerId` (see the top).
    void TakeDamage(float i_CollisionCoef, const glm::vec3& i_CollisionPoint,
                    const glm::vec3& i_CollisionDirectionNormalized, int i_KillerId);

    /// Authoring: records the body and collider of this object and its current local pose.
    void SetRefs();

    void OnCollisionEnter(const engine::Collision& i_Collision) override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::Rigidbody> m_Body;
    engine::Ref<engine::Collider> m_Collider;
    bool m_IsDealDamage = false;
    bool m_IsHead = false;
    glm::vec3 m_InitialPosition{0.0f};
    glm::quat m_InitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
