#pragma once
// How coins fly from a coin sender to the coin counter: one record per kind of sender, held by the
// HUD record's EarnObject.EarnObjectUIAnimData. The coin UI reads them; this header only holds data.
// Sizes are canvas units, angles degrees, times seconds.

#include "core/config/ConfigTypes.h"
#include "core/config/Curve.h"
#include "core/config/TweenData.h"
#include "engine/assets/Reflector.h"

#include <glm/glm.hpp>

namespace TavrinSDKSlim::Animation
{

/// Which mode record of EarnObjectUIAnimData a flight uses.
enum class eEarnObjectSpawnMode : int
{
    Linear = 0,
    Burst = 1,
};

} // namespace TavrinSDKSlim::Animation

ENGINE_ENUM_NAMES(TavrinSDKSlim::Animation::eEarnObjectSpawnMode,
                  {TavrinSDKSlim::Animation::eEarnObjectSpawnMode::Linear, "Linear"},
                  {TavrinSDKSlim::Animation::eEarnObjectSpawnMode::Burst, "Burst"});

namespace TavrinSDKSlim::Animation
{

struct EarnObjectUIAnimData
{
    /// Base of both mode records.
    struct AnimData
    {
        /// Coins that fly.
        int CoinsNumber = 0;
        /// Base pause between two coins.
        float DelayBetweenCoins = 0.0f;
        /// Factor on DelayBetweenCoins, evaluated at i / CoinsNumber for the i-th coin.
        Curve DelayBetweenCoinsCurve;

        void Reflect(engine::Reflector& r)
        {
            r.Field("CoinsNumber", CoinsNumber);
            r.Field("DelayBetweenCoins", DelayBetweenCoins);
            r.Field("DelayBetweenCoinsCurve", DelayBetweenCoinsCurve);
        }
    };

    /// Coins pop out, drift by an offset, then fly to the counter.
    struct LinearAnimData : AnimData
    {
        /// Side length a coin takes at spawn.
        float InitialSizeDeltaAmount = 0.0f;
        /// Duration of the spawn resize and of the initial move.
        float InitialSizeDeltaDuration = 0.0f;
        /// Ease of the spawn resize and of the initial move.
        EaseId InitialSizeDeltaEase = 0;
        /// Offset of the initial move in the canvas plane (x and y; z is not used).
        glm::vec3 InitialMoveOffset{0.0f, 0.0f, 0.0f};
        /// Carried; the animation does not read it.
        EaseId InitialMoveEase = 0;
        /// Side length after the initial move.
        float FinalSizeDeltaAmount = 0.0f;
        float FinalSizeDeltaDuration = 0.0f;
        EaseId FinalSizeDeltaEase = 0;
        /// Duration and ease of the flight to the counter; its Delay and LoopCount are not read.
        TweenData FinalAnimData;

        void Reflect(engine::Reflector& r)
        {
            AnimData::Reflect(r);
            r.Field("InitialSizeDeltaAmount", InitialSizeDeltaAmount);
            r.Field("InitialSizeDeltaDuration", InitialSizeDeltaDuration);
            r.Field("InitialSizeDeltaEase", InitialSizeDeltaEase, 0, k_EaseIdCount - 1);
            r.Field("InitialMoveOffset", InitialMoveOffset);
            r.Field("InitialMoveEase", InitialMoveEase, 0, k_EaseIdCount - 1);
            r.Field("FinalSizeDeltaAmount", FinalSizeDeltaAmount);
            r.Field("FinalSizeDeltaDuration", FinalSizeDeltaDuration);
            r.Field("FinalSizeDeltaEase", FinalSizeDeltaEase, 0, k_EaseIdCount - 1);
            r.Field("FinalAnimData", FinalAnimData);
        }
    };

    /// Coins burst out on a ring, wait, then fly to the counter.
    struct BurstAnimData : AnimData
    {
        /// Outer radius of the burst ring.
        float BurstRadius = 0.0f;
        /// Added to every burst displacement.
        glm::vec2 BurstOffset{0.0f, 0.0f};
        /// Fraction 0..1: the radius is drawn from [BurstRadius x (1 - RadiusThickness), BurstRadius].
        float RadiusThickness = 0.0f;
        /// Limit the burst direction to [AngleLimitMin, AngleLimitMax] (0 to 360 otherwise).
        bool IsLimitAngle = false;
        float AngleLimitMin = 0.0f;
        float AngleLimitMax = 0.0f;
        /// Duration of the burst move and of the burst resize.
        float BurstDuration = 0.0f;
        /// Side length during the burst.
        float BurstSizeDeltaAmount = 0.0f;
        EaseId BurstMoveEase = 0;
        EaseId BurstSizeDeltaEase = 0;
        /// Side length after the burst.
        float WaitSizeDeltaAmount = 0.0f;
        EaseId WaitSizeDeltaEase = 0;
        float WaitSizeDeltaDuration = 0.0f;
        /// As for LinearAnimData.
        TweenData FinalAnimData;

        void Reflect(engine::Reflector& r)
        {
            AnimData::Reflect(r);
            r.Field("BurstRadius", BurstRadius);
            r.Field("BurstOffset", BurstOffset);
            r.Field("RadiusThickness", RadiusThickness, 0.0f, 1.0f);
            r.Field("IsLimitAngle", IsLimitAngle);
            r.Field("AngleLimitMin", AngleLimitMin);
            r.Field("AngleLimitMax", AngleLimitMax);
            r.Field("BurstDuration", BurstDuration);
            r.Field("BurstSizeDeltaAmount", BurstSizeDeltaAmount);
            r.Field("BurstMoveEase", BurstMoveEase, 0, k_EaseIdCount - 1);
            r.Field("BurstSizeDeltaEase", BurstSizeDeltaEase, 0, k_EaseIdCount - 1);
            r.Field("WaitSizeDeltaAmount", WaitSizeDeltaAmount);
            r.Field("WaitSizeDeltaEase", WaitSizeDeltaEase, 0, k_EaseIdCount - 1);
            r.Field("WaitSizeDeltaDuration", WaitSizeDeltaDuration);
            r.Field("FinalAnimData", FinalAnimData);
        }
    };

    eEarnObjectSpawnMode SpawnMode = eEarnObjectSpawnMode::Linear;
    LinearAnimData LinearMode;
    BurstAnimData BurstMode;

    bool isLinearMode() const { return SpawnMode == eEarnObjectSpawnMode::Linear; }
    bool isBurstCircularMode() const { return SpawnMode == eEarnObjectSpawnMode::Burst; }

    void Reflect(engine::Reflector& r)
    {
        r.Field("SpawnMode", SpawnMode);
        r.Field("LinearMode", LinearMode);
        r.Field("BurstMode", BurstMode);
    }
};

} // namespace TavrinSDKSlim::Animation
