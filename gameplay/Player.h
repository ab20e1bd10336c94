#pragma once
// Player: the character the user steers (id 0). Its energy lives in the energy store; melee
// exchanges add to it, a kick spends all of it; its death ends the level as failed with no continue.
//
// This layer holds identity, health and damage, being kicked, the kick, death and the health bar's
// height; steering, pushing and braking are added on top of it by the control code.

#include "gameplay/Character.h"

#include <glm/glm.hpp>

namespace engine
{
class LineRenderer;
}

class Player : public Character
{
  public:
    /// Last joystick direction read while pressed.
    glm::vec2 InputDirection{0.0f};

    /// Health from FightData.PlayerHealth, energy store emptied, then the base initialization; the
    /// aiming line is hidden and tinted.
    void Initialize(int i_Id) override;
    /// Kick damage lerp(EnemyDealDamage, c); a dead player takes none. Death comes before the score.
    void TakeDamageByKick(float i_DamageCoef, int i_KillerId) override;
    /// Melee damage lerp(EnemyDealDamageMeleee, c), after the bar showed the health before the hit;
    /// the killer scores before the death.
    void OnTakeDamage(float i_CollisionCoef, int i_KillerId) override;
    /// The base damage, then every part is thrown away from the wave centre: lerp(0, fly-away force, c).
    void OnKickObjectTriggered(const glm::vec3& i_WaveCenter, float i_DamageCoef, int i_DamagaDealerId) override;
    void OnAttack() override;
    void OnBlock() override;
    /// Continuous force `i_Direction` × MoveSpeedMainBody on the move part, × MoveSpeedAllBodies on the
    /// rest (the player's move record); remembered as MoveDirection.
    void Move(const glm::vec3& i_Direction) override;
    /// Plays the kick haptic and kicks with all the stored energy.
    void Kick() override;
    /// The base wind-up, then the energy display shows the (now empty) store.
    void Kick(float i_EnergyCoef) override;
    /// Once: the base death, the kill energy, then the level fails without a continue offer.
    void Dead() override;
    /// Shows the store's energy on the area and label (called when an item is collected).
    void SetAreaEnergy();

    void Update() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::LineRenderer> m_Trajectory;
    bool m_IsFirstMouseDown = true;
    /// Current height of the health bar above the centre.
    float m_HealthOffset = 0.0f;
};
