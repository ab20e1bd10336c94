/*
 * Turns press, drag and release into forces on the character's bodies, and reports its energy and
 * death to the managers. Presses and releases arrive as events, while the direction is polled in
 * the physics step, so a drag is a start event, a run of steps and an end event. The heading
 * recorded while steering is what a push uses on release. Energy is held by the energy manager:
 * attacks take a coefficient from it first and then act, and the display, camera and health bar
 * read back what is left.
 */
#include "gameplay/Player.h"

#include "core/GameConfig.h"
#include "flow/GameManager.h"
#include "core/InputManager.h"
#include "engine/assets/Reflector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Geometry.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/BodyPart.h"
#include "gameplay/CameraManager.h"
#include "gameplay/EnergyManager.h"
#include "gameplay/PlayerManager.h"

#include <algorithm>

namespace
{

using TavrinSDKSlim::InputManager;

/// Pulls the camera back for the energy fraction.
void PullCameraBack(float i_EnergyCoef) { CameraManager::Instance().CollectEnergy(i_EnergyCoef); }

/// Below this squared length a direction counts as zero (a length of 1e-5).
constexpr float k_ZeroSqr = 1e-10f;
/// Share of the way to its target the health bar's height covers each frame.
constexpr float k_HealthOffsetFollow = 0.05f;

const MoveData& PlayerMove() { return GameConfig::Get().Player.Move; }

bool IsZero(const glm::vec3& i_V) { return glm::dot(i_V, i_V) < k_ZeroSqr; }
bool IsZero(const glm::vec2& i_V) { return glm::dot(i_V, i_V) < k_ZeroSqr; }

} // namespace

// =================================================================================================
// Hooks
// =================================================================================================

void Player::OnEnable()
{
    Character::OnEnable();
    // Both handlers capture the raw pointer and are registered under it. OnDisable removes them by
    // the same key, so the two lists of subscriptions must stay matched.
    InputManager::OnInputDown.Add(this, [this](glm::vec2 i_Position) { onMouseDown(i_Position); });
    InputManager::OnInputUp.Add(this, [this] { onMouseUp(); });
    StopMoving();
}

void Player::OnDisable()
{
    Character::OnDisable();
    InputManager::OnInputDown.Remove(this);
    InputManager::OnInputUp.Remove(this);
}

// Health and the energy store are set before the base initialization, so whatever that reads
// already has this level's values. The bar offset starts at the x end of its range, which is where
// an empty store puts its target, so the bar does not glide at the start.
void Player::Initialize(int i_Id)
{
    const FightData& fight = GameConfig::Get().Player.Fight;
    InitialHealth = Health = fight.PlayerHealth;
    EnergyManager::Instance().Initialize();
    Character::Initialize(i_Id);
    if (m_Trajectory)
    {
        m_Trajectory->SetEnabled(false);
        m_Trajectory->SetStartColor(VisualsData.PlayerColor);
        m_Trajectory->SetEndColor(VisualsData.PlayerColor);
    }
    m_HealthOffset = GameConfig::Get().Player.Customization.HealthOffset.x;
}

// =================================================================================================
// Control
// =================================================================================================

void Player::FixedUpdate()
{
    Character::FixedUpdate();
    // Without an input manager nothing can be pressed; the lookup would create one mid-step.
    if (InputManager::IsInstanceNull()) return;
    const InputManager& input = InputManager::Instance();
    // Returning here leaves InputDirection at its last pressed value after the finger lifts.
    if (!input.IsInputDown()) return;
    InputDirection = input.JoystickDirection();
    // A centred stick skips the move, so MoveDirection keeps the last real heading and a release
    // from the centre can still push along it.
    if (IsZero(InputDirection)) return;
    // A stick of (0.6, 0.8) becomes (0, 0.8, 0.6): nothing on world X, so steering stays in the
    // Y-Z plane.
    Move({0.0f, InputDirection.y, InputDirection.x});
    if (m_Trajectory && !IsZero(MoveDirection))
        m_Trajectory->GetTransform().SetRotation(engine::LookRotation(MoveDirection, {0.0f, 1.0f, 0.0f}));
}

void Player::onMouseDown(glm::vec2 i_MousePosition)
{
    (void)i_MousePosition;
    // A braking tween left running would go on scaling the velocity down while the new press
    // drives the body.
    m_StopMovingTween.Kill();
    if (m_Trajectory) m_Trajectory->SetEnabled(true);
    StartMoving();
}

void Player::onMouseUp()
{
    if (m_Trajectory) m_Trajectory->SetEnabled(false);
    // The attack runs before the braking tween is created, and a push takes the heading left by
    // the last steering step.
    switch (GameConfig::Get().Player.Fight.AttackType)
    {
    case eAttackType::Kick: Kick(); break;
    case eAttackType::Push: Push(MoveDirection); break;
    case eAttackType::None: break;
    }

    // Each update takes the share x of what is left of the velocity, so the body is at rest when x
    // reaches 1 whatever speed it had.
    m_StopMovingTween.Kill();
    // The shares compound because each update scales the current velocity, not the one at release.
    // With x at 0.25, 0.5 and 1, a speed of 8 goes to 6, then 3, then 0.
    m_StopMovingTween = engine::Tweens()
                            .To([] { return 0.0f; },
                                [this](float i_X) {
                                    // Without the clamp, a value above 1 would make the factor
                                    // negative and reverse the body.
                                    const float keep = 1.0f - std::clamp(i_X, 0.0f, 1.0f);
                                    ForEachBody([keep](BodyPart&, engine::Rigidbody& i_Body) {
                                        i_Body.SetVelocity(i_Body.Velocity() * keep);
                                    });
                                },
                                1.0f, PlayerMove().StopDuration)
                            .SetTarget(engine::ObjectRef(this));
    StopMoving();
}

