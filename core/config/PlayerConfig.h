#pragma once
// Character tuning shared by the player and the bots, `GameConfig::Player`: movement, fighting,
// energy and looks (colour sets, health bars, off-screen pointers).
//
// Conventions: times in seconds; distances, forces and impulses in world units; the game moves in
// the plane of the world's Y (up) and Z axes, X is depth. A Pair "by energy coefficient" (or damage,
// or collision coefficient) is read with Pair::Lerp, a Pair "range" with Pair::RandomValue.
//
// Sections: [Enumerations] [Movement] [Fight] [Energy] [Looks] [Record]

#include "core/config/AssetPath.h"
#include "core/config/ConfigError.h"
#include "core/config/ConfigTypes.h"
#include "core/config/Pair.h"
#include "engine/assets/Reflector.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// [Enumerations]
// ---------------------------------------------------------------------------------------------

/// What the player does when the finger is lifted.
enum class eAttackType : int
{
    Push = 0,
    Kick = 1,
    None = 2,
};
ENGINE_ENUM_NAMES(eAttackType, {eAttackType::Push, "Push"}, {eAttackType::Kick, "Kick"},
                  {eAttackType::None, "None"});

/// How off-screen pointers are placed on the screen.
enum class eMode : int
{
    Circular = 0,
    Quad = 1,
    CircularClamp = 2,
};
ENGINE_ENUM_NAMES(eMode, {eMode::Circular, "Circular"}, {eMode::Quad, "Quad"},
                  {eMode::CircularClamp, "CircularClamp"});

// ---------------------------------------------------------------------------------------------
// [Movement]
// ---------------------------------------------------------------------------------------------

/// Movement of one kind of character: the player's record and the bots' record are separate values
/// of this type.
struct MoveData
{
    /// Linear drag of every body part while the character moves.
    float MoveDragValue = 1.0f;
    /// Angular drag of every body part while it moves.
    float MoveAngularDragValue = 1.0f;
    /// Linear drag reached after the character stops.
    float StandDragValue = 1.0f;
    /// Angular drag reached after it stops.
    float StandAngularDragValue = 1.0f;
    /// Seconds over which, after a stop, the drags go from the moving to the standing values.
    float StandToMoveTransitionDuration = 2.0f;
    TavrinSDKSlim::EaseId StandToMoveTransitionEase = 0;
    /// Seconds before that change starts.
    float StandToMoveTransitionDelay = 0.0f;
    /// Continuous force per unit of move direction on the character's main body part while it moves.
    float MoveSpeedMainBody = 0.0f;
    /// The same for every other body part.
    float MoveSpeedAllBodies = 0.0f;
    /// Seconds over which every body part's velocity is blended to zero when the finger is lifted.
    float StopDuration = 0.0f;
    /// By energy coefficient: impulse on the main body part of a pushing character, along the push.
    TavrinSDKSlim::Pair PushForceMainBody;
    /// By energy coefficient: impulse on every other body part of a pushing character.
    TavrinSDKSlim::Pair PushForceAllBodies;
    /// Upward acceleration on every body part in every physics step while the character lives. Only
    /// the player's record is read, for all characters; a dead character's parts get 1.05 times this
    /// value as a plain force instead.
    float ConstantGravityUp = 0.0f;

    void Reflect(engine::Reflector& r)
    {
        r.Field("MoveDragValue", MoveDragValue);
        r.Field("MoveAngularDragValue", MoveAngularDragValue);
        r.Field("StandDragValue", StandDragValue);
        r.Field("StandAngularDragValue", StandAngularDragValue);
        r.Field("StandToMoveTransitionDuration", StandToMoveTransitionDuration);
        r.Field("StandToMoveTransitionEase", StandToMoveTransitionEase, 0, TavrinSDKSlim::k_EaseIdCount - 1);
        r.Field("StandToMoveTransitionDelay", StandToMoveTransitionDelay);
        r.Field("MoveSpeedMainBody", MoveSpeedMainBody);
        r.Field("MoveSpeedAllBodies", MoveSpeedAllBodies);
        r.Field("StopDuration", StopDuration);
        r.Field("PushForceMainBody", PushForceMainBody);
        r.Field("PushForceAllBodies", PushForceAllBodies);
        r.Field("ConstantGravityUp", ConstantGravityUp);
    }
};

