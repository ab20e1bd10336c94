#pragma once
// Coin and collectable feedback, `GameConfig::HUD`: the per-type collectable data, the coin flight
// settings per kind of coin sender and their haptics, and the collectable animation asset.

#include "core/CollectableType.h"
#include "core/EnumMap.h"
#include "core/HapticManager.h"
#include "core/config/AssetPath.h"
#include "core/config/ConfigError.h"
#include "core/config/ConfigTypes.h"
#include "core/config/EarnObjectUIAnimData.h"
#include "engine/assets/Reflector.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

/// Keys of the coin flight settings: which kind of coin sender is flying coins.
enum class eCoinSenderType : int
{
    Default = 0,
    LevelComplete_Claim = 1,
    LevelComplete_NoThanks = 2,
    /// The sender uses its own settings; never looked up.
    Override = 3,
};
ENGINE_ENUM_NAMES(eCoinSenderType, {eCoinSenderType::Default, "Default"},
                  {eCoinSenderType::LevelComplete_Claim, "LevelComplete_Claim"},
                  {eCoinSenderType::LevelComplete_NoThanks, "LevelComplete_NoThanks"},
                  {eCoinSenderType::Override, "Override"});

namespace TavrinSDKSlim::Collectable
{

/// Data of one collectable type.
struct CollectableData
{
    /// Amount a new player owns: the storage reports it while no amount is stored.
    int InitialValue = 0;
    /// The type's icon, shown by the earn message.
    AssetPath CollectableSprite;
    /// Material of the earn message's particles.
    AssetPath ParticlesMaterial;
    /// Per-axis factor on the earn message particles' start size.
    glm::vec3 ParticlesSize{1.0f, 1.0f, 1.0f};

    void Reflect(engine::Reflector& r)
    {
        r.Field("InitialValue", InitialValue);
        r.Field("CollectableSprite", CollectableSprite);
        r.Field("ParticlesMaterial", ParticlesMaterial);
        r.Field("ParticlesSize", ParticlesSize);
    }
};

} // namespace TavrinSDKSlim::Collectable

namespace TavrinSDKSlim
{

/// Coin fly-in settings of the coin UI.
struct EarnObjectData
{
    /// Flight settings per kind of coin sender, keyed by its name ("Default", "LevelComplete_Claim").
    EnumMap<eCoinSenderType, Animation::EarnObjectUIAnimData> EarnObjectUIAnimData;
    /// Play a haptic as sent coins arrive.
    bool IsPlayHapticsOnReceive = true;
    /// Pattern for each arriving coin but the last.
    HapticTypes ReceivedHaptics = HapticTypes::Selection;
    /// Pattern when the last coin arrives.
    HapticTypes EarningCompleteHaptics = HapticTypes::MediumImpact;
    /// Seconds after a coin haptic during which the same sender plays no other.
    float HapticsCooldown = 0.3f;

    /// The entry for Default, or nullptr. Valid until the map changes.
    const Animation::EarnObjectUIAnimData* DefaultEarnObjectUIAnimData() const
    {
        return EarnObjectUIAnimData.Find(eCoinSenderType::Default);
    }
    /// The settings a sender of kind `i_Type` flies with: `i_Own` (the sender's own) for Override,
    /// otherwise the entry of its kind, else the Default entry; nullptr when neither exists.
    const Animation::EarnObjectUIAnimData*
    GetEarnObjectUIAnimData(eCoinSenderType i_Type,
                            const Animation::EarnObjectUIAnimData* i_Own = nullptr) const;

    void Reflect(engine::Reflector& r)
    {
        r.Field("EarnObjectUIAnimData", EarnObjectUIAnimData);
        r.Field("IsPlayHapticsOnReceive", IsPlayHapticsOnReceive);
        r.Field("ReceivedHaptics", ReceivedHaptics);
        r.Field("EarningCompleteHaptics", EarningCompleteHaptics);
        r.Field("HapticsCooldown", HapticsCooldown);
    }
};

/// SDK layer of the HUD record; holds all of its fields.
struct HUDVariablesEditorBase
{
    /// Rewards are paid as collectables through the collectable manager instead of plain coins.
    bool IsUseCollectables = false;
    EarnObjectData EarnObject;
    /// Per-type collectable data, keyed by type name ("Coin"); every type needs an entry, and a key
    /// that names no type is a loading error.
    EnumMap<Collectable::eCollectableType, Collectable::CollectableData> CollectableData;
    /// The collectable animation asset (send, receive and message animations), a configuration file
    /// of its own.
    AssetPath AnimationData;

    /// The data of `i_Type`. A type without an entry is a configuration error (ConfigError).
    const Collectable::CollectableData& GetCollectableData(Collectable::eCollectableType i_Type) const;

    void Reflect(engine::Reflector& r)
    {
        r.Field("IsUseCollectables", IsUseCollectables);
        r.Field("EarnObject", EarnObject);
        r.Field("CollectableData", CollectableData);
        r.Field("AnimationData", AnimationData);
    }
    /// Appends the problems of this record; `i_Path` is its own field path ("HUD").
    void Validate(const std::string& i_Path, std::vector<ConfigIssue>& o_Issues) const;

  protected:
    HUDVariablesEditorBase() = default;
};

} // namespace TavrinSDKSlim

struct HUDVariablesEditor : TavrinSDKSlim::HUDVariablesEditorBase
{
};

// InitialCollectableValue (declared with the storage manager) is defined with this record: the
// type's InitialValue from the installed configuration, 0 while none is installed, and a ConfigError
// for a type the installed configuration has no entry for.
