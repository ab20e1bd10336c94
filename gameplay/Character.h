#pragma once
// Character: the common base of the player and the bots, a soft body of BodyPart rigid bodies held
// together by joints, skinned onto one mesh.
//
// Sections of Character.cpp: [Hooks] [Initialization] [Physics step] [Melee and kicks]
// [Energy display and scale] [Kick wind-up] [Death] [Authoring]
//
// The base class owns what both kinds share: identity and palette, health and the health bar, the
// constant upward force on every part, re-pinning of the joints, the moving centre, melee damage from
// body-part contacts, reception of kicks, the kick wind-up, the energy area and percentage label, the
// scale that follows the player's energy, and death (grey-out, falling apart into energy items).
// The base also holds the steps both kinds take with their own numbers (driving with a move record,
// easing to the stand drags, kick and melee damage from a table, the fly-away); which record, table
// and force apply, pushes, the energy source and the consequences of death live in Player and Bot.
//
// Template layout the code relies on (assets/characters/*.json):
//   root (Character)                   rotated to Euler (0, 90, 0) at initialization, so the layout's
//   ├─ Body = ScalableObject           local X–Y plane becomes the world's Z–Y play plane
//   │   ├─ parts (BodyPart, Rigidbody frozen to the plane, collider tagged "BodyPart", a joint to
//   │   │         the part each hangs on)
//   │   └─ Mesh (skinned mesh whose bones are the parts, outline, animator)
//   ├─ Center = m_Center               follows the body each frame; scaled with energy like the body
//   │   └─ EnergyArea, KickArea, KickObject (trigger tagged "KickObject"), energy label
//   └─ HealthBar (ProgressBar)         placed above the centre each frame by the subclass
//
// Scaling. The body grows with energy by scaling ScalableObject. A scaled parent moves its children
// about its own origin, so while the scale changes the body object is first moved onto the centre
// part at every physics step, its children keeping their world poses: the body then grows and
// shrinks about itself wherever it has wandered, instead of being thrown about its spawn point.
// Joint anchors are local points and scale with the parts; re-pinning them every step puts back the
// authored points whatever else changed them.
//
// Lifetime: instantiated by the level, initialized once by it; death happens once; a dead body keeps
// its physics (1.05 × the upward value as a plain force, re-pinning) until the level is destroyed.

#include "core/config/PlayerConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "gameplay/BodyPart.h"

#include <glm/glm.hpp>

#include <vector>

class EnergyArea;
class KickArea;
class KickObject;
class ProgressBar;

namespace engine
{
class Animator;
class Canvas;
class Image;
class Joint;
class Outline;
class ParticleSystem;
class SkinnedMeshRenderer;
class Text;
class TrailRenderer;
class Tween;
} // namespace engine

class Character : public engine::Component
{
  public:
    /// Raised by every death, after the body fell apart. Listeners add themselves with an owner
    /// while enabled and remove themselves when disabled.
    static inline engine::Event<> OnDead;

    // -- authored references ---------------------------------------------------------------------------
    /// The character's world-space canvas (not used by the code).
    engine::Ref<engine::Canvas> Ui;
    /// Root of the body, scaled with energy.
    engine::Ref<engine::GameObject> ScalableObject;
    /// Health-bar image tinted with the palette colour.
    engine::Ref<engine::Image> HealthImage;
    /// The two references whose midpoint is the centre: a part's body position and an object's position.
    engine::Ref<BodyPart> CenterBodyPart;
    engine::Ref<engine::GameObject> CenterBodyPart2;
    /// The part that gets the main movement force.
    engine::Ref<BodyPart> MoveBodyPart;
    /// The part that gets the main push and fly-away impulse.
    engine::Ref<BodyPart> PushBodyPart;

    // -- state (public for reading; subclasses set the health before Initialize) ----------------------
    float InitialHealth = 0.0f;
    /// ≤ 0 means killed.
    float Health = 0.0f;
    /// Last movement direction (world, not normalised).
    glm::vec3 MoveDirection{0.0f};
    /// This character's colours: PlayerVisuals[Id mod count], taken at initialization.
    ::VisualsData VisualsData;
    /// Set once by death.
    bool IsDead = false;
    /// Declared, never set by the game.
    bool IsActive = false;
    /// 0 for the player, 1 .. n − 1 for bots.
    int Id = 0;