// ---------------------------------------------------------------------------------------------
// [Fight]
// ---------------------------------------------------------------------------------------------

/// Health, damage, kicks and pushes.
struct FightData
{
    eAttackType AttackType = eAttackType::Push;
    /// Starting health of the player.
    float PlayerHealth = 0.0f;
    /// Starting health of each bot.
    float EnemyHealth = 0.0f;
    /// x: least speed of the other body part for a body-part contact to count as a hit; y not read.
    TavrinSDKSlim::Pair CollisionImpulse;
    /// By collision coefficient: impulse on a body part that deals the hit or is immune.
    TavrinSDKSlim::Pair CollisionImpulseDeal;
    /// By collision coefficient: impulse on a body part that takes the hit.
    TavrinSDKSlim::Pair CollisionImpulseTake;
    /// By damage coefficient: health a bot loses to the player's kick.
    TavrinSDKSlim::Pair PlayerDealDamage;
    /// By collision coefficient: health a bot loses to a body contact with the player.
    TavrinSDKSlim::Pair PlayerDealDamageMelee;
    /// Not read.
    TavrinSDKSlim::Pair PlayerDealDamageCrit;
    /// By damage coefficient: health the player loses to a bot's kick.
    TavrinSDKSlim::Pair EnemyDealDamage;
    /// By collision coefficient: health the player loses to a body contact with a bot.
    TavrinSDKSlim::Pair EnemyDealDamageMeleee;
    /// Not read.
    TavrinSDKSlim::Pair EnemyDealDamageCrit;
    /// Not read.
    float BasicDamage = 0.0f;
    /// Not read.
    float PushImmuneDuration = 0.0f;
    /// Start and end width of a character's motion trails.
    TavrinSDKSlim::Pair TrailsWidth;
    /// Start and end opacity of the trails.
    TavrinSDKSlim::Pair TrailsFade;
    /// Seconds of a kick's wind-up before its kick area is released; also the time the energy area
    /// takes to shrink to nothing at the wind-up.
    float PreKickScaleDuration = 0.0f;
    /// By energy coefficient: scale of the ring that shows a character's energy.
    TavrinSDKSlim::Pair MinMaxEnergyAreaScale;
    /// By energy coefficient: opacity of that ring.
    TavrinSDKSlim::Pair MinMaxEnergyAreaFade;
    /// Seconds of the ring's scale and opacity change (ease OutBack).
    float KickTransitionDuration = 0.5f;
    /// Impulse, scaled by damage coefficient from 0, throwing a kicked bot's main body part away from
    /// the kick's centre.
    float FlyAwayMainBodyForce = 0.0f;
    /// The same for a kicked bot's other body parts.
    float FlyAwayAllBodiesForce = 0.0f;
    /// The same for the player's main body part.
    float FlyAwayMainBodyForcePlayer = 0.0f;
    /// The same for the player's other body parts.
    float FlyAwayAllBodiesForcePlayer = 0.0f;
    /// By energy coefficient: opacity the kick area fades in to, from 0.
    TavrinSDKSlim::Pair KickAreaMinMaxFade;
    /// By energy coefficient: seconds of that fade-in.
    TavrinSDKSlim::Pair KickAreaMinMaxFadeDuration;
    /// By energy coefficient: size the kick area grows to, from 0.
    TavrinSDKSlim::Pair KickAreaMinMaxScale;
    /// By energy coefficient: seconds of that growth.
    TavrinSDKSlim::Pair KickAreaMinMaxDuration;
    /// Seconds of the kick area's final fade to nothing.
    float FadeDuration = 0.0f;
    /// Ease of the kick area's growth.
    TavrinSDKSlim::EaseId KickEase = 0;
    /// By energy coefficient: spin speed at the start of a kick, decaying to 0.
    TavrinSDKSlim::Pair MinMaxKickTorque;
    /// By energy coefficient: seconds of that decay.
    TavrinSDKSlim::Pair MinMaxKickTorqueDuration;
    /// Per-axis weights of the spin: each body part's angular velocity is this vector x the current
    /// spin speed x a random sign chosen once per kick.
    glm::vec3 AngularVelocityApplyVector{0.0f, 0.0f, 0.0f};
    /// Not read.
    float FallApartGravity = 0.0f;
    /// Range: energy items a dying character drops (see FallApartItemCount).
    TavrinSDKSlim::Pair FallApartNumber;
    /// Impulse scattering each dropped item in a random direction of the game plane.
    float FallApartForce = 0.0f;
    /// Seconds before a dropped item can be collected.
    float FallApartActivationDelay = 0.0f;