void Player::Move(const glm::vec3& i_Direction)
{
    Drive(i_Direction, PlayerMove());
}

void Player::StartMoving()
{
    const MoveData& move = PlayerMove();
    SetDrags(move.MoveDragValue, move.MoveAngularDragValue);
}

// Hands over the function PlayerMove itself, not a record read here.
void Player::StopMoving() { EaseToStandDrags(m_ChageDragTween, PlayerMove); }

// =================================================================================================
// Attacks
// =================================================================================================

void Player::Kick()
{
    GameConfig::Get().Haptics.PlayKick();
    // The store is spent while the argument is evaluated, so the overload receives the power and
    // finds the store already emptied.
    Kick(EnergyManager::Instance().Kick());
}

void Player::Kick(float i_EnergyCoef)
{
    Character::Kick(i_EnergyCoef);
    // Shows what the store holds now, not the power of this kick.
    SetEnergyArea(EnergyManager::Instance().EnergyCoef(), true);
}

void Player::Push(const glm::vec3& i_Direction) { Push(i_Direction, EnergyManager::Instance().Push()); }

void Player::Push(const glm::vec3& i_Direction, float i_EnergyCoef)
{
    // The store is already spent: a push without a heading or without energy is simply lost.
    if (IsZero(i_Direction) || i_EnergyCoef == 0.0f) return;
    const MoveData& move = PlayerMove();
    const float main = move.PushForceMainBody.Lerp(i_EnergyCoef);
    const float other = move.PushForceAllBodies.Lerp(i_EnergyCoef);
    // The stronger the push, the less earlier motion survives. At power 0.25 a speed of 8 drops to
    // 6 before the impulse is added; at power 1 it drops to 0 and the impulse alone sets the
    // launch.
    const float keep = 1.0f - std::clamp(i_EnergyCoef, 0.0f, 1.0f);
    ForEachBody([&](BodyPart& i_Part, engine::Rigidbody& i_Body) {
        i_Body.SetVelocity(i_Body.Velocity() * keep);
        // Parts are matched by address, so if PushBodyPart is null every part takes the smaller
        // role's force, `other`.
        i_Body.AddForce(i_Direction * (PushBodyPart == &i_Part ? main : other), engine::ForceMode::Impulse);
    });
}

// =================================================================================================
// Damage and death
// =================================================================================================

void Player::TakeDamageByKick(float i_DamageCoef, int i_KillerId)
{
    TakeKickDamage(GameConfig::Get().Player.Fight.EnemyDealDamage, i_DamageCoef, i_KillerId, eKillScore::AfterDeath);
}

void Player::OnTakeDamage(float i_CollisionCoef, int i_KillerId)
{
    TakeMeleeDamage(GameConfig::Get().Player.Fight.EnemyDealDamageMeleee, i_CollisionCoef, i_KillerId, eKillScore::BeforeDeath);
}

void Player::OnKickObjectTriggered(const glm::vec3& i_WaveCenter, float i_DamageCoef, int i_DamagaDealerId)
{
    Character::OnKickObjectTriggered(i_WaveCenter, i_DamageCoef, i_DamagaDealerId);
    const FightData& fight = GameConfig::Get().Player.Fight;
    // There is no check of IsDead between the damage and the throw, so a wave that kills the
    // player still flings the body.
    FlyAway(i_WaveCenter, i_DamageCoef, fight.FlyAwayMainBodyForcePlayer, fight.FlyAwayAllBodiesForcePlayer);
}

void Player::OnAttack() { EnergyManager::Instance().AddEnergyPerAttack(); }

void Player::OnBlock() { EnergyManager::Instance().AddEnergyPerBlock(); }

void Player::Dead()
{
    // Tested before anything else, so a repeated call neither adds the kill energy again nor ends
    // the level a second time.
    if (IsDead) return;
    Character::Dead();
    EnergyManager::Instance().AddEnergyPerKill();
    GameManager::Instance().GameOver(true);
}

// =================================================================================================
// Energy display and frame
// =================================================================================================

void Player::UpdateScale()
{
    Character::UpdateScale();
    PullCameraBack(EnergyManager::Instance().EnergyCoef());
}

engine::LineRenderer* Player::Trajectory() const { return m_Trajectory.Get(); }

void Player::SetAreaEnergy() { SetEnergyArea(EnergyManager::Instance().EnergyCoef(), true); }

void Player::Update()
{
    Character::Update();
    const float target =
        GameConfig::Get().Player.Customization.HealthOffset.Lerp(EnergyManager::Instance().EnergyCoef());
    // Closes 5% of the remaining gap each frame: from 1 towards 2 the offset goes to 1.05, then
    // 1.0975. The steps shrink as it nears the target, so a sudden change of energy moves the bar
    // smoothly.
    m_HealthOffset += (target - m_HealthOffset) * k_HealthOffsetFollow;
    PlaceHealthBar(m_HealthOffset);
}

void Player::Reflect(engine::Reflector& r)
{
    Character::Reflect(r);
    // The strings are the keys the fields are reflected under, so renaming a member does not by
    // itself change its key. A reflected m_HealthOffset lasts until Initialize overwrites it.
    r.Field("m_Trajectory", m_Trajectory);
    r.Field("InputDirection", InputDirection);
    r.Field("m_IsFirstMouseDown", m_IsFirstMouseDown);
    r.Field("m_HealthOffset", m_HealthOffset);
}