    Character();
    ~Character() override;

    /// Every body part, in the order authoring gathered them.
    const std::vector<engine::Ref<BodyPart>>& BodyParts() const { return m_BodyParts; }
    /// The moving centre (camera and pointer target), or nullptr.
    engine::GameObject* Center() const { return m_Center.Get(); }
    /// Every joint of the body, parallel to the authored anchors that re-pinning restores.
    const std::vector<engine::Ref<engine::Joint>>& Joints() const { return m_Children; }

    // -- operations ------------------------------------------------------------------------------------
    /// Called by the level once the subclass has set InitialHealth and Health.
    virtual void Initialize(int i_Id);
    /// Tweens the body and the centre to the scale the player's energy fraction gives.
    virtual void UpdateScale();
    /// A wave centred at `i_WaveCenter` (world) of power `i_DamageCoef` from `i_DamagaDealerId` hit
    /// this character's receiver; the base applies the kick damage.
    virtual void OnKickObjectTriggered(const glm::vec3& i_WaveCenter, float i_DamageCoef, int i_DamagaDealerId);
    /// One of this character's parts took melee damage (base: nothing).
    virtual void OnAttack() {}
    /// A damage-dealing or immune part of this character was hit (base: nothing).
    virtual void OnBlock() {}
    /// Kick damage of power `i_DamageCoef` by `i_KillerId`; the base refreshes the health bar.
    virtual void TakeDamageByKick(float i_DamageCoef, int i_KillerId);
    /// Melee damage of coefficient `i_CollisionCoef` by `i_KillerId`; the base refreshes the health bar.
    virtual void OnTakeDamage(float i_CollisionCoef, int i_KillerId);
    /// Kills the character: grey-out, falling apart, OnDead. Overrides guard against a second death.
    virtual void Dead();
    // Movement, pushes, the stored-energy kick and the stop belong to the subclasses; here they do nothing.
    virtual void Move(const glm::vec3& i_Direction) { (void)i_Direction; }
    virtual void Push(const glm::vec3& i_Direction) { (void)i_Direction; }
    virtual void Push(const glm::vec3& i_Direction, float i_EnergyCoef)
    {
        (void)i_Direction;
        (void)i_EnergyCoef;
    }
    virtual void Kick() {}
    /// Starts the wind-up of a kick of power `i_EnergyCoef` in [0, 1]: the energy area collapses, the
    /// body spins, and after PreKickScaleDuration seconds the wave is released. Kicks started while
    /// another spins run their own spin beside it.
    virtual void Kick(float i_EnergyCoef);
    virtual void StopMoving() {}
    /// Authoring: gathers the parts, trails and joints below the root and snapshots the joints' anchors.
    virtual void SetRefs();

    /// Refreshes the energy area, the percentage label and the scale for fraction `i_EnergyCoef`.
    void SetEnergyArea(float i_EnergyCoef, bool i_IsAnimate);

    /// Upward acceleration of living parts, per physics step (the player's move record, for everyone).
    static float ConstantGravityUp();
    /// Factor of ConstantGravityUp applied to a dead character's parts as a plain force.
    static constexpr float k_DeadGravityFactor = 1.05f;
    /// Seconds of game time a hit's squash takes to settle back to rest.
    static constexpr float k_SquashSeconds = 0.35f;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

  protected:
    /// Sets the health bar to Health / InitialHealth at once.
    void RefreshHealthBar();
    /// Shows or hides the health bar object, and sets its value when shown.
    void SetHealthBarActive(bool i_Active);
    /// Moves the health bar to `i_Height` above the centre (subclasses, every frame).
    void PlaceHealthBar(float i_Height);