    /// Items a dying character drops: a real n drawn from FallApartNumber, then items are dropped
    /// while the count so far is below n, so n = 2.3 drops 3 and n = 2.0 drops 2.
    int FallApartItemCount() const;
    int FallApartItemCount(engine::Random& io_Random) const;

    void Reflect(engine::Reflector& r);
};

// ---------------------------------------------------------------------------------------------
// [Energy]
// ---------------------------------------------------------------------------------------------

/// The energy economy, the energy items and the growth that energy brings. The `...Range` pairs are
/// fractions of EnergyCapacity; their accessors return energy.
struct EnergyData
{
    /// Seconds of every progress bar's fill animation.
    float ChangeEnergyDuration = 0.0f;
    TavrinSDKSlim::EaseId ChangeEnergyEase = 0;
    /// Most energy a character holds.
    float EnergyCapacity = 0.0f;
    /// Gained by the player per collected energy item.
    TavrinSDKSlim::Pair EnergyPerItemRange;
    /// Gained by the player when one of its damage-dealing body parts is struck by a fast-moving part
    /// of another character.
    TavrinSDKSlim::Pair EnergyPerBlockRange;
    /// Gained by the player each time one of its other body parts takes melee damage; a bot loses a
    /// fresh draw of it each time it kicks.
    TavrinSDKSlim::Pair EnergyPerAttackRange;
    /// Added by the energy manager's kill step.
    TavrinSDKSlim::Pair EnergyPerKillRange;
    /// Its accessor exists; nothing calls it.
    TavrinSDKSlim::Pair EnergySpendPerPushRange;
    /// Radius of the player's collecting sphere.
    float CollectRadius = 0.0f;
    /// Not read.
    float CollectScale = 0.0f;
    /// Seconds a collected item takes to fly into the collector.
    float ColletDuration = 0.0f;
    TavrinSDKSlim::EaseId CollectEase = 0;
    /// By energy coefficient: scale of the energy percentage label above a character.
    TavrinSDKSlim::Pair EnergyPercentMinMaxScale;
    /// Punch-scale strength of that label when energy changes with animation.
    float EnergyPercentPunchValueOnCollection = 0.0f;
    /// Seconds of that punch (10 vibrations, elasticity 1).
    float EnergyPercentPunchDurationOnCollection = 0.0f;
    /// Seconds a spawned item takes to grow from nothing to full size.
    float AppearScaleDuration = 0.0f;
    TavrinSDKSlim::EaseId AppearScaleEase = 0;
    /// A periodic (forced) energy spawn uses only free spawn points farther than this from the
    /// player's centre.
    float BlockSpawnRadius = 10.0f;
    /// Energy items placed when a level starts, indexed by the level number itself (see
    /// GetEnergyInitialNumber), so the first entry serves no level.
    std::vector<int> EnergyInitialNumber;
    /// Ranges of seconds between periodic energy spawns, indexed like EnergyInitialNumber.
    std::vector<TavrinSDKSlim::Pair> EnergySpawnPeriod;
    /// By the player's energy coefficient: every character's scale, bots included.
    TavrinSDKSlim::Pair ScaleUp;
    /// Seconds of the scale change (ease OutSine) and of the camera's matching change.
    float ScaleUpDuration = 0.0f;
    /// By the player's energy coefficient: the camera's follow offset along X (distance from the arena).
    TavrinSDKSlim::Pair CameraScaleUpPosition;

