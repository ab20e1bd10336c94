/*
 * Runs a computer-controlled character on three timers: one picks a new direction, one adds energy
 * and one may kick. Each timer's action schedules its own successor, so the chains started by
 * onLevelStarted go on until stopAllTweens kills them, as it does at death. Movement is applied in
 * FixedUpdate from the last direction picked, while Energy sets the strength of kicks and the
 * height of the health bar.
 */
#include "gameplay/Bot.h"

#include "core/GameConfig.h"
#include "flow/GameManager.h"
#include "engine/assets/Reflector.h"
#include "engine/core/Random.h"
#include "gameplay/PlayerManager.h"

#include <algorithm>

namespace
{

using TavrinSDKSlim::GameManagerV1::eGameState;

/// Share of the way to its target the health bar's height covers each frame.
constexpr float k_HealthOffsetFollow = 0.05f;

// A function rather than a stored reference, so it can be handed to EaseToStandDrags and reads the
// configuration at each call.
const MoveData& BotMove() { return GameConfig::Get().Player.MoveEnemy; }
const BotParametersEditor& Behaviour() { return GameConfig::Get().Bot; }

/// True while the game is being played. Without a game manager (a bare arena) nothing is played.
bool IsPlaying() { return !GameManager::IsInstanceNull() && GameManager::Instance().GameState == eGameState::Playing; }

} // namespace

float Bot::EnergyCoef() const { return GameConfig::Get().Player.Energy.GetEnergyCoef(Energy); }

// =================================================================================================
// Hooks
// =================================================================================================

void Bot::OnEnable()
{
    Character::OnEnable();
    TavrinSDKSlim::GameManagerV1::GameEvents::OnLevelStarted.Add(this, [this] { onLevelStarted(); });
}

void Bot::OnDisable()
{
    Character::OnDisable();
    TavrinSDKSlim::GameManagerV1::GameEvents::OnLevelStarted.Remove(this);
}

void Bot::Initialize(int i_Id)
{
    // Health is set before the base initialization, which therefore runs with the bot's own value
    // in place.
    InitialHealth = Health = GameConfig::Get().Player.Fight.EnemyHealth;
    StopMoving();
    Character::Initialize(i_Id);
    m_HealthOffset = GameConfig::Get().Player.Customization.HealthOffset.x;
}

// =================================================================================================
// Timers
// =================================================================================================

engine::Tween Bot::schedule(float i_Seconds, eTimer i_Timer)
{
    // Owned by the bot, so a destroyed bot takes its timers along without running them. The call is
    // named by a small value rather than a member pointer, so the callback fits in the function's own
    // storage and a reschedule allocates nothing.
    return engine::Tweens()
        .DelayedCall(
            std::max(i_Seconds, 0.0f),
            [this, i_Timer] {
                // Each case ends by scheduling the same timer again with a fresh random period,
                // which turns one-shot calls into a repeating chain.
                switch (i_Timer)
                {
                case eTimer::Direction: move(); break;
                case eTimer::Energy: collectEnergy(); break;
                case eTimer::Kick: randomKick(); break;
                }
            },
            true)
        .SetTarget(engine::ObjectRef(this));
}

void Bot::onLevelStarted()
{
    Energy = 0.0f;
    // Timers left from an earlier start must go first, or two chains would run side by side and
    // the bot would gain energy and kick twice as often.
    stopAllTweens();
    // The direction is picked at once, so the bot has somewhere to go from the start. Energy and
    // kicks wait for their first period.
    move();
    const BotParametersEditor& behaviour = Behaviour();
    m_CollectEnergyTween = schedule(behaviour.CollectPeriod.RandomValue(), eTimer::Energy);
    m_RandomKickTween = schedule(behaviour.RandomKickPeriod.RandomValue(), eTimer::Kick);
}

// Killing the pending call ends a whole chain, because only the callback would have scheduled the
// next one.
void Bot::stopAllTweens()
{
    m_ChangeMoveDirectionTween.Kill();
    m_CollectEnergyTween.Kill();
    m_RandomKickTween.Kill();
}

void Bot::move()
{
    const glm::vec3 s = engine::Random::Global().InsideUnitSphere();
    // The sample lies inside the sphere and loses its X part, so the direction stays in the
    // arena's plane and its length varies between 0 and 1.
    MoveDirection = {0.0f, s.y, s.z};
    // Keeps a single direction timer pending, even when move is called before the old one has run
    // out.
    m_ChangeMoveDirectionTween.Kill();
    m_ChangeMoveDirectionTween = schedule(Behaviour().ChangeMoveDirectionPeriod.RandomValue(), eTimer::Direction);
}

