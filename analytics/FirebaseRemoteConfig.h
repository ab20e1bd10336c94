#pragma once
// The remote settings record: every remotely configurable value with its key and built-in default.
//
// A value lives in the settings store under its key, so what a fetch wrote stays in force in later runs;
// each read goes to the store and falls back to the default (also when the key holds another type).
// A flush generation ("FlushDeviceConfig") that differs from the stored one deletes every cached value
// once, so a new build can start from its own defaults.

#include "engine/assets/Reflector.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace TavrinSDKSlim
{

class FirebaseRemoteConfigBase
{
  public:
    /// One setting: a key and a built-in default. This generic form keeps its value in memory; the four
    /// kinds below keep it in the settings store.
    template <class T> class FirebaseGenericValueType
    {
      public:
        FirebaseGenericValueType(std::string i_Key, T i_DefaultValue)
            : Key(std::move(i_Key)), m_DefaultValue(i_DefaultValue), m_Value(std::move(i_DefaultValue))
        {
        }
        virtual ~FirebaseGenericValueType() = default;

        virtual T Value() const { return m_Value; }
        virtual void SetValue(T i_Value) { m_Value = std::move(i_Value); }
        /// Replaces the default; with `i_UpdateValue` also writes it as the current value.
        void SetToDefaultValue(T i_DefaultValue, bool i_UpdateValue)
        {
            m_DefaultValue = i_DefaultValue;
            if (i_UpdateValue) SetValue(std::move(i_DefaultValue));
        }
        const T& DefaultValue() const { return m_DefaultValue; }

        /// The remote name and the key in the settings store.
        std::string Key;

      protected:
        friend class FirebaseRemoteConfigBase; // the scene may author other defaults
        T m_DefaultValue;

      private:
        T m_Value;
    };

    /// Stored as the integer 1 or 0; only a stored 1 reads as true.
    class FirebaseBoolValue : public FirebaseGenericValueType<bool>
    {
      public:
        using FirebaseGenericValueType::FirebaseGenericValueType;
        bool Value() const override;
        void SetValue(bool i_Value) override;
    };
    class FirebaseIntValue : public FirebaseGenericValueType<int>
    {
      public:
        using FirebaseGenericValueType::FirebaseGenericValueType;
        int Value() const override;
        void SetValue(int i_Value) override;
    };
    class FirebaseFloatValue : public FirebaseGenericValueType<float>
    {
      public:
        using FirebaseGenericValueType::FirebaseGenericValueType;
        float Value() const override;
        void SetValue(float i_Value) override;
    };
    class FirebaseStringValue : public FirebaseGenericValueType<std::string>
    {
      public:
        using FirebaseGenericValueType::FirebaseGenericValueType;
        std::string Value() const override;
        void SetValue(std::string i_Value) override;
    };

    /// A value as ConfigDefaults keeps it.
    using ConfigValue = std::variant<bool, int, float, std::string>;

    FirebaseRemoteConfigBase() = default;
    virtual ~FirebaseRemoteConfigBase() = default;
    // The settings refer to their own record's store keys only; a copy would share nothing wrong, but
    // the record is one per manager.
    FirebaseRemoteConfigBase(const FirebaseRemoteConfigBase&) = delete;
    FirebaseRemoteConfigBase& operator=(const FirebaseRemoteConfigBase&) = delete;

    /// Hours between fetches the service is asked to keep: 6 in production, 0 in test mode.
    int FetchTimeSpanHours = 6;
    /// The flush generation of this build.
    std::string FlushDeviceConfig = "1";

    FirebaseStringValue ConfigVersion{"ConfigVersion", "0.1"};
    FirebaseIntValue MaxContinueAmount{"MaxContinueAmount", 1};
    FirebaseStringValue ABTestVersion{"ABTestVersion", ""};
    FirebaseBoolValue IsAdsEnabled{"IsAdsEnabled", true};
    FirebaseBoolValue IsBannerEnabled{"IsBannerEnabled", false};
    FirebaseBoolValue IsInterstitialEnabled{"IsInterstitialEnabled", false};
    FirebaseBoolValue IsRewardVideosEnabled{"IsRewardVideosEnabled", true};
    FirebaseBoolValue InterstitalSessionStartEnabled{"InterstitalSessionStartEnabled", false};
    FirebaseIntValue InterstitialLevelCompleteCounter{"InterstitialLevelCompleteCounter", 0};
    FirebaseIntValue InterstitialLevelFailedCounter{"InterstitialLevelFailedCounter", 0};
    FirebaseIntValue InterstitialMinLevel{"InterstitialMinLevel", 0};
    /// Seconds.
    FirebaseIntValue RewardVideoCoolDown{"RewardVideoCoolDown", 0};
    /// Seconds.
    FirebaseIntValue InterstitialCoolDown{"InterstitialCoolDown", 0};
    FirebaseBoolValue IsTestSuiteEnabled{"IsTestSuiteEnabled", false};
    FirebaseBoolValue IsRateUsEnabled{"IsRateUsEnabled", true};

    /// Every key with its value at wake time, in the order SetDefaults adds them.
    std::vector<std::pair<std::string, ConfigValue>> ConfigDefaults;

    /// Interstitials are paced by time only when either cool-down is positive.
    bool IsInterstitialTimeBased() const;
    bool IsInterstitialOrRewardVideoDisabled() const;

    /// The manager's wake step: SetDefaults, then the flush check.
    virtual void Awake();
    /// Adds every key to ConfigDefaults with its current value.
    virtual void SetDefaults();
    virtual void OnFirebaseInitialized() {}
    virtual void RefrectPropertiesSafe() {}
    /// Where fresh values are fetched; the base fetches nothing and never calls the handler.
    virtual void Fetch(std::function<void(bool)> i_CompletionHandler);

    /// Writes a served value through the setting's setter when its type fits the setting. A value of the
    /// wrong type (text for an integer, a fraction for an integer, an array, ...) or an unknown key leaves
    /// the store as it was and is reported once per key on stderr. True when the value was written.
    bool ApplyRemoteValue(const std::string& i_Key, const nlohmann::json& i_Value);

    /// The key of the stored flush generation.
    static constexpr std::string_view k_FlushDeviceConfigKey = "FlushDeviceConfig";

    void Reflect(engine::Reflector& r);

  protected:
    /// Expires with the record: a fetch that completes later (the service keeps its setter) writes nothing.
    std::weak_ptr<void> Lifetime() const { return m_Lifetime; }

  private:
    void FlushCheck();
    std::set<std::string> m_ReportedKeys;
    std::shared_ptr<void> m_Lifetime = std::make_shared<int>(0);
};

/// The game's record; it adds nothing, and fetches from the remote-configuration service when one is
/// attached.
class FirebaseRemoteConfig : public FirebaseRemoteConfigBase
{
  public:
    void Fetch(std::function<void(bool)> i_CompletionHandler) override;
};

} // namespace TavrinSDKSlim
