/*
 * Turns physics contacts between characters' parts into melee hits. OnCollisionEnter filters the
 * contact and works out its point and direction, and TakeDamage then either blocks or reports the
 * damage, with a push in both cases. The owning character's id and death flag are stored on each
 * part, so the filter needs no lookup of the character.
 */
#include "gameplay/BodyPart.h"

#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "core/Tags.h"

#include <glm/gtx/norm.hpp>

void BodyPart::OnCollisionEnter(const engine::Collision& i_Collision)
{
    engine::Collider* other = i_Collision.collider.Get();
    if (IsDead || !other || !other->CompareTag(TagName(eTags::BodyPart))) return;
    // The part's component sits on its body's object; a collider may sit on a child of it.
    const BodyPart* struck = other->GetGameObject().GetComponentInParent<BodyPart>();
    // Equal ids mean two parts of one character, whose limbs may touch without hurting it.
    if (!struck || struck->Id == Id || struck->IsDead) return;
    const engine::Rigidbody* body = struck->Body();
    if (!body) return;

    const float threshold = GameConfig::Get().Player.Fight.CollisionImpulse.x;
    // Compared squared, so that a speed of exactly the threshold counts as a hit.
    if (glm::length2(body->Velocity()) < threshold * threshold) return;

    // A collision that reports no contacts uses this part's own position as the point of the hit.
    const glm::vec3 point = i_Collision.contacts.empty() ? GetTransform().Position() : i_Collision.contacts.front().point;
    const float impulse = glm::length(i_Collision.impulse);
    // An impulse of (0, 3, 4) has length 5 and gives (0, 0.6, 0.8). A zero impulse would divide by
    // zero, so it gives a zero direction: the hit still counts but pushes nothing.
    const glm::vec3 direction = impulse > 0.0f ? i_Collision.impulse / impulse : glm::vec3(0.0f);
    TakeDamage(1.0f, point, direction, struck->Id);
    // Only the player's parts, id 0, give feedback. It is played for a blocked hit as well, since
    // TakeDamage does not report which way it went.
    if (Id == 0) GameConfig::Get().Haptics.PlayMelee();
}

void BodyPart::TakeDamage(float i_CollisionCoef, const glm::vec3& i_CollisionPoint,
                          const glm::vec3& i_CollisionDirectionNormalized, int i_KillerId)
{
    const FightData& fight = GameConfig::Get().Player.Fight;
    const glm::vec3& n = i_CollisionDirectionNormalized;
    if (m_IsDealDamage || IsDamageImmune)
    {
        const float s = fight.CollisionImpulseDeal.Lerp(i_CollisionCoef);
        // Dropping X is not followed by normalising again, so a hit partly along X pushes less:
        // direction (0.6, 0.8, 0) with s = 10 gives (0, 8, 0).
        if (m_Body) m_Body->AddForceAtPosition({0.0f, n.y * s, n.z * s}, i_CollisionPoint, engine::ForceMode::Impulse);
        OnBlock.Raise();
        return;
    }
    // Listeners handle the damage before the impulse is added, so the push acts on the body as
    // they leave it.
    OnTakeDamage.Raise(i_CollisionCoef, i_KillerId);
    const float s = fight.CollisionImpulseTake.Lerp(i_CollisionCoef);
    if (m_Body) m_Body->AddForceAtPosition({0.0f, n.y * s, n.z * s}, i_CollisionPoint, engine::ForceMode::Impulse);
    OnAttack.Raise();
}

void BodyPart::SetRefs()
{
    m_Body = GetComponent<engine::Rigidbody>();
    m_Collider = GetGameObject().GetComponentInChildren<engine::Collider>(true);
    m_InitialPosition = GetTransform().LocalPosition();
    m_InitialRotation = GetTransform().LocalRotation();
}

void BodyPart::Reflect(engine::Reflector& r)
{
    r.Field("m_Body", m_Body);
    r.Field("m_Collider", m_Collider);
    r.Field("m_IsDealDamage", m_IsDealDamage);
    r.Field("m_IsHead", m_IsHead);
    r.Field("m_InitialPosition", m_InitialPosition);
    r.Field("m_InitialRotation", m_InitialRotation);
    r.Field("IsDamageImmune", IsDamageImmune);
    r.Field("Id", Id);
    r.Field("IsDead", IsDead);
}
