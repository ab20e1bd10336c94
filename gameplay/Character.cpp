/*
 * Runs a fighter made of jointed physics bodies: its looks, drive forces, damage, kick wind-up,
 * scaling and death. Initialize dresses a character for an id, while OnEnable routes hits on the
 * body parts and kick object into the damage handlers. TakeKickDamage and TakeMeleeDamage give
 * visual feedback and pass the loss to LoseHealth, which at zero health calls Dead and awards the
 * score. FixedUpdate applies the lift and pins the joints, and Update fades the hit flash and
 * places the centre object. UpdateScale ties the body's size to the player's energy, so it is
 * called again after energy, kick and death changes.
 */
#include "gameplay/Character.h"

#include "core/GameConfig.h"
#include "core/PoolManager.h"
#include "gameplay/PlayerManager.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/runtime/Engine.h"
#include "gameplay/BodyPart.h"
#include "gameplay/CameraManager.h"
#include "gameplay/EnergyArea.h"
#include "gameplay/EnergyItem.h"
#include "gameplay/EnergyManager.h"
#include "gameplay/KickArea.h"
#include "gameplay/KickObject.h"
#include "gameplay/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

const EnergyData& Energy() { return GameConfig::Get().Player.Energy; }
/// The player's energy fraction, which every character's scale follows.
float PlayerEnergyCoef() { return EnergyManager::Instance().EnergyCoef(); }

} // namespace

Character::Character() = default;
Character::~Character() = default;

// Reads the config on each call instead of keeping a copy, so FixedUpdate works with whatever
// value the config holds at that step.
float Character::ConstantGravityUp() { return GameConfig::Get().Player.Move.ConstantGravityUp; }

// =================================================================================================
// [Hooks]
// =================================================================================================

void Character::OnEnable()
{
    // Every handler is registered with this character as its key, which is what lets OnDisable
    // remove exactly these subscriptions and leave those of other listeners alone.
    ForEachBodyPart([this](BodyPart& i_Part) {
        i_Part.OnTakeDamage.Add(this,
                                [this](float i_Coef, int i_KillerId) { OnTakeDamage(i_Coef, i_KillerId); });
        i_Part.OnAttack.Add(this, [this] { OnAttack(); });
        i_Part.OnBlock.Add(this, [this] { OnBlock(); });
    });
    if (m_KickObject)
        m_KickObject->OnTriggered.Add(this, [this](glm::vec3 i_Center, float i_Coef, int i_DealerId) {
            OnKickObjectTriggered(i_Center, i_Coef, i_DealerId);
        });
}

// Mirrors OnEnable event by event. The handlers capture this character, so one left behind would
// go on reacting to hits while the character is disabled, and a new subscription added in OnEnable
// needs its removal here.
void Character::OnDisable()
{
    ForEachBodyPart([this](BodyPart& i_Part) {
        i_Part.OnTakeDamage.Remove(this);
        i_Part.OnAttack.Remove(this);
        i_Part.OnBlock.Remove(this);
    });
    if (m_KickObject) m_KickObject->OnTriggered.Remove(this);
}

// =================================================================================================
// [Initialization]
// =================================================================================================

