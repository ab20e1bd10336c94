#pragma once
// Bot: a rival character (ids 1 .. n − 1). Bots gather their own energy (not capped; only the
// fraction is), kick with their own fraction and never push; melee gives them no energy.
//
// This layer holds identity, health and damage, being kicked, the kick, death and the health bar's
// height; wandering and the energy and kick timers are added on top of it by the behaviour code.

#include "gameplay/Character.h"

class Bot : public Character
{
  public:
    /// The bot's own energy, ≥ 0, without an upper bound.
    float Energy = 0.0f;
    /// Declared; not used.
    glm::vec3 MovingDirection{0.0f};

    /// clamp(Energy / EnergyCapacity, 0, 1).
    float EnergyCoef() const;

    /// Health from FightData.EnemyHealth, then the base initialization.
    void Initialize(int i_Id) override;
    /// Kick damage lerp(PlayerDealDamage, c) whoever kicked; a dead bot takes none.
    void TakeDamageByKick(float i_DamageCoef, int i_KillerId) override;
    /// Melee damage lerp(PlayerDealDamageMelee, c), after the bar showed the health before the hit.
    void OnTakeDamage(float i_CollisionCoef, int i_KillerId) override;
    /// The base damage, then every part, dead or alive, is thrown away from the wave centre.
    void OnKickObjectTriggered(const glm::vec3& i_WaveCenter, float i_DamageCoef, int i_DamagaDealerId) override;
    /// Continuous force as the player's, with the bots' move record.
    void Move(const glm::vec3& i_Direction) override;
    using Character::Kick;
    /// Kicks with the fraction before spending, then spends one EnergyPerAttack (not below 0).
    void Kick() override;
    /// Once: energy to 0, then the base death.
    void Dead() override;

    void Update() override;
    void Reflect(engine::Reflector& r) override;

  private:
    float m_HealthOffset = 0.0f;
};
