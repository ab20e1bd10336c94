/*
 * Binds the character tuning record to named fields, checks it, and turns its raw values into the
 * numbers the game uses. The reflection methods hand members to a reflector under string keys, and
 * validation appends problems to one shared list, so a single pass can report several. The
 * accessors leave the record unchanged: they pick a list entry by level or character id, draw from
 * a range, or scale a value to a coefficient. Results can still differ between calls, because the
 * overloads without arguments take the level from StorageManager or draw from the game-wide random
 * source.
 */
#include "core/config/PlayerConfig.h"

#include "core/StorageManager.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

using TavrinSDKSlim::ConfigIssue;

// ---------------------------------------------------------------------------------------------
// Fight
// ---------------------------------------------------------------------------------------------

int FightData::FallApartItemCount() const
{
    // Each call makes a new draw, so a caller that needs the count twice must keep the first
    // result.
    return FallApartItemCount(engine::Random::Global());
}

int FightData::FallApartItemCount(engine::Random& io_Random) const
{
    // Dropping while the count is below n stops at the first whole number not below n.
    const float n = FallApartNumber.RandomValue(io_Random);
    // The test covers ranges that reach below zero: a draw of -1.5 would round up to -1, a
    // negative count, and gives 0 instead. Any draw above 0, even 0.1, yields at least one item.
    return n > 0.0f ? static_cast<int>(std::ceil(n)) : 0;
}

void FightData::Reflect(engine::Reflector& r)
{
    r.Field("AttackType", AttackType);
    r.Field("PlayerHealth", PlayerHealth);
    r.Field("EnemyHealth", EnemyHealth);
    r.Field("CollisionImpulse", CollisionImpulse);
    r.Field("CollisionImpulseDeal", CollisionImpulseDeal);
    r.Field("CollisionImpulseTake", CollisionImpulseTake);
    r.Field("PlayerDealDamage", PlayerDealDamage);
    r.Field("PlayerDealDamageMelee", PlayerDealDamageMelee);
    r.Field("PlayerDealDamageCrit", PlayerDealDamageCrit);
    r.Field("EnemyDealDamage", EnemyDealDamage);
    // The key, not the member name, ties the value to the record, so this spelling must stay the
    // same as in the stored data.
    r.Field("EnemyDealDamageMeleee", EnemyDealDamageMeleee);
    r.Field("EnemyDealDamageCrit", EnemyDealDamageCrit);
    r.Field("BasicDamage", BasicDamage);
    r.Field("PushImmuneDuration", PushImmuneDuration);
    r.Field("TrailsWidth", TrailsWidth);
    r.Field("TrailsFade", TrailsFade);
    r.Field("PreKickScaleDuration", PreKickScaleDuration);
    r.Field("MinMaxEnergyAreaScale", MinMaxEnergyAreaScale);
    r.Field("MinMaxEnergyAreaFade", MinMaxEnergyAreaFade);
    r.Field("KickTransitionDuration", KickTransitionDuration);
    r.Field("FlyAwayMainBodyForce", FlyAwayMainBodyForce);
    r.Field("FlyAwayAllBodiesForce", FlyAwayAllBodiesForce);
    r.Field("FlyAwayMainBodyForcePlayer", FlyAwayMainBodyForcePlayer);
    r.Field("FlyAwayAllBodiesForcePlayer", FlyAwayAllBodiesForcePlayer);
    r.Field("KickAreaMinMaxFade", KickAreaMinMaxFade);
    r.Field("KickAreaMinMaxFadeDuration", KickAreaMinMaxFadeDuration);
    r.Field("KickAreaMinMaxScale", KickAreaMinMaxScale);
    r.Field("KickAreaMinMaxDuration", KickAreaMinMaxDuration);
    r.Field("FadeDuration", FadeDuration);
    // The last two arguments are the lowest and highest ease id; ids count from 0, hence the count
    // minus one.
    r.Field("KickEase", KickEase, 0, TavrinSDKSlim::k_EaseIdCount - 1);
    r.Field("MinMaxKickTorque", MinMaxKickTorque);
    r.Field("MinMaxKickTorqueDuration", MinMaxKickTorqueDuration);
    r.Field("AngularVelocityApplyVector", AngularVelocityApplyVector);
    r.Field("FallApartGravity", FallApartGravity);
    r.Field("FallApartNumber", FallApartNumber);
    r.Field("FallApartForce", FallApartForce);
    r.Field("FallApartActivationDelay", FallApartActivationDelay);
}

// ---------------------------------------------------------------------------------------------
// Energy
// ---------------------------------------------------------------------------------------------

int EnergyData::GetEnergyInitialNumber() const
{
    // The stored level is read anew on each call, so the result follows level changes; the other
    // overload depends only on its argument and the record.
    return GetEnergyInitialNumber(TavrinSDKSlim::StorageManager::Instance().CurrentLevel());
}

int EnergyData::GetEnergyInitialNumber(int i_CurrentLevel) const
{
    // The index stops at the last entry: with entries 5, 8, 12, level 1 gives 8, level 2 gives 12,
    // and so does level 9.
    return TavrinSDKSlim::ClampedEntry(EnergyInitialNumber, i_CurrentLevel,
                                       "Player.Energy.EnergyInitialNumber");
}

float EnergyData::GetEnergySpawnPeriod() const
{
    return GetEnergySpawnPeriod(TavrinSDKSlim::StorageManager::Instance().CurrentLevel());
}

float EnergyData::GetEnergySpawnPeriod(int i_CurrentLevel) const
{
    // The level fixes only the range; the period is then drawn from it, so two calls for the same
    // level usually differ. This list is clamped by its own length and need not be as long as
    // EnergyInitialNumber.
    return TavrinSDKSlim::ClampedEntry(EnergySpawnPeriod, i_CurrentLevel, "Player.Energy.EnergySpawnPeriod")
        .RandomValue();
}