void Character::Initialize(int i_Id)
{
    // The id has to be set first: the visuals are looked up by it, and the body parts, kick area
    // and kick object are handed the same value.
    Id = i_Id;
    ForEachBodyPart([i_Id](BodyPart& i_Part) { i_Part.Id = i_Id; });

    SetHealthBarActive(true);
    if (m_Animator) m_Animator->SetEnabled(true);
    GetTransform().SetRotation(engine::EulerToQuat({0.0f, 90.0f, 0.0f}));

    const CustomizationData& looks = GameConfig::Get().Player.Customization;
    // Stored before the energy area, trails and label are set up, because all of them take their
    // colours from VisualsData. SetEnergyArea below reads PlayerColor from it.
    VisualsData = looks.GetPlayerVisuals(Id);
    if (m_Renderer && VisualsData.PlayerMaterial)
    {
        const engine::MaterialPtr shared = engine::MaterialLibrary::Current().Load(VisualsData.PlayerMaterial.Path());
        // Each character gets its own instance of the palette material. Update writes the flash
        // colour into it, and on the shared material that would whiten everything else that uses
        // the palette.
        m_BodyMaterial = shared ? engine::Material::InstanceOf(*shared) : nullptr;
        // The copy keeps its palette's name, so what a character wears can still be told by path.
        if (m_BodyMaterial) m_BodyMaterial->SetAssetPath(shared->AssetPath());
        // The resting colour is kept apart from the material, since a flash overwrites the
        // material's main colour and needs a value to fade back to.
        m_BodyColor = shared ? shared->MainColor() : engine::colors::White;
        m_Flash = 0.0f;
        m_Renderer->SetSharedMaterial(m_BodyMaterial);
        // A pooled character comes back at rest.
        engine::Tweens().Kill(engine::ObjectRef(&m_Renderer->GetGameObject()));
        m_Renderer->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    if (m_Outline)
    {
        m_Outline->SetWidth(looks.OutlineWidth);
        m_Outline->SetColor(VisualsData.OutlineColor);
    }
    if (m_EnergyArea) m_EnergyArea->Initialize(VisualsData.EnergyAreaColor);
    SetEnergyArea(0.0f, false);
    if (m_BackParticles) m_BackParticles->SetStartColor(engine::ColorRange(VisualsData.PlayerColor));
    if (m_KickArea) m_KickArea->Initialize(Id);
    if (m_KickObject) m_KickObject->Initialize(Id);
    if (HealthImage) HealthImage->SetColor(VisualsData.PlayerColor);

    const FightData& fight = GameConfig::Get().Player.Fight;
    for (const engine::Ref<engine::TrailRenderer>& trail : m_Trails)
    {
        if (!trail) continue;
        // Trails start silent with their width and fade set up; KickRoutine switches them on for
        // the length of a kick.
        trail->SetEmitting(false);
        trail->SetStartWidth(fight.TrailsWidth.x);
        trail->SetEndWidth(fight.TrailsWidth.y);
        trail->SetStartColor(engine::WithAlpha(VisualsData.PlayerColor, fight.TrailsFade.x));
        trail->SetEndColor(engine::WithAlpha(VisualsData.PlayerColor, fight.TrailsFade.y));
    }
    UpdateScale();
}

// =================================================================================================
// [Physics step]
// =================================================================================================

void Character::FixedUpdate()
{
    // Scaling works about the body object's origin while the bodies move under physics, so the
    // origin is brought back to the centre part on each step for as long as the scale tween runs.
    if (ScalableObject && engine::Tweens().IsTweening(engine::ObjectRef(ScalableObject.Get()))) KeepBodyCentred();

    const float g = ConstantGravityUp();
    const glm::vec3 up{0.0f, IsDead ? k_DeadGravityFactor * g : g, 0.0f};
    // Acceleration mode ignores mass, so all parts of a living body are lifted alike. Force mode
    // divides by mass, so after death a heavy part gains less upward speed than a light one from
    // the same push.
    const engine::ForceMode mode = IsDead ? engine::ForceMode::Force : engine::ForceMode::Acceleration;
    ForEachBody([&up, mode](BodyPart&, engine::Rigidbody& i_Body) { i_Body.AddForce(up, mode); });

    // The physics derives pivots from poses and scales; pinning the authored local points every step
    // keeps a scaled body from drifting apart at its joints. Equal values cost a comparison.
    for (std::size_t i = 0; i < m_Children.size(); ++i)
    {
        engine::Joint* joint = m_Children[i].Get();
        if (!joint) continue;
        // The bounds checks cover anchor lists shorter than the joint list, as authored data may
        // hold them; a joint without a stored anchor keeps its current one.
        if (i < m_ConnectedAnchor.size()) joint->SetConnectedAnchor(m_ConnectedAnchor[i]);
        if (i < m_Anchor.size()) joint->SetAnchor(m_Anchor[i]);
    }
}

// Moves the scaled object's origin onto the centre part's body, so that a change of scale grows or
// shrinks the fighter around its middle instead of pushing it aside. ScalableObject must be set:
// it is dereferenced unchecked, and both callers test it first.
void Character::KeepBodyCentred()
{
    engine::Rigidbody* centre = CenterBodyPart ? CenterBodyPart->Body() : nullptr;
    if (!centre) return;
    engine::GameObject& body = *ScalableObject;
    engine::Transform& bodyTransform = body.GetTransform();
    const glm::vec3 target = centre->Position();
    // Nothing to correct when the origin already sits exactly on the centre, which saves rewriting
    // the pose of every child.
    if (bodyTransform.Position() == target) return;

    // Move the body's origin without moving anything in it: every child keeps its world pose. The
    // scratch list keeps its capacity, so this runs every physics step of a scaling without allocating.
    m_ChildPoses.clear();
    // World poses are read before the parent moves, because afterwards they would already include
    // the shift. Moving the origin from y 2 to y 3 would carry a child at y 5 to y 6; writing the
    // saved pose puts it back at 5.
    for (std::size_t i = 0; i < body.ChildCount(); ++i)
    {
        const engine::Transform& child = body.Child(i).GetTransform();
        m_ChildPoses.emplace_back(child.Position(), child.Rotation());
    }
    bodyTransform.SetPosition(target);
    for (std::size_t i = 0; i < body.ChildCount(); ++i)
        body.Child(i).GetTransform().SetPositionAndRotation(m_ChildPoses[i].first, m_ChildPoses[i].second);
}

// Subtracts damage and handles the death it may cause. Reaching exactly zero counts as dead: 10
// health minus 10 damage dies, minus 9 survives. Health is not clamped, so it may end below zero.
// It does not test IsDead itself; the two damage methods do that first, which keeps one death from
// scoring twice.
void Character::LoseHealth(float i_Damage, int i_KillerId, eKillScore i_Order)
{
    Health -= i_Damage;
    if (Health > 0.0f) return;
    // The order matters to listeners: Dead raises OnDead, so with BeforeDeath they run after the
    // killer's score was added, and with AfterDeath before it.
    if (i_Order == eKillScore::BeforeDeath) PlayerManager::Instance().AddScore(i_KillerId);
    Dead();
    if (i_Order == eKillScore::AfterDeath) PlayerManager::Instance().AddScore(i_KillerId);
}

void Character::Drive(const glm::vec3& i_Direction, const MoveData& i_Move)
{
    MoveDirection = i_Direction;
    ForEachBody([&](BodyPart& i_Part, engine::Rigidbody& i_Body) {
        // One chosen part is driven with its own strength and the others share another. With a
        // main speed of 50, a common speed of 10 and direction (0, 1, 0), the main part is pushed
        // by 50 upward and the rest by 10 each.
        const float speed = MoveBodyPart == &i_Part ? i_Move.MoveSpeedMainBody : i_Move.MoveSpeedAllBodies;
        i_Body.AddForce(i_Direction * speed);
    });
}

void Character::SetDrags(float i_Drag, float i_AngularDrag)
{
    ForEachBody([i_Drag, i_AngularDrag](BodyPart&, engine::Rigidbody& i_Body) {
        i_Body.SetDrag(i_Drag);
        i_Body.SetAngularDrag(i_AngularDrag);
    });
}

// Blends both drags from their moving to their standing values. The tween handle belongs to the
// caller and is passed by reference, so the previous transition can be stopped here and two of
// them do not write the drags against each other.
void Character::EaseToStandDrags(engine::Tween& io_Transition, const MoveData& (*i_Move)())
{
    const MoveData& move = i_Move();
    io_Transition.Kill();
    io_Transition = engine::Tweens()
                        .To([] { return 0.0f; },
                            [this, i_Move](float i_X) {
                                // The settings are fetched again on each tween step through the
                                // function, so drag values follow the current config, while
                                // duration, ease and delay are fixed at the start. With a moving
                                // drag of 4 and a standing drag of 8, an eased value of 0.25 gives
                                // 5.
                                const MoveData& m = i_Move();
                                SetDrags(glm::mix(m.MoveDragValue, m.StandDragValue, i_X),
                                         glm::mix(m.MoveAngularDragValue, m.StandAngularDragValue, i_X));
                            },
                            1.0f, move.StandToMoveTransitionDuration)
                        .SetEase(static_cast<engine::Ease>(move.StandToMoveTransitionEase))
                        .SetDelay(move.StandToMoveTransitionDelay)
                        .SetTarget(engine::ObjectRef(this));
}

void Character::Update()
{
    if (m_Flash > 0.0f && m_BodyMaterial)
    {
        constexpr float k_FlashSeconds = 0.15f;
        // The flash falls linearly, a full one lasting 0.15 seconds. A frame of 0.03 seconds takes
        // off 0.2, so 0.5 becomes 0.3. The clamp makes the last step land on exactly 0, which
        // writes the plain body colour back before the branch stops running.
        m_Flash = std::max(0.0f, m_Flash - engine::Time().DeltaTime() / k_FlashSeconds);
        m_BodyMaterial->SetMainColor(glm::mix(m_BodyColor, engine::colors::White, m_Flash));
    }
    if (!m_Center) return;
    engine::Rigidbody* body = CenterBodyPart ? CenterBodyPart->Body() : nullptr;
    if (!body || !CenterBodyPart2) return;
    // The centre object is placed halfway between the two centre parts each frame. The health bar
    // and the energy dropped at death take their positions from it.
    m_Center->GetTransform().SetPosition(0.5f * (CenterBodyPart2->GetTransform().Position() + body->Position()));
}

// =================================================================================================
// [Melee and kicks]
// =================================================================================================

void Character::OnKickObjectTriggered(const glm::vec3& i_WaveCenter, float i_DamageCoef, int i_DamagaDealerId)
{
    (void)i_WaveCenter;
    TakeDamageByKick(i_DamageCoef, i_DamagaDealerId);
}

void Character::TakeDamageByKick(float i_DamageCoef, int i_KillerId)
{
    (void)i_DamageCoef;
    (void)i_KillerId;
    RefreshHealthBar();
}

void Character::OnTakeDamage(float i_CollisionCoef, int i_KillerId)
{
    (void)i_CollisionCoef;
    (void)i_KillerId;
    RefreshHealthBar();
}

// Shared path for kick damage: the coefficient picks a value from the given table, and a dead
// character ignores the hit. Health is lowered before the bar is refreshed, so the bar shows the
// new value.
void Character::TakeKickDamage(const TavrinSDKSlim::Pair& i_Table, float i_DamageCoef, int i_KillerId,
                               eKillScore i_Order)
{
    if (IsDead) return;
    HitFeedback(1.0f);
    LoseHealth(i_Table.Lerp(i_DamageCoef), i_KillerId, i_Order);
    // The class-qualified call runs this base version even where a subclass overrides the method,
    // so an override may call TakeKickDamage without recursing into itself.
    Character::TakeDamageByKick(i_DamageCoef, i_KillerId);
}

void Character::TakeMeleeDamage(const TavrinSDKSlim::Pair& i_Table, float i_CollisionCoef, int i_KillerId,
                                eKillScore i_Order)
{
    if (IsDead) return;
    // Maps a melee hit to a strength between 0.15 and 0.5, so even the lightest touch is visible
    // and the hardest stays at half of a kick's 1.0. A coefficient of 0.4 gives 0.29.
    HitFeedback(0.35f * std::clamp(i_CollisionCoef, 0.0f, 1.0f) + 0.15f);
    Character::OnTakeDamage(i_CollisionCoef, i_KillerId);
    LoseHealth(i_Table.Lerp(i_CollisionCoef), i_KillerId, i_Order);
}

void Character::HitFeedback(float i_Strength)
{
    // Taking the larger value keeps a weak hit from dimming a stronger flash that is still fading.
    m_Flash = std::max(m_Flash, std::clamp(i_Strength, 0.0f, 1.0f));
    Squash(i_Strength);
    // The cast drops the fraction: a kick at 1.0 emits 8 particles, a full melee hit at 0.5 emits
    // 5 and the lightest at 0.15 emits 2.
    if (m_BackParticles) m_BackParticles->Emit(2 + static_cast<int>(6.0f * i_Strength));
    // A scene without a camera manager (tests of a lone arena) gets no shake rather than a new manager.
    if (!CameraManager::IsInstanceNull()) CameraManager::Instance().ShakeForHit(i_Strength);
}

void Character::Squash(float i_Strength)
{
    engine::SkinnedMeshRenderer* mesh = m_Renderer.Get();
    if (!mesh) return;
    // The renderer's scale squashes only the drawn pose (SkinnedMeshRenderer draws its local scale
    // about the root bone), never the bodies and colliders. Each hit starts again from rest, so
    // hits in quick succession never leave the body squashed.
    engine::Transform& visual = mesh->GetTransform();
    engine::Tweens().Kill(engine::ObjectRef(&mesh->GetGameObject()));
    visual.SetLocalScale(glm::vec3(1.0f));
    const float s = std::clamp(i_Strength, 0.0f, 1.0f);
    // The punch widens the body and flattens its height at the same time. At strength 0.5 the
    // scale is punched by (0.175, -0.15, 0.1).
    engine::DOPunchScale(visual, glm::vec3(0.35f * s, -0.3f * s, 0.2f * s), k_SquashSeconds, 6, 0.7f);
}

// Throws every part straight away from the wave's centre. The damage coefficient scales the
// impulse up from zero, and distance affects the direction but not the strength.
void Character::FlyAway(const glm::vec3& i_WaveCenter, float i_DamageCoef, float i_MainBodyForce,
                        float i_AllBodiesForce)
{
    const float main = TavrinSDKSlim::Pair(0.0f, i_MainBodyForce).Lerp(i_DamageCoef);
    const float other = TavrinSDKSlim::Pair(0.0f, i_AllBodiesForce).Lerp(i_DamageCoef);
    ForEachBody([&](BodyPart& i_Part, engine::Rigidbody& i_Body) {
        const glm::vec3 away = i_Body.Position() - i_WaveCenter;
        const float length = glm::length(away);
        // A body exactly at the wave's centre has no direction to fly in, and normalizing would
        // divide by zero, so it gets no impulse.
        if (length <= 0.0f) return;
        i_Body.AddForce(away / length * (PushBodyPart == &i_Part ? main : other), engine::ForceMode::Impulse);
    });
}

void Character::RefreshHealthBar()
{
    // The bar takes a fraction, so 30 of 120 health shows as 0.25. An initial health of zero or
    // less shows an empty bar rather than dividing by it.
    if (m_HealthBar) m_HealthBar->SetValue(InitialHealth > 0.0f ? Health / InitialHealth : 0.0f, false);
}

void Character::SetHealthBarActive(bool i_Active)
{
    if (!m_HealthBar) return;
    m_HealthBar->GetGameObject().SetActive(i_Active);
    // Showing the bar also fills it, without looking at Health.
    if (i_Active) m_HealthBar->SetValue(1.0f, false);
}

// The height is added along the world's up axis, so the bar stays above the centre however the
// body is turned.
void Character::PlaceHealthBar(float i_Height)
{
    if (m_HealthBar && m_Center)
        m_HealthBar->GetTransform().SetPosition(m_Center->GetTransform().Position() + glm::vec3(0.0f, i_Height, 0.0f));
}

// =================================================================================================
// [Energy display and scale]
// =================================================================================================

void Character::SetEnergyArea(float i_EnergyCoef, bool i_IsAnimate)
{
    if (m_EnergyArea) m_EnergyArea->SetEnergy(i_EnergyCoef, i_IsAnimate);
    if (m_EnergyPercent)
    {
        const EnergyData& energy = Energy();
        engine::Text& label = *m_EnergyPercent;
        // Held to a printable range first: converting an infinite or huge float to int is undefined.
        const float percent = std::isfinite(i_EnergyCoef) ? std::clamp(i_EnergyCoef * 100.0f, -1e6f, 1e6f) : 0.0f;
        // The percentage is cut, not rounded: a fraction of 0.999 reads as 99%, and 100% appears
        // once the energy is really full.
        label.SetText(std::to_string(static_cast<int>(percent)) + "%");
        engine::Transform& labelTransform = label.GetTransform();
        labelTransform.SetLocalScale(glm::vec3(energy.EnergyPercentMinMaxScale.Lerp(i_EnergyCoef)));
        label.SetColor(VisualsData.PlayerColor);
        // A punch still running from an earlier pickup is stopped, so quick pickups do not leave
        // several tweens writing the label's scale.
        engine::Tweens().Kill(engine::ObjectRef(&label.GetGameObject()));
        if (i_IsAnimate)
        {
            const float p = energy.EnergyPercentPunchValueOnCollection;
            engine::DOPunchScale(labelTransform, glm::vec3(p), energy.EnergyPercentPunchDurationOnCollection, 10, 1.0f);
        }
    }
    UpdateScale();
}

// Eases the body and the centre object to the size set by the player's energy, not by this
// character's own, so rivals grow along with the player. Calling it again is harmless: the running
// tween is replaced and the new one starts from the scale reached so far.
void Character::UpdateScale()
{
    const EnergyData& energy = Energy();
    const float target = energy.ScaleUp.Lerp(PlayerEnergyCoef());
    if (ScalableObject)
    {
        // Centring comes before the new tween so that its first scale change already works about
        // the fighter's middle, without waiting for the next physics step.
        KeepBodyCentred();
        engine::Tweens().Kill(engine::ObjectRef(ScalableObject.Get()));
        engine::DOScale(ScalableObject->GetTransform(), target, energy.ScaleUpDuration).SetEase(engine::Ease::OutSine);
    }
    if (m_Center)
    {
        engine::Tweens().Kill(engine::ObjectRef(m_Center.Get()));
        engine::DOScale(m_Center->GetTransform(), target, energy.ScaleUpDuration).SetEase(engine::Ease::OutSine);
    }
}

// =================================================================================================
// [Kick wind-up]
// =================================================================================================

void Character::Kick(float i_EnergyCoef)
{
    if (m_EnergyArea) m_EnergyArea->PreKick();
    // The wind-up runs as a routine, so this call returns before the kick area is released.
    StartRoutine(KickRoutine(i_EnergyCoef));
}

void Character::SetTrailsEmitting(bool i_Emitting)
{
    for (const engine::Ref<engine::TrailRenderer>& trail : m_Trails)
        if (trail) trail->SetEmitting(i_Emitting);
}

// Plays one kick: trails on, a decaying spin on all parts, then the release after the wind-up. The
// energy fraction is the routine's own copy, so energy spent or gained during the wind-up changes
// neither the spin nor the release.
engine::Routine Character::KickRoutine(float i_EnergyCoef)
{
    SetTrailsEmitting(true);

    const FightData& fight = GameConfig::Get().Player.Fight;
    const float torque = fight.MinMaxKickTorque.Lerp(i_EnergyCoef);
    const float spinSeconds = fight.MinMaxKickTorqueDuration.Lerp(i_EnergyCoef);
    // The random draw decides which way the fighter spins: a 1 reverses the configured axis, any
    // other result keeps it.
    const float sign = engine::Random::Global().Range(0, 2) == 1 ? -1.0f : 1.0f;
    const glm::vec3 spinAxis = fight.AngularVelocityApplyVector * sign;
    const float windUpSeconds = fight.PreKickScaleDuration;

    // The spin decays from `torque` to 0; each kick's spin is its own tween, so overlapping kicks
    // both drive the parts until each ends.
    engine::Tweens()
        .To([torque] { return torque; },
            [this, spinAxis](float i_Speed) {
                ForEachBody([&](BodyPart&, engine::Rigidbody& i_Body) {
                    // The angular velocity is set, not added, so for as long as the spin lasts it
                    // overrides whatever turning collisions gave the parts.
                    i_Body.SetAngularVelocity(spinAxis * i_Speed);
                });
            },
            0.0f, spinSeconds)
        .SetTarget(engine::ObjectRef(this))
        .OnComplete([this] {
            // The trails outlast the spin by half a second, and the scale is then eased to the
            // player's energy of that moment. StopMoving below does not wait for this delay.
            engine::Tweens()
                .DelayedCall(
                    0.5f,
                    [this] {
                        SetTrailsEmitting(false);
                        UpdateScale();
                    },
                    true)
                .SetTarget(engine::ObjectRef(this));
            StopMoving();
        });

    // The wait is independent of the spin tween. With a wind-up of 0.3 and a spin of 1 second, the
    // kick is released while the body is still turning.
    co_await engine::WaitForSeconds{windUpSeconds};
    if (m_KickArea) m_KickArea->Release(i_EnergyCoef);
}

// =================================================================================================
// [Death]
// =================================================================================================

void Character::Dead()
{
    // Set first because the rest of the game logic branches on it: further damage is ignored and
    // FixedUpdate switches to the dead lift from here on.
    IsDead = true;
    // The renderer drops the character's own material, so a flash still fading in Update no longer
    // shows on the body.
    if (m_Renderer) m_Renderer->SetSharedMaterial(m_InactiveMaterial);
    if (m_Outline) m_Outline->SetColor(engine::colors::Grey);
    SetHealthBarActive(false);
    FallApart();
    ForEachBodyPart([](BodyPart& i_Part) { i_Part.IsDead = true; });
    UpdateScale();
    // Raised last, so listeners find the body already greyed, its bar hidden, its energy dropped
    // and its parts marked dead.
    OnDead.Raise();
}

// Scatters pooled energy items from the centre object. A count of zero or less, or a missing
// centre, drops nothing.
void Character::FallApart()
{
    const FightData& fight = GameConfig::Get().Player.Fight;
    const int count = fight.FallApartItemCount();
    if (count <= 0 || !m_Center) return;
    const glm::vec3 origin = m_Center->GetTransform().Position();
    for (int i = 0; i < count; ++i)
    {
        // A direction in the play plane: the depth component of the draw is dropped.
        engine::GameObject* object =
            TavrinSDKSlim::PoolManager::Instance().Dequeue(TavrinSDKSlim::ePoolType::Energy, origin);
        EnergyItem* item = object ? object->GetComponent<EnergyItem>() : nullptr;
        // The pool yields nothing, or something that is no energy item, only with broken pool data.
        if (!item) continue;
        const glm::vec3 u = engine::Random::Global().InsideUnitSphere();
        // The draw's length varies up to 1, so items leave at different speeds. With a force of
        // 10, a draw of (0.5, 0.6, -0.2) becomes an impulse of (0, 6, -2).
        item->AddForce({0.0f, u.y * fight.FallApartForce, u.z * fight.FallApartForce}, engine::ForceMode::Impulse);
        item->SpawnFromCharacter();
    }
}

// =================================================================================================
// [Authoring]
// =================================================================================================

void Character::SetRefs()
{
    // Rebuilds the reference lists from the object's hierarchy. Each list is cleared first, so
    // running it again does not leave duplicates.
    const engine::GameObject& root = GetGameObject();
    m_BodyParts.clear();
    for (BodyPart* part : root.GetComponentsInChildren<BodyPart>(true))
    {
        part->SetRefs();
        m_BodyParts.emplace_back(part);
    }
    m_Trails.clear();
    for (engine::TrailRenderer* trail : root.GetComponentsInChildren<engine::TrailRenderer>(true))
        m_Trails.emplace_back(trail);
    m_Children.clear();
    m_ConnectedAnchor.clear();
    m_Anchor.clear();
    for (engine::Joint* joint : root.GetComponentsInChildren<engine::Joint>(true))
    {
        // Automatic configuration is turned off so that the engine does not recompute the
        // connected anchor that is recorded here and pinned by FixedUpdate.
        joint->SetAutoConfigureConnectedAnchor(false);
        // The three lists are filled together and share one index: entry i of both anchor lists
        // belongs to joint i. Reordering or removing in one list alone would pin joints to the
        // wrong points.
        m_Children.emplace_back(joint);
        m_ConnectedAnchor.push_back(joint->ConnectedAnchor());
        m_Anchor.push_back(joint->Anchor());
    }
}

void Character::Reflect(engine::Reflector& r)
{
    // The strings are the names the authored data is matched by, so renaming a member is harmless
    // while changing its string is not. The body material, its colour and the flash are left out,
    // since Initialize sets them up.
    r.Field("Ui", Ui);
    r.Field("ScalableObject", ScalableObject);
    r.Field("HealthImage", HealthImage);
    r.Field("CenterBodyPart", CenterBodyPart);
    r.Field("CenterBodyPart2", CenterBodyPart2);
    r.Field("MoveBodyPart", MoveBodyPart);
    r.Field("PushBodyPart", PushBodyPart);
    r.Field("m_BodyParts", m_BodyParts);
    r.Field("m_Renderer", m_Renderer);
    r.Field("m_BackParticles", m_BackParticles);
    r.Field("m_EnergyArea", m_EnergyArea);
    r.Field("m_Outline", m_Outline);
    r.Field("m_Center", m_Center);
    r.Field("m_Animator", m_Animator);
    r.Field("m_HealthBar", m_HealthBar);
    engine::ReflectMaterial(r, "m_InactiveMaterial", m_InactiveMaterial);
    r.Field("m_EnergyPercent", m_EnergyPercent);
    r.Field("m_KickObject", m_KickObject);
    r.Field("m_KickArea", m_KickArea);
    r.Field("m_Trails", m_Trails);
    r.Field("InitialHealth", InitialHealth);
    r.Field("Health", Health);
    r.Field("MoveDirection", MoveDirection);
    r.Field("VisualsData", VisualsData);
    r.Field("IsDead", IsDead);
    r.Field("IsActive", IsActive);
    r.Field("Id", Id);
    r.Field("m_Children", m_Children);
    r.Field("m_ConnectedAnchor", m_ConnectedAnchor);
    r.Field("m_Anchor", m_Anchor);
}