    /// When the death's point is scored relative to the death itself (the damage tables say which).
    enum class eKillScore
    {
        BeforeDeath,
        AfterDeath,
    };
    /// Takes `i_Damage` off the health; when that kills, dies and gives `i_KillerId` the point in
    /// the order asked for.
    void LoseHealth(float i_Damage, int i_KillerId, eKillScore i_Order);
    /// Kick damage lerp(`i_Table`, c) by `i_KillerId`, then the bar shows what is left. A dead
    /// character takes none.
    void TakeKickDamage(const TavrinSDKSlim::Pair& i_Table, float i_DamageCoef, int i_KillerId,
                        eKillScore i_Order);
    /// Melee damage lerp(`i_Table`, c) by `i_KillerId`, after the bar showed the health before the
    /// hit. A dead character takes none.
    void TakeMeleeDamage(const TavrinSDKSlim::Pair& i_Table, float i_CollisionCoef, int i_KillerId,
                         eKillScore i_Order);
    /// Throws every part away from `i_WaveCenter` (world) with an impulse along the part's
    /// direction from it: lerp(0, `i_MainBodyForce`, c) on PushBodyPart, lerp(0, `i_AllBodiesForce`, c)
    /// on the others. A part exactly at the centre has no direction and is left alone.
    void FlyAway(const glm::vec3& i_WaveCenter, float i_DamageCoef, float i_MainBodyForce,
                 float i_AllBodiesForce);
    /// Continuous force `i_Direction` × MoveSpeedMainBody of `i_Move` on MoveBodyPart and
    /// × MoveSpeedAllBodies on the rest, for this physics step; remembered as MoveDirection.
    void Drive(const glm::vec3& i_Direction, const MoveData& i_Move);
    /// Sets every part's linear and angular drag.
    void SetDrags(float i_Drag, float i_AngularDrag);
    /// Eases every part's drags from the move to the stand values of the move record `i_Move`
    /// returns, after its transition delay, over its transition duration and ease, replacing the
    /// transition `io_Transition` holds. The record is read again at each update, so an edited
    /// configuration applies at once.
    void EaseToStandDrags(engine::Tween& io_Transition, const MoveData& (*i_Move)());

    /// Calls `i_Fn(BodyPart&)` for every part that still exists, in authoring order.
    template <class Fn> void ForEachBodyPart(Fn&& i_Fn)
    {
        for (const engine::Ref<BodyPart>& part : m_BodyParts)
            if (BodyPart* p = part.Get()) i_Fn(*p);
    }
    /// Calls `i_Fn(BodyPart&, engine::Rigidbody&)` for every part that still has its body, in
    /// authoring order: the parts that forces, impulses and drags can act on.
    template <class Fn> void ForEachBody(Fn&& i_Fn)
    {
        for (const engine::Ref<BodyPart>& part : m_BodyParts)
            if (engine::Rigidbody* body = part ? part->Body() : nullptr) i_Fn(*part, *body);
    }

    std::vector<engine::Ref<BodyPart>> m_BodyParts;
    /// A hit seen and felt: the body flashes white and fades back to its colour, a few impact
    /// particles burst and the camera shakes, all scaled by `i_Strength` in [0, 1].
    void HitFeedback(float i_Strength);
    /// The body squashes across the blow and stretches back to rest over k_SquashSeconds of game
    /// time: a punch of the visual mesh's scale only.
    void Squash(float i_Strength);
    engine::Ref<engine::SkinnedMeshRenderer> m_Renderer;
    /// This character's own copy of its palette's body material, so a flash tints it alone.
    engine::MaterialPtr m_BodyMaterial;
    engine::Color m_BodyColor{1.0f};
    float m_Flash = 0.0f; ///< 1 at a hit, falling to 0 over k_FlashSeconds
    engine::Ref<engine::ParticleSystem> m_BackParticles;
    engine::Ref<EnergyArea> m_EnergyArea;
    engine::Ref<engine::Outline> m_Outline;
    engine::Ref<engine::GameObject> m_Center;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<ProgressBar> m_HealthBar;
    engine::MaterialPtr m_InactiveMaterial;
    engine::Ref<engine::Text> m_EnergyPercent;
    engine::Ref<KickObject> m_KickObject;
    engine::Ref<KickArea> m_KickArea;
    std::vector<engine::Ref<engine::TrailRenderer>> m_Trails;
    std::vector<engine::Ref<engine::Joint>> m_Children;
    std::vector<glm::vec3> m_ConnectedAnchor;
    std::vector<glm::vec3> m_Anchor;

  private:
    engine::Routine KickRoutine(float i_EnergyCoef);
    void SetTrailsEmitting(bool i_Emitting);
    void FallApart();
    void KeepBodyCentred();

    std::vector<std::pair<glm::vec3, glm::quat>> m_ChildPoses; // scratch of KeepBodyCentred
};