void Bot::collectEnergy()
{
    const BotParametersEditor& behaviour = Behaviour();
    // Energy is not capped here; EnergyCoef turns the amount into the coefficient that kicks and
    // the health bar use.
    Energy += behaviour.CollectAmount.RandomValue();
    m_CollectEnergyTween = schedule(behaviour.CollectPeriod.RandomValue(), eTimer::Energy);
}

void Bot::randomKick()
{
    const BotParametersEditor& behaviour = Behaviour();
    // With a probability of 0.25, a draw of 0.1 kicks and one of 0.6 does not. The next try is
    // scheduled either way.
    if (engine::Random::Global().Value() < behaviour.RandomKickProbability) Kick();
    m_RandomKickTween = schedule(behaviour.RandomKickPeriod.RandomValue(), eTimer::Kick);
}

// =================================================================================================
// Movement and kicks
// =================================================================================================

void Bot::FixedUpdate()
{
    Character::FixedUpdate();
    // The timers run in real time and may change MoveDirection during a pause, but it is applied
    // only while the bot lives and the level is in play.
    if (!IsDead && IsPlaying()) Move(MoveDirection);
}

void Bot::Move(const glm::vec3& i_Direction)
{
    Drive(i_Direction, BotMove());
}

void Bot::StopMoving() { EaseToStandDrags(m_ChageDragTween, BotMove); }

void Bot::Kick()
{
    // The kick uses the energy held before its cost is taken. With a cost of 2, energy 5 kicks at
    // the coefficient for 5 and leaves 3, while energy 1 still kicks and leaves 0 rather than -1.
    Character::Kick(EnergyCoef());
    Energy = std::max(0.0f, Energy - GameConfig::Get().Player.Energy.EnergyPerAttack());
    // Runs after the cost is taken, so the area shows the energy that remains.
    SetEnergyArea(EnergyCoef(), true);
}

// =================================================================================================
// Damage and death
// =================================================================================================

void Bot::TakeDamageByKick(float i_DamageCoef, int i_KillerId)
{
    // The damage figure is the same whoever dealt the kick; the id is passed on with it.
    TakeKickDamage(GameConfig::Get().Player.Fight.PlayerDealDamage, i_DamageCoef, i_KillerId, eKillScore::AfterDeath);
}

void Bot::OnTakeDamage(float i_CollisionCoef, int i_KillerId)
{
    TakeMeleeDamage(GameConfig::Get().Player.Fight.PlayerDealDamageMelee, i_CollisionCoef, i_KillerId, eKillScore::AfterDeath);
}

void Bot::OnKickObjectTriggered(const glm::vec3& i_WaveCenter, float i_DamageCoef, int i_DamagaDealerId)
{
    // Damage comes before the throw, and no death check stands between them, so a bot killed by
    // the wave is still thrown by it.
    TakeDamageByKick(i_DamageCoef, i_DamagaDealerId);
    const FightData& fight = GameConfig::Get().Player.Fight;
    FlyAway(i_WaveCenter, i_DamageCoef, fight.FlyAwayMainBodyForce, fight.FlyAwayAllBodiesForce);
}

void Bot::Dead()
{
    // A bot already dead returns here, so further hits do not run the death steps again.
    if (IsDead) return;
    Energy = 0.0f;
    Character::Dead();
    stopAllTweens();
}

// =================================================================================================
// Frame
// =================================================================================================

void Bot::Update()
{
    Character::Update();
    const float target = GameConfig::Get().Player.Customization.HealthOffset.Lerp(EnergyCoef());
    // Moves by a share of the remaining gap, so the bar slows as it nears its target: a gap of 1
    // shrinks to 0.95, then to 0.9025.
    m_HealthOffset += (target - m_HealthOffset) * k_HealthOffsetFollow;
    PlaceHealthBar(m_HealthOffset);
}

void Bot::Reflect(engine::Reflector& r)
{
    // The base class reads its own fields first, and the bot's are added to them.
    Character::Reflect(r);
    r.Field("Energy", Energy);
    r.Field("MovingDirection", MovingDirection);
    r.Field("m_HealthOffset", m_HealthOffset);
}
