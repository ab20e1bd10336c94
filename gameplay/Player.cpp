#include "gameplay/Player.h"

#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "engine/assets/Reflector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/BodyPart.h"
#include "gameplay/EnergyManager.h"
#include "gameplay/PlayerManager.h"

namespace
{

/// Gives the character with id `i_KillerId` a point.
void AwardKill(int i_KillerId) { PlayerManager::Instance().AddScore(i_KillerId); }

} // namespace

void Player::Initialize(int i_Id)
{
    const FightData& fight = GameConfig::Instance()->Player.Fight;
    InitialHealth = Health = fight.PlayerHealth;
    EnergyManager::Instance().Initialize();
    Character::Initialize(i_Id);
    if (m_Trajectory)
    {
        m_Trajectory->SetEnabled(false);
        m_Trajectory->SetStartColor(VisualsData.PlayerColor);
        m_Trajectory->SetEndColor(VisualsData.PlayerColor);
    }
    m_HealthOffset = GameConfig::Instance()->Player.Customization.HealthOffset.x;
}

void Player::TakeDamageByKick(float i_DamageCoef, int i_KillerId)
{
    if (IsDead) return;
    Health -= GameConfig::Instance()->Player.Fight.EnemyDealDamage.Lerp(i_DamageCoef);
    if (Health <= 0.0f)
    {
        Dead();
        AwardKill(i_KillerId);
    }
    Character::TakeDamageByKick(i_DamageCoef, i_KillerId);
}

void Player::OnTakeDamage(float i_CollisionCoef, int i_KillerId)
{
    if (IsDead) return;
    Character::OnTakeDamage(i_CollisionCoef, i_KillerId);
    Health -= GameConfig::Instance()->Player.Fight.EnemyDealDamageMeleee.Lerp(i_CollisionCoef);
    if (Health <= 0.0f)
    {
        AwardKill(i_KillerId);
        Dead();
    }
}

void Player::OnKickObjectTriggered(const glm::vec3& i_WaveCenter, float i_DamageCoef, int i_DamagaDealerId)
{
    Character::OnKickObjectTriggered(i_WaveCenter, i_DamageCoef, i_DamagaDealerId);
    const FightData& fight = GameConfig::Instance()->Player.Fight;
    const float main = TavrinSDKSlim::Pair(0.0f, fight.FlyAwayMainBodyForcePlayer).Lerp(i_DamageCoef);
    const float other = TavrinSDKSlim::Pair(0.0f, fight.FlyAwayAllBodiesForcePlayer).Lerp(i_DamageCoef);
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

void Player::OnAttack() { EnergyManager::Instance().AddEnergyPerAttack(); }

void Player::OnBlock() { EnergyManager::Instance().AddEnergyPerBlock(); }

void Player::Move(const glm::vec3& i_Direction)
{
    MoveDirection = i_Direction;
    const MoveData& move = GameConfig::Instance()->Player.Move;
    for (const engine::Ref<BodyPart>& part : m_BodyParts)
        if (engine::Rigidbody* body = part ? part->Body() : nullptr)
            body->AddForce(i_Direction * (part == MoveBodyPart ? move.MoveSpeedMainBody : move.MoveSpeedAllBodies));
}

void Player::Kick()
{
    GameConfig::Instance()->Haptics.PlayKick();
    Kick(EnergyManager::Instance().Kick());
}

void Player::Kick(float i_EnergyCoef)
{
    Character::Kick(i_EnergyCoef);
    SetEnergyArea(EnergyManager::Instance().EnergyCoef(), true);
}

void Player::Dead()
{
    if (IsDead) return;
    Character::Dead();
    EnergyManager::Instance().AddEnergyPerKill();
    GameManager::Instance().GameOver(true);
}

void Player::SetAreaEnergy() { SetEnergyArea(EnergyManager::Instance().EnergyCoef(), true); }

void Player::Update()
{
    Character::Update();
    const float target = GameConfig::Instance()->Player.Customization.HealthOffset.Lerp(EnergyManager::Instance().EnergyCoef());
    m_HealthOffset += (target - m_HealthOffset) * 0.05f;
    PlaceHealthBar(m_HealthOffset);
}

void Player::Reflect(engine::Reflector& r)
{
    Character::Reflect(r);
    r.Field("m_Trajectory", m_Trajectory);
    r.Field("InputDirection", InputDirection);
    r.Field("m_IsFirstMouseDown", m_IsFirstMouseDown);
    r.Field("m_HealthOffset", m_HealthOffset);
}
