#pragma once
// Bot behaviour timing, `GameConfig::Bot`, and the camera record, `GameConfig::Camera`.
// Every pair here is a range of seconds or of energy, drawn anew for each use.

#include "core/config/Pair.h"
#include "engine/assets/Reflector.h"

struct BotParametersEditor
{
    /// Seconds until a bot picks a new random move direction.
    TavrinSDKSlim::Pair ChangeMoveDirectionPeriod;
    /// Seconds between a bot's energy gains, the first one included.
    TavrinSDKSlim::Pair CollectPeriod;
    /// Energy a bot gains each collect period.
    TavrinSDKSlim::Pair CollectAmount;
    /// Seconds between a bot's kick rolls, the first one of a level included.
    TavrinSDKSlim::Pair RandomKickPeriod;
    /// Chance in [0, 1] that a kick roll makes the bot kick.
    float RandomKickProbability = 0.4f;

    void Reflect(engine::Reflector& r)
    {
        r.Field("ChangeMoveDirectionPeriod", ChangeMoveDirectionPeriod);
        r.Field("CollectPeriod", CollectPeriod);
        r.Field("CollectAmount", CollectAmount);
        r.Field("RandomKickPeriod", RandomKickPeriod);
        r.Field("RandomKickProbability", RandomKickProbability, 0.0f, 1.0f);
    }
};

namespace TavrinSDKSlim
{
/// SDK layer of the camera record; no fields.
struct CameraVariablesEditorBase
{
    void Reflect(engine::Reflector&) {}

  protected:
    CameraVariablesEditorBase() = default;
};
} // namespace TavrinSDKSlim

/// The camera is tuned by the energy record (CameraScaleUpPosition) and the scene; this record has
/// no fields of its own.
struct CameraVariablesEditor : TavrinSDKSlim::CameraVariablesEditorBase
{
};