    /// `EnergyInitialNumber[min(level, count - 1)]` for the stored current level. The index is the
    /// level itself, not level - 1: level 1 reads the second entry.
    int GetEnergyInitialNumber() const;
    int GetEnergyInitialNumber(int i_CurrentLevel) const;
    /// A uniform draw from `EnergySpawnPeriod[min(level, count - 1)]`, indexed as above.
    float GetEnergySpawnPeriod() const;
    float GetEnergySpawnPeriod(int i_CurrentLevel) const;

    /// Each call draws anew from its range and multiplies by EnergyCapacity.
    float EnergyPerItem() const { return EnergyPerItemRange.RandomValue() * EnergyCapacity; }
    float EnergyPerBlock() const { return EnergyPerBlockRange.RandomValue() * EnergyCapacity; }
    float EnergyPerAttack() const { return EnergyPerAttackRange.RandomValue() * EnergyCapacity; }
    float EnergyPerKill() const { return EnergyPerKillRange.RandomValue() * EnergyCapacity; }
    float EnergySpendPerPush() const { return EnergySpendPerPushRange.RandomValue() * EnergyCapacity; }

    /// The energy coefficient of `i_Energy`: energy / capacity clamped to [0, 1] (0 without capacity).
    float GetEnergyCoef(float i_Energy) const;

    void Reflect(engine::Reflector& r);
    /// Appends the problems of this record; `i_Path` is its own field path ("Player.Energy").
    void Validate(const std::string& i_Path, std::vector<TavrinSDKSlim::ConfigIssue>& o_Issues) const;
};

// ---------------------------------------------------------------------------------------------
// [Looks]
// ---------------------------------------------------------------------------------------------

/// One colour set of a character.
struct VisualsData
{
    /// The character's body material.
    TavrinSDKSlim::AssetPath PlayerMaterial;
    /// Trajectory line, energy percentage label, health-bar fill, trails, back particles; the first
    /// set's value also colours the energy items.
    engine::Color PlayerColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// The character's row panel on the leaderboard.
    engine::Color PanelColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// The character's row text on the leaderboard.
    engine::Color TextColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color OutlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// The character's energy ring.
    engine::Color EnergyAreaColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color KickAreaColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// Arena background (first set only).
    engine::Color CellsColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// Arena borders (first set only).
    engine::Color BordersColor{0.0f, 0.0f, 0.0f, 0.0f};

    void Reflect(engine::Reflector& r)
    {
        r.Field("PlayerMaterial", PlayerMaterial);
        r.Field("PlayerColor", PlayerColor);
        r.Field("PanelColor", PanelColor);
        r.Field("TextColor", TextColor);
        r.Field("OutlineColor", OutlineColor);
        r.Field("EnergyAreaColor", EnergyAreaColor);
        r.Field("KickAreaColor", KickAreaColor);
        r.Field("CellsColor", CellsColor);
        r.Field("BordersColor", BordersColor);
    }
};

