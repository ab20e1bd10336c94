#include "gameplay/Bot.h"

#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/BodyPart.h"
#include "gameplay/PlayerManager.h"

#include <algorithm>

namespace
{

/// Gives the character with id `i_KillerId` a point.
void AwardKill(int i_KillerId) { PlayerManager::Instance().AddScore(i_KillerId); }

} // namespace

float Bot::EnergyCoef() const { return GameConfig::Instance()->Player.Energy.GetEnergyCoef(Energy); }

void Bot::Initialize(int i_Id)
{
    InitialHealth = Health = GameConfig::Instance()->Player.Fight.EnemyHealth;
    StopMoving();
    Character::Initialize(i_Id);
    m_HealthOffset = GameConfig::Instance()->Player.Customization.HealthOffset.x;
}

void Bot::TakeDamageByKick(float i_DamageCoef, int i_KillerId)
{
    if (IsDead) return;
    Health -= GameConfig::Instance()->Player.Fight.PlayerDealDamage.Lerp(i_DamageCoef);
    if (Health <= 0.0f)
    {
        Dead();
        AwardKill(i_KillerId);
    }
    Character::TakeDamageByKick(i_DamageCoef, i_KillerId);
}

void Bot::OnTakeDamage(float i_CollisionCoef, int i_KillerId)
{
    if (IsDead) return;
    Character::OnTakeDamage(i_CollisionCoef, i_KillerId);
    Health -= GameConfig::Instance()->Player.Fight.PlayerDealDamageMelee.Lerp(i_CollisionCoef);
    if (Health <= 0.0f)
    {
        Dead();
        AwardKill(i_KillerId);
    }
}

void Bot::OnKickObjectTriggered(const glm::vec3& i_WaveCenter, float i_DamageCoef, int i_DamagaDealerId)
{
    TakeDamageByKick(i_DamageCoef, i_DamagaDealerId);
    const FightData& fight = GameConfig::Instance()->Player.Fight;
    const float main = TavrinSDKSlim::Pair(0.0f, fight.FlyAwayMainBodyForce).Lerp(i_DamageCoef);
    const float other = TavrinSDKSlim::Pair(0.0f, fight.FlyAwayAllBodiesForce).Lerp(i_DamageCoef);
    for (const engine::Ref<BodyPart>& part : m_BodyParts)
    {
        engine::Rigidbody* body = part ? part->Body() : nullptr;
        if (!body) continue;
        const glm::vec3 away = body->Position() - i_WaveCenter;
        const float length = glm::length(away);
        if (length <= 0.0f) continue;
        body->AddForce(away / length * (part == PushBodyPart ? main : other), engine::ForceMode::Impulse);
    }
}

void Bot::Move(const glm::vec3& i_Direction)
{
    MoveDirection = i_Direction;
    const MoveData& move = GameConfig::Instance()->Player.MoveEnemy;
    for (const engine::Ref<BodyPart>& part : m_BodyParts)
        if (engine::Rigidbody* body = part ? part->Body() : nullptr)
            body->AddForce(i_Direction * (part == MoveBodyPart ? move.MoveSpeedMainBody : move.MoveSpeedAllBodies));
}

void Bot::Kick()
{
    Character::Kick(EnergyCoef());
    Energy = std::max(0.0f, Energy - GameConfig::Instance()->Player.Energy.EnergyPerAttack());
    SetEnergyArea(EnergyCoef(), true);
}

void Bot::Dead()
{
    if (IsDead) return;
    Energy = 0.0f;
    Character::Dead();
}

void Bot::Update()
{
    Character::Update();
    const float target = GameConfig::Instance()->Player.Customization.HealthOffset.Lerp(EnergyCoef());
    m_HealthOffset += (target - m_HealthOffset) * 0.05f;
    PlaceHealthBar(m_HealthOffset);
}

void Bot::Reflect(engine::Reflector& r)
{
    Character::Reflect(r);
    r.Field("Energy", Energy);
    r.Field("MovingDirection", MovingDirection);
    r.Field("m_HealthOffset", m_HealthOffset);
}
