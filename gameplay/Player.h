#pragma once
// Player: the character the user steers (id 0). Its energy lives in the energy store; melee
// exchanges add to it, a kick or a push spends all of it; its death ends the level as failed with
// no continue.
//
// Control cycle, driven by the input manager's press and release:
//   finger down   the braking tween is killed, the aiming line shows, every part takes the move drag
//                 (a stand transition still running keeps overwriting it until it ends);
//   each step     while pressed, the joystick direction j is read and, when it is not zero, the body
//                 is driven along (0, j.y, j.x): joystick x is world Z, joystick y is world Y; the
//                 force follows the deflection, it is not normalised;
//   finger up     the line hides, the configured attack runs (kick, push along the last move, or
//                 none), each part's velocity is blended to zero over StopDuration seconds of game
//                 time, and the drags ease back to the standing values.
// The game state is not consulted when steering: the HUD's touch area decides when presses arrive.
//
// Damage order. A kick death raises the death before the killer scores; a melee death scores first.
// A dead player takes no more damage but still reacts to input if it is delivered.

#include "gameplay/Character.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine
{
class LineRenderer;
}

class Player : public Character
{
  public:
    /// Last joystick direction read while pressed (joystick units, length 0 to 1).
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
    /// rest (the player's move record), for this physics step; remembered as MoveDirection.
    void Move(const glm::vec3& i_Direction) override;
    /// Pushes along `i_Direction` with all the stored energy (the store is emptied in every case).
    void Push(const glm::vec3& i_Direction) override;
    /// A push of power `i_EnergyCoef` in [0, 1]: each part's velocity is blended toward zero by the
    /// power, then takes the impulse `i_Direction` × lerp(PushForceMainBody, c) on the push part and
    /// × lerp(PushForceAllBodies, c) on the rest. Nothing for a zero direction or a zero power.
    void Push(const glm::vec3& i_Direction, float i_EnergyCoef) override;
    using Character::Kick;
    /// Plays the kick haptic and kicks with all the stored energy.
    void Kick() override;
    /// The base wind-up, then the energy display shows the (now empty) store.
    void Kick(float i_EnergyCoef) override;
    /// Every part takes the move drags of the player's move record at once.
    void StartMoving();
    /// Eases every part's drags from the move to the stand values (after the configured delay, over
    /// the configured duration and ease), replacing a transition still running.
    void StopMoving() override;
    /// Once: the base death, the kill energy, then the level fails without a continue offer.
    void Dead() override;
    /// The base scaling, then the camera pulls back with the store's energy.
    void UpdateScale() override;
    /// Shows the store's energy on the area and label (called when an item is collected).
    void SetAreaEnergy();

    /// Press handler: `i_MousePosition` is the pointer in screen pixels (not used beyond the event).
    void onMouseDown(glm::vec2 i_MousePosition);
    /// Release handler: the attack and the braking.
    void onMouseUp();

    /// The running braking and drag-transition tweens (inactive handles when none runs).
    const engine::Tween& StopMovingTween() const { return m_StopMovingTween; }
    const engine::Tween& ChangeDragTween() const { return m_ChageDragTween; }
    /// The aiming line, or nullptr.
    engine::LineRenderer* Trajectory() const;

    /// The base hook, the input subscriptions, then a stop (the body starts at the stand drags).
    void OnEnable() override;
    void OnDisable() override;
    /// The base step, then steering by the joystick while pressed.
    void FixedUpdate() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::LineRenderer> m_Trajectory;
    bool m_IsFirstMouseDown = true;
    /// Current height of the health bar above the centre.
    float m_HealthOffset = 0.0f;
    engine::Tween m_ChageDragTween;
    engine::Tween m_StopMovingTween;
};