float EnergyData::GetEnergyCoef(float i_Energy) const
{
    // This must come before the division: with no capacity, 0 / 0 would give NaN, which the clamp
    // lets through, and a negative capacity would flip the sign.
    if (EnergyCapacity <= 0.0f) return 0.0f;
    // With a capacity of 50, an energy of 20 gives 0.4, 65 gives 1 and -5 gives 0.
    return std::clamp(i_Energy / EnergyCapacity, 0.0f, 1.0f);
}

void EnergyData::Reflect(engine::Reflector& r)
{
    r.Field("ChangeEnergyDuration", ChangeEnergyDuration);
    r.Field("ChangeEnergyEase", ChangeEnergyEase, 0, TavrinSDKSlim::k_EaseIdCount - 1);
    r.Field("EnergyCapacity", EnergyCapacity);
    r.Field("EnergyPerItemRange", EnergyPerItemRange);
    r.Field("EnergyPerBlockRange", EnergyPerBlockRange);
    r.Field("EnergyPerAttackRange", EnergyPerAttackRange);
    r.Field("EnergyPerKillRange", EnergyPerKillRange);
    r.Field("EnergySpendPerPushRange", EnergySpendPerPushRange);
    r.Field("CollectRadius", CollectRadius);
    r.Field("CollectScale", CollectScale);
    r.Field("ColletDuration", ColletDuration);
    r.Field("CollectEase", CollectEase, 0, TavrinSDKSlim::k_EaseIdCount - 1);
    r.Field("EnergyPercentMinMaxScale", EnergyPercentMinMaxScale);
    r.Field("EnergyPercentPunchValueOnCollection", EnergyPercentPunchValueOnCollection);
    r.Field("EnergyPercentPunchDurationOnCollection", EnergyPercentPunchDurationOnCollection);
    r.Field("AppearScaleDuration", AppearScaleDuration);
    r.Field("AppearScaleEase", AppearScaleEase, 0, TavrinSDKSlim::k_EaseIdCount - 1);
    r.Field("BlockSpawnRadius", BlockSpawnRadius);
    r.Field("EnergyInitialNumber", EnergyInitialNumber);
    r.Field("EnergySpawnPeriod", EnergySpawnPeriod);
    r.Field("ScaleUp", ScaleUp);
    r.Field("ScaleUpDuration", ScaleUpDuration);
    r.Field("CameraScaleUpPosition", CameraScaleUpPosition);
}

void EnergyData::Validate(const std::string& i_Path, std::vector<ConfigIssue>& o_Issues) const
{
    // Both lists need an entry because the level lookups fall back to the last one, and an empty
    // list has none.
    TavrinSDKSlim::RequireEntries(EnergyInitialNumber, i_Path + ".EnergyInitialNumber", o_Issues);
    TavrinSDKSlim::RequireEntries(EnergySpawnPeriod, i_Path + ".EnergySpawnPeriod", o_Issues);
    // GetEnergyCoef would return 0 for every energy without a positive capacity, and the amounts
    // computed from the range pairs would not be positive gains.
    TavrinSDKSlim::RequirePositive(EnergyCapacity, i_Path + ".EnergyCapacity", o_Issues);
}

// ---------------------------------------------------------------------------------------------
// Looks
// ---------------------------------------------------------------------------------------------

void PointerData::Reflect(engine::Reflector& r)
{
    r.Field("PointerNumber", PointerNumber);
    r.Field("UpdatePeriod", UpdatePeriod);
    r.Field("MinMaxScale", MinMaxScale);
    r.Field("MinMaxDistance", MinMaxDistance);
    r.Field("ShowScaleDuration", ShowScaleDuration);
    r.Field("ShowScaleEase", ShowScaleEase, 0, TavrinSDKSlim::k_EaseIdCount - 1);
    r.Field("HideScaleDuration", HideScaleDuration);
    r.Field("HideScaleEase", HideScaleEase, 0, TavrinSDKSlim::k_EaseIdCount - 1);
    r.Field("Mode", Mode);
    r.Field("Offset", Offset);
    r.Field("CircleRadiusCoefHeight", CircleRadiusCoefHeight);
}

const VisualsData& CustomizationData::GetPlayerVisuals(int i_CharacterId) const
{
    // The check also protects the remainder below, since dividing by a count of zero is undefined.
    if (PlayerVisuals.empty())
        throw TavrinSDKSlim::ConfigError("", "Player.Customization.PlayerVisuals",
                                         "must hold at least one entry");
    const int count = static_cast<int>(PlayerVisuals.size());
    // In C++ the remainder keeps the sign of the id, so the count is added and the remainder taken
    // again. With 3 sets, id 4 gives 1, and id -1 gives -1, then 2.
    const int index = ((i_CharacterId % count) + count) % count;
    // The caller gets a reference into the vector: reordering the sets changes what it shows, and
    // resizing the vector can leave it dangling.
    return PlayerVisuals[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------------------------

void PlayerVariablesEditor::Validate(const std::string& i_Path, std::vector<ConfigIssue>& o_Issues) const
{
    // Reports an empty list during validation, before GetPlayerVisuals would throw on it.
    TavrinSDKSlim::RequireEntries(Customization.PlayerVisuals, i_Path + ".Customization.PlayerVisuals",
                                  o_Issues);
    // The path grows at each level, so "Player" becomes "Player.Energy" here and an issue can name
    // "Player.Energy.EnergyCapacity".
    Energy.Validate(i_Path + ".Energy", o_Issues);
}
