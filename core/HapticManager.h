#pragma once
// The haptic player: the one place game code asks for vibration.
//
// A plain component on a child of the manager root, reached through Managers::Instance().HapticManager.
// A request reaches the platform's haptics service (engine::Services::Haptics()) only while the build
// allows haptics (the root's IsHapticEnabled) and the player's stored vibration switch is on; either
// switch being off drops it silently. Rate limits are the callers' business (HapticsVariableEditor,
// the coin and collectable animations, buttons).

#include "engine/assets/Reflector.h"
#include "engine/core/Component.h"
#include "engine/platform/Haptics.h"

// Configuration names a pattern by its number or its name; any other number is refused at load.
ENGINE_ENUM_NAMES(engine::HapticPattern, {engine::HapticPattern::Selection, "Selection"},
                  {engine::HapticPattern::Success, "Success"}, {engine::HapticPattern::Warning, "Warning"},
                  {engine::HapticPattern::Failure, "Failure"}, {engine::HapticPattern::LightImpact, "LightImpact"},
                  {engine::HapticPattern::MediumImpact, "MediumImpact"},
                  {engine::HapticPattern::HeavyImpact, "HeavyImpact"},
                  {engine::HapticPattern::RigidImpact, "RigidImpact"},
                  {engine::HapticPattern::SoftImpact, "SoftImpact"}, {engine::HapticPattern::None, "None"});

namespace TavrinSDKSlim
{

/// The haptic patterns of the platform's haptics library, by the numbers configuration stores.
using HapticTypes = engine::HapticPattern;

class HapticManager : public engine::Component
{
  public:
    /// Hands the pattern and both flags to the haptics service when both switches allow it; otherwise
    /// does nothing. Callers in the game pass false and true.
    void Haptic(HapticTypes i_Pattern, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices);
    /// Whether a request made now would reach the service.
    static bool IsHapticAllowed();
};

} // namespace TavrinSDKSlim
