/*
 * Keeps the remote settings in the engine's key-value store and lets served values in only after
 * checking them. Getters and setters of a setting meet at its key in that store, so a fetched
 * value is seen by the next read without any notification. At wake the current values are listed
 * in ConfigDefaults, and that list then tells the flush which keys to delete. A fetch passes each
 * served pair to ApplyRemoteValue, which finds the setting by key, checks the JSON type and range,
 * and writes through the setter.
 */
#include "analytics/FirebaseRemoteConfig.h"

#include "analytics/services/RemoteConfigService.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>

namespace TavrinSDKSlim
{

namespace
{

// Looked up at each use instead of being kept, so settings can be constructed before an engine is
// current, but reading or writing one needs it.
engine::KeyValueStore& Store() { return engine::Engine::Current().Store(); }

} // namespace

bool FirebaseRemoteConfigBase::FirebaseBoolValue::Value() const
{
    // The default is turned into the same 1 or 0 as a stored value. With a default of true and
    // nothing stored, the fallback 1 reads as true; a stored 0 reads as false despite that
    // default.
    return Store().GetInt(Key, m_DefaultValue ? 1 : 0) == 1;
}
void FirebaseRemoteConfigBase::FirebaseBoolValue::SetValue(bool i_Value) { Store().SetInt(Key, i_Value ? 1 : 0); }

// Reads go to the store, not to the generic form's m_Value, which stays at its constructed value
// in these store-backed kinds.
int FirebaseRemoteConfigBase::FirebaseIntValue::Value() const { return Store().GetInt(Key, m_DefaultValue); }
void FirebaseRemoteConfigBase::FirebaseIntValue::SetValue(int i_Value) { Store().SetInt(Key, i_Value); }

float FirebaseRemoteConfigBase::FirebaseFloatValue::Value() const { return Store().GetFloat(Key, m_DefaultValue); }
void FirebaseRemoteConfigBase::FirebaseFloatValue::SetValue(float i_Value) { Store().SetFloat(Key, i_Value); }

std::string FirebaseRemoteConfigBase::FirebaseStringValue::Value() const
{
    return Store().GetString(Key, m_DefaultValue);
}
void FirebaseRemoteConfigBase::FirebaseStringValue::SetValue(std::string i_Value) { Store().SetString(Key, i_Value); }

bool FirebaseRemoteConfigBase::IsInterstitialTimeBased() const
{
    // One positive cool-down is enough: 30 and 0 give true, 0 and 0 give false.
    return RewardVideoCoolDown.Value() > 0 || InterstitialCoolDown.Value() > 0;
}

bool FirebaseRemoteConfigBase::IsInterstitialOrRewardVideoDisabled() const
{
    // One cool-down at zero or below is enough, so this is not the opposite of
    // IsInterstitialTimeBased: 30 and 0 make both true. The enable switches are not consulted.
    return RewardVideoCoolDown.Value() <= 0 || InterstitialCoolDown.Value() <= 0;
}

void FirebaseRemoteConfigBase::Awake()
{
    // Must come before FlushCheck, which deletes the keys listed in ConfigDefaults. With an empty
    // list it would delete nothing and still record the generation as done.
    SetDefaults();
    FlushCheck();
}

// Value() gives the stored value where there is one, so despite the name an entry may differ from
// the built-in default. Entries are appended without a check for duplicates, and a setting left
// out here is also left out of the flush.
void FirebaseRemoteConfigBase::SetDefaults()
{
    ConfigDefaults.emplace_back(ConfigVersion.Key, ConfigVersion.Value());
    ConfigDefaults.emplace_back(MaxContinueAmount.Key, MaxContinueAmount.Value());
    ConfigDefaults.emplace_back(ABTestVersion.Key, ABTestVersion.Value());
    ConfigDefaults.emplace_back(IsAdsEnabled.Key, IsAdsEnabled.Value());
    ConfigDefaults.emplace_back(IsBannerEnabled.Key, IsBannerEnabled.Value());
    ConfigDefaults.emplace_back(IsInterstitialEnabled.Key, IsInterstitialEnabled.Value());
    ConfigDefaults.emplace_back(InterstitalSessionStartEnabled.Key, InterstitalSessionStartEnabled.Value());
    ConfigDefaults.emplace_back(InterstitialLevelCompleteCounter.Key, InterstitialLevelCompleteCounter.Value());
    ConfigDefaults.emplace_back(InterstitialLevelFailedCounter.Key, InterstitialLevelFailedCounter.Value());
    ConfigDefaults.emplace_back(InterstitialMinLevel.Key, InterstitialMinLevel.Value());
    ConfigDefaults.emplace_back(IsRewardVideosEnabled.Key, IsRewardVideosEnabled.Value());
    ConfigDefaults.emplace_back(RewardVideoCoolDown.Key, RewardVideoCoolDown.Value());
    ConfigDefaults.emplace_back(InterstitialCoolDown.Key, InterstitialCoolDown.Value());
    ConfigDefaults.emplace_back(IsTestSuiteEnabled.Key, IsTestSuiteEnabled.Value());
    ConfigDefaults.emplace_back(IsRateUsEnabled.Key, IsRateUsEnabled.Value());
}

void FirebaseRemoteConfigBase::FlushCheck()
{
    engine::KeyValueStore& store = Store();
    // The fallback "-1" stands for no stored generation, so a first run with "1" goes on to flush.
    // Later runs with "1" return here until the build's generation changes, for example to "2".
    if (store.GetString(k_FlushDeviceConfigKey, "-1") == FlushDeviceConfig) return;
    store.SetString(k_FlushDeviceConfigKey, FlushDeviceConfig);
    // The generation's own key is not in ConfigDefaults, so it survives the deletion and the next
    // wake finds a match.
    for (const auto& [key, value] : ConfigDefaults) store.DeleteKey(key);
    // SetDefaults only appends, so the old entries must go first. With the keys deleted, the
    // second pass lists the built-in defaults.
    ConfigDefaults.clear();
    SetDefaults();
}

void FirebaseRemoteConfigBase::Fetch(std::function<void(bool)>) {}

// Tries the switches, then the whole numbers, then the texts; the first setting with this key
// decides the result. A new setting must join the list of its type, or its served value is refused
// as unknown.
bool FirebaseRemoteConfigBase::ApplyRemoteValue(const std::string& i_Key, const nlohmann::json& i_Value)
{
    auto reject = [&](const char* i_Why) {
        // insert reports true only the first time a key is added, so a key refused at every fetch
        // is printed once per record, even if the reason changes later.
        if (m_ReportedKeys.insert(i_Key).second)
            std::fprintf(stderr, "remote settings: \"%s\": %s; the stored value or default stays\n", i_Key.c_str(),
                         i_Why);
        return false;
    };
    auto matches = [&](const auto& i_Setting) { return i_Setting.Key == i_Key; };
    for (FirebaseBoolValue* setting : {&IsAdsEnabled, &IsBannerEnabled, &IsInterstitialEnabled, &IsRewardVideosEnabled,
                                       &InterstitalSessionStartEnabled, &IsTestSuiteEnabled, &IsRateUsEnabled})
        if (matches(*setting))
        {
            // No conversion is made: a served 1 or "true" is refused, although the store itself
            // holds switches as integers.
            if (!i_Value.is_boolean()) return reject("expected true or false");
            setting->SetValue(i_Value.get<bool>());
            return true;
        }
    for (FirebaseIntValue* setting : {&MaxContinueAmount, &InterstitialLevelCompleteCounter,
                                      &InterstitialLevelFailedCounter, &InterstitialMinLevel, &RewardVideoCoolDown,
                                      &InterstitialCoolDown})
        if (matches(*setting))
        {
            // The JSON type decides, not the value: 3 passes, while 3.0 is a floating-point number
            // and is refused.
            if (!i_Value.is_number_integer()) return reject("expected a whole number");
            // Unsigned values above the signed range read as negative through get<int64_t>, so they are
            // checked as unsigned.
            if (i_Value.is_number_unsigned() &&
                i_Value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return reject("out of range");
            const std::int64_t value = i_Value.get<std::int64_t>();
            // Catches what is too low, such as -3000000000 with a 32-bit int. Negative values
            // within int range pass, so readers of these settings must handle them.
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return reject("out of range");
            setting->SetValue(static_cast<int>(value));
            return true;
        }
    for (FirebaseStringValue* setting : {&ConfigVersion, &ABTestVersion})
        if (matches(*setting))
        {
            // A number is not turned into text, so ConfigVersion must be served as "0.2", not 0.2.
            // An empty text is accepted.
            if (!i_Value.is_string()) return reject("expected a text");
            setting->SetValue(i_Value.get<std::string>());
            return true;
        }
    return reject("no such setting");
}

// Binds the defaults, not the current values: an authored default takes effect only while the
// store has no usable value for that key. It has to be in place before Awake, which copies the
// values and compares FlushDeviceConfig.
void FirebaseRemoteConfigBase::Reflect(engine::Reflector& r)
{
    r.Field("FetchTimeSpanHours", FetchTimeSpanHours);
    r.Field("FlushDeviceConfig", FlushDeviceConfig);
    r.Field("ConfigVersion", ConfigVersion.m_DefaultValue);
    r.Field("MaxContinueAmount", MaxContinueAmount.m_DefaultValue);
    r.Field("ABTestVersion", ABTestVersion.m_DefaultValue);
    r.Field("IsAdsEnabled", IsAdsEnabled.m_DefaultValue);
    r.Field("IsBannerEnabled", IsBannerEnabled.m_DefaultValue);
    r.Field("IsInterstitialEnabled", IsInterstitialEnabled.m_DefaultValue);
    r.Field("IsRewardVideosEnabled", IsRewardVideosEnabled.m_DefaultValue);
    r.Field("InterstitalSessionStartEnabled", InterstitalSessionStartEnabled.m_DefaultValue);
    r.Field("InterstitialLevelCompleteCounter", InterstitialLevelCompleteCounter.m_DefaultValue);
    r.Field("InterstitialLevelFailedCounter", InterstitialLevelFailedCounter.m_DefaultValue);
    r.Field("InterstitialMinLevel", InterstitialMinLevel.m_DefaultValue);
    r.Field("RewardVideoCoolDown", RewardVideoCoolDown.m_DefaultValue);
    r.Field("InterstitialCoolDown", InterstitialCoolDown.m_DefaultValue);
    r.Field("IsTestSuiteEnabled", IsTestSuiteEnabled.m_DefaultValue);
    r.Field("IsRateUsEnabled", IsRateUsEnabled.m_DefaultValue);
}

void FirebaseRemoteConfig::Fetch(std::function<void(bool)> i_CompletionHandler)
{
    StandIns::RemoteConfigService& service = StandIns::RemoteConfigService::Instance();
    if (!service.IsAttached()) return; // no service: nothing is fetched and the timeout ends the refresh
    // The setter holds a weak reference to the record's lifetime token; a shared one would keep
    // the token alive and the check could not fail. The completion handler is passed on without
    // that check, so it must guard its own captures.
    service.Fetch(
        FetchTimeSpanHours,
        [this, alive = Lifetime()](const std::string& i_Key, const nlohmann::json& i_Value) {
            // The check comes before any use of this, which may already be destroyed. The result
            // is ignored, so one refused value does not stop the others.
            if (!alive.expired()) ApplyRemoteValue(i_Key, i_Value);
        },
        std::move(i_CompletionHandler));
}

} // namespace TavrinSDKSlim
