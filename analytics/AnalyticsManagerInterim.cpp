// Interim definitions of the analytics manager: the level numbering the ads pacing reads, the
// debug-panel event and quiet no-ops for the rest of the catalogue, so the program links while the
// analytics manager's own source is written. The analytics manager's source replaces this file.

#include "analytics/AnalyticsManager.h"

#include "core/StorageManager.h"

namespace TavrinSDKSlim
{

// Resets the three flags and the three values but leaves key alone, because the
// AnalyticsManagerBase::kv helpers set the key first and then call a setter that comes through
// here.
void kv::Clear()
{
    IsString = IsLong = IsDouble = false;
    valueString.clear();
    valueLong = 0;
    valueDouble = 0.0;
}
// Clearing first keeps the rule of one flag at a time when an object is reused. A parameter that
// held the integer 5 and now gets "shop" ends with IsString set, IsLong false and valueLong back
// at 0.
void kv::SetValueString(std::string i_Value)
{
    Clear();
    IsString = true;
    valueString = std::move(i_Value);
}
void kv::SetValueLong(std::int64_t i_Value)
{
    Clear();
    IsLong = true;
    valueLong = i_Value;
}
void kv::SetValueDouble(double i_Value)
{
    Clear();
    IsDouble = true;
    valueDouble = i_Value;
}

// These three answers are fixed and ignore AnalyticsServices, while the inline checks such as
// IsFirebaseAnalyticsEnabled still test its bits.
bool AnalyticsManagerBase::IsAppsFlyerEnabled() const { return false; }
bool AnalyticsManagerBase::IsAdjustEnabled() const { return false; }
bool AnalyticsManagerBase::IsAppMetricaEnabled() const { return false; }
StorageManager& AnalyticsManagerBase::StorageData() const { return StorageManager::Instance(); }
// Reads the storage manager at each call, so a level change shows at once. A stored 4 gives 5 with
// IsCurrentLevelZeroBased set and 4 without it. HighScoreLevel applies the same shift, which keeps
// the two comparable.
int AnalyticsManagerBase::CurrentLevel() const
{
    return StorageData().CurrentLevel() + (IsCurrentLevelZeroBased ? 1 : 0);
}
int AnalyticsManagerBase::HighScoreLevel() const
{
    return StorageData().HighScoreLevel() + (IsCurrentLevelZeroBased ? 1 : 0);
}

// Forwards to the singleton base, as OnDestroy does; without these calls the overrides would hide
// the base's own wake and destroy steps.
void AnalyticsManagerBase::OnAwakeEvent() { Singleton::OnAwakeEvent(); }
void AnalyticsManagerBase::Start() {}
void AnalyticsManagerBase::OnDestroy() { Singleton::OnDestroy(); }
void AnalyticsManagerBase::Reflect(engine::Reflector& r)
{
    // Both level getters depend on this flag, so a value set through the reflector shifts the
    // current and the high-score level together.
    r.Field("IsCurrentLevelZeroBased", IsCurrentLevelZeroBased);
}

void AnalyticsManagerBase::onConversionDataSuccess(const std::string&) {}
void AnalyticsManagerBase::onConversionDataFail(const std::string&) {}
void AnalyticsManagerBase::onAppOpenAttribution(const std::string&) {}
void AnalyticsManagerBase::onAppOpenAttributionFailure(const std::string&) {}

void AnalyticsManagerBase::InitAppsFlyer() {}
// Starts no service and sets no flag, so the IsGameAnalyticsInitialized,
// IsFacebookAnalyticsInitialized and IsAppsFlyerInitialized getters keep answering false here.
void AnalyticsManagerBase::InitAnalyticServices() {}
void AnalyticsManagerBase::OnFirebaseRemotConfigUpdated(bool) {}
// Raises the event on every call, without checking whether it was raised before, so a listener
// must cope with a repeat.
void AnalyticsManagerBase::OnFirebaseInitialized() { OnFirebaseInitializedEvent.Raise(); }
void AnalyticsManagerBase::InitFirebase() {}

void AnalyticsManagerBase::LogAppLaunchEvent() {}
// The level calls return without raising OnRateUsPopupCheck, so listeners of that event hear
// nothing from them.
void AnalyticsManagerBase::LevelLoaded() {}
void AnalyticsManagerBase::LevelStarted() {}
void AnalyticsManagerBase::LevelCompleted() {}
void AnalyticsManagerBase::LevelFailed() {}
void AnalyticsManagerBase::LevelContinued(int) {}
void AnalyticsManagerBase::LogRateUsEvent(std::string_view, int) {}
void AnalyticsManagerBase::LogRateUsEvent(std::string_view) {}
void AnalyticsManagerBase::LogOpenUrlEvent() {}
void AnalyticsManagerBase::LogOpenStoreUrlEvent(std::string_view) {}
void AnalyticsManagerBase::LogOpenCrossPromoUrlStoreEvent(std::string_view) {}
void AnalyticsManagerBase::LogShowingAdsDebugButtonsEvent()
{
    // Goes through the virtual LogEvent, so an override in a derived class receives it too. The
    // empty list also empties LastEventKeyValues.
    LogEvent("TestSuite", "ShowingAdsDebugButtons", "None", 0, {});
}
void AnalyticsManagerBase::LogLevelProgress(const std::vector<TavrinSDKSlim::kv>&) {}
void AnalyticsManagerBase::LogOpenFromNotification(std::string_view) {}
void AnalyticsManagerBase::OnApplicationPause(bool) {}

void AnalyticsManagerBase::LogEvent(std::string_view, std::string_view, std::string_view, std::int64_t,
                                    const std::vector<TavrinSDKSlim::kv>& i_FirebaseEventTypes)
{
    // Only the key-value list is kept, as a copy that replaces the previous one; the caller's
    // vector may go away afterwards. The category, action, label and value are ignored.
    m_LastEventKeyValues = i_FirebaseEventTypes;
}
void AnalyticsManagerBase::LogGameAnalyticsEvent(std::string_view, std::string_view, std::string_view, float,
                                                 const std::vector<TavrinSDKSlim::kv>&)
{
}
void AnalyticsManagerBase::LogGAException(std::string_view, std::string_view, std::string_view) {}
void AnalyticsManagerBase::LogAppMetricaEvent(std::string_view, const AppMetricaPairs&) {}
void AnalyticsManagerBase::LogAppsFlyerEvent(std::string_view, const AppsFlyerValues&) {}

void AnalyticsManagerBase::LogBannerShownSuccess(const std::string&) {}
void AnalyticsManagerBase::LogBannerShownFailed(const std::string&, const IAdNetworkError&) {}
void AnalyticsManagerBase::LogInterstitialShownSuccess(const std::string&) {}
void AnalyticsManagerBase::LogInterstitialShownFailed(const std::string&, const IAdNetworkError&) {}
void AnalyticsManagerBase::LogRewardVideoShownSuccess(const std::string&) {}
void AnalyticsManagerBase::LogRewardVideoShownFailed(const std::string&, const IAdNetworkError&) {}

std::string AnalyticsManagerBase::GetFacebookAppIds() const { return {}; }
// The callback is not called, so nothing that waits for it runs.
void AnalyticsManagerBase::FacebookInit(void (AnalyticsManagerBase::*)()) {}
void AnalyticsManagerBase::ScheduleLaunchEvent() {}
std::vector<TavrinSDKSlim::kv> AnalyticsManagerBase::LevelKeyValues() { return {}; }

// The text is copied into the shared m_DummyKV and a copy of that is returned, so a later helper
// call does not change parameters already handed out.
TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, std::string_view i_Value)
{
    m_DummyKV.key = std::move(i_Key);
    m_DummyKV.SetValueString(std::string(i_Value));
    return m_DummyKV;
}
TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, int i_Value)
{
    // The cast selects the 64-bit overload; without it this function would call itself without
    // end.
    return kv(std::move(i_Key), static_cast<std::int64_t>(i_Value));
}
TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, std::int64_t i_Value)
{
    m_DummyKV.key = std::move(i_Key);
    m_DummyKV.SetValueLong(i_Value);
    return m_DummyKV;
}
TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, float i_Value)
{
    m_DummyKV.key = std::move(i_Key);
    // Widening keeps the float's own rounding: 0.1f is stored as about 0.100000001, not as the
    // double 0.1.
    m_DummyKV.SetValueDouble(static_cast<double>(i_Value));
    return m_DummyKV;
}
TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, bool i_Value)
{
    // Sent on as text, so the result has IsString set and no numeric value.
    return kv(std::move(i_Key), std::string_view(i_Value ? "True" : "False"));
}

std::string LevelWithTwoDigits(int i_Level)
{
    std::string text = std::to_string(i_Level);
    // Pads by text length, not by value: 0 becomes "00" and 10 stays as it is. A minus sign counts
    // as a character, so -5 stays "-5".
    return text.size() < 2 ? "0" + text : text;
}

} // namespace TavrinSDKSlim