/// Off-screen pointers: arrows at the screen's edge towards bots that are out of view.
struct PointerData
{
    /// Most pointers shown at once.
    int PointerNumber = 0;
    /// Seconds between two pointer updates.
    float UpdatePeriod = 0.0f;
    /// Pointer scale: y for a bot at screen distance MinMaxDistance.x or less from the screen centre,
    /// x at MinMaxDistance.y or more, linear in between.
    TavrinSDKSlim::Pair MinMaxScale;
    /// Distance band for the scale; bots whose world distance from the player, or whose screen
    /// distance from the centre, is y or more get no pointer.
    TavrinSDKSlim::Pair MinMaxDistance;
    float ShowScaleDuration = 0.0f;
    TavrinSDKSlim::EaseId ShowScaleEase = 0;
    float HideScaleDuration = 0.0f;
    TavrinSDKSlim::EaseId HideScaleEase = 0;
    eMode Mode = eMode::Circular;
    /// Pixels of margin from the screen edge for the clamped modes.
    float Offset = 0.0f;
    /// Radius of the pointer circle as a fraction of the screen height.
    float CircleRadiusCoefHeight = 0.0f;

    bool isCircular() const { return Mode == eMode::Circular; }
    bool isQuad() const { return Mode == eMode::Quad; }
    bool isCircularClamp() const { return Mode == eMode::CircularClamp; }
    bool isCircularClampOrIsCircular() const { return isCircular() || isCircularClamp(); }
    bool isCircularClampOrIsQuad() const { return isQuad() || isCircularClamp(); }

    void Reflect(engine::Reflector& r);
};

/// Looks: outline, health-bar height, colour sets, pointers.
struct CustomizationData
{
    /// Width of the outline drawn around every character.
    float OutlineWidth = 1.5f;
    /// By energy coefficient: height of a character's health bar above its centre.
    TavrinSDKSlim::Pair HealthOffset;
    /// Colour sets; the game manager shuffles them in place when a level loads.
    std::vector<VisualsData> PlayerVisuals;
    PointerData Pointer;

    /// The colour set of the character with id `i_CharacterId` (player 0, bots 1 and up):
    /// `PlayerVisuals[id mod count]`. Throws ConfigError when there are none.
    const VisualsData& GetPlayerVisuals(int i_CharacterId) const;

    void Reflect(engine::Reflector& r)
    {
        r.Field("OutlineWidth", OutlineWidth);
        r.Field("HealthOffset", HealthOffset);
        r.Field("PlayerVisuals", PlayerVisuals);
        r.Field("Pointer", Pointer);
    }
};

/// Not read.
struct UpgradeData
{
    TavrinSDKSlim::Pair ScaleUpgrades;

    void Reflect(engine::Reflector& r) { r.Field("ScaleUpgrades", ScaleUpgrades); }
};

// ---------------------------------------------------------------------------------------------
// [Record]
// ---------------------------------------------------------------------------------------------

namespace TavrinSDKSlim
{
/// SDK layer of the character record; empty.
struct PlayerVariablesEditorBase
{
    void Reflect(engine::Reflector&) {}

  protected:
    PlayerVariablesEditorBase() = default;
};
} // namespace TavrinSDKSlim

struct PlayerVariablesEditor : TavrinSDKSlim::PlayerVariablesEditorBase
{
    CustomizationData Customization;
    /// The player's movement.
    MoveData Move;
    /// The bots' movement.
    MoveData MoveEnemy;
    FightData Fight;
    EnergyData Energy;
    UpgradeData Upgrades;

    void Reflect(engine::Reflector& r)
    {
        PlayerVariablesEditorBase::Reflect(r);
        r.Field("Customization", Customization);
        r.Field("Move", Move);
        r.Field("MoveEnemy", MoveEnemy);
        r.Field("Fight", Fight);
        r.Field("Energy", Energy);
        r.Field("Upgrades", Upgrades);
    }
    /// Appends the problems of this record; `i_Path` is its own field path ("Player").
    void Validate(const std::string& i_Path, std::vector<TavrinSDKSlim::ConfigIssue>& o_Issues) const;
};
