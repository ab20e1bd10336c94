#pragma once
// Bot: a rival character (ids 1 .. n − 1). Bots gather their own energy (not capped; only the
// fraction is), kick with their own fraction and never push; melee gives them no energy.
//
// Behaviour runs on three timers, each a delayed call on the unscaled clock that fires once and
// schedules the next one (all three start at the level-started event, each from a fresh draw):
//   direction  every Uniform(ChangeMoveDirectionPeriod) s: a random point s of the unit sphere gives
//              MoveDirection = (0, s.y, s.z), not normalised, so the pace varies from draw to draw;
//   energy     every Uniform(CollectPeriod) s: Energy += Uniform(CollectAmount) (absolute units);
//   kick       every Uniform(RandomKickPeriod) s: kick with probability RandomKickProbability.
// Driving is separate: each physics step, while the game is Playing and the bot lives, MoveDirection
// is applied as a force. So once the level is won or lost the bots stand, but their kick timers go
// on until they die or the next level starts. A dead bot's timers are stopped.
//
// Tuning: GameConfig.Bot (timers), GameConfig.Player.MoveEnemy (forces and drags), Player.Fight
// (health and damage tables), Player.Energy (capacity and the spend per kick). Uniform(p) is a draw
// between p.x and p.y (Pair::RandomValue).

#include "engine/tween/Tween.h"
#include "gameplay/Character.h"
#include "gameplay/PlayerData.h"

class Bot : public Character
{
  public:
    /// Declared; not used (the bot's leaderboard entry lives in the score keeper's roster).
    ::PlayerData Data;
    /// The bot's own energy, ≥ 0, without an upper bound.
    float Energy = 0.0f;
    /// Declared; not used.
    glm::vec3 MovingDirection{0.0f};

    /// clamp(Energy / EnergyCapacity, 0, 1).
    float EnergyCoef() const;

    /// Health from FightData.EnemyHealth, the stand drags, then the base initialization. No timers
    /// run until the level starts.
    void Initialize(int i_Id) override;
    /// Kick damage lerp(PlayerDealDamage, c) whoever kicked; a dead bot takes none.
    void TakeDamageByKick(float i_DamageCoef, int i_KillerId) override;
    /// Melee damage lerp(PlayerDealDamageMelee, c), after the bar showed the health before the hit.
    void OnTakeDamage(float i_CollisionCoef, int i_KillerId) override;
    /// The base damage, then every part, dead or alive, is thrown away from the wave centre.
    void OnKickObjectTriggered(const glm::vec3& i_WaveCenter, float i_DamageCoef, int i_DamagaDealerId) override;
    /// Continuous force as the player's, with the bots' move record, for this physics step.
    void Move(const glm::vec3& i_Direction) override;
    using Character::Kick;
    /// Kicks with the fraction before spending, then spends one EnergyPerAttack (not below 0).
    void Kick() override;
    /// Eases every part's drags from the move to the stand values of the bots' move record, replacing a
    /// transition still running. Bots never go back to the move drags.
    void StopMoving() override;
    /// Once: energy to 0, the base death, then every timer stops.
    void Dead() override;

    /// The level-started handler: energy to 0, every timer restarted (direction at once).
    void onLevelStarted();
    /// Kills the three timers without running them.
    void stopAllTweens();
    /// Draws a new direction and schedules the next draw.
    void move();
    /// Gains one CollectAmount draw and schedules the next gain.
    void collectEnergy();
    /// Rolls for a kick and schedules the next roll.
    void randomKick();

    /// The pending timers (inactive handles when none is scheduled). Duration(false) of a timer is
    /// its delay in seconds of real time.
    const engine::Tween& ChangeMoveDirectionTween() const { return m_ChangeMoveDirectionTween; }
    const engine::Tween& CollectEnergyTween() const { return m_CollectEnergyTween; }
    const engine::Tween& RandomKickTween() const { return m_RandomKickTween; }

    /// The base hook, then the level-started subscription.
    void OnEnable() override;
    void OnDisable() override;
    /// The base step, then driving while Playing and alive.
    void FixedUpdate() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

  private:
    enum class eTimer
    {
        Direction,
        Energy,
        Kick,
    };
    /// A one-shot timer of `i_Seconds` real seconds owned by this bot that runs the timer's call.
    engine::Tween schedule(float i_Seconds, eTimer i_Timer);

    engine::Tween m_ChageDragTween;
    float m_HealthOffset = 0.0f;
    engine::Tween m_ChangeMoveDirectionTween;
    engine::Tween m_CollectEnergyTween;
    engine::Tween m_RandomKickTween;
};
