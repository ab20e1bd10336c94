// Sections: [Gates] [Start-up] [Requests] [Listeners and level hooks] [Poll and lifecycle]

#include "ads/AdsManager.h"

#include "ads/AdsInterstitialPreview.h"
#include "ads/IMediationNetwork.h"
#include "ads/MAXMediation.h"
#include "ads/OtherMediations.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "core/Debug.h"
#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "core/MainThreadDispatcher.h"
#include "core/StorageManager.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace TavrinSDKSlim
{

namespace
{
// Read through the singleton on each use, so the gates below follow a configuration update without
// being told.
const FirebaseRemoteConfig& Remote() { return RemoteSettingsManager::Instance().FirebaseRemoteConfig; }

constexpr std::string_view k_Banner = "Banner";
constexpr std::string_view k_Interstitial = "Interstitial";
constexpr std::string_view k_RewardVideo = "RewardVideo";
} // namespace

// These names go into the request records as the result text, so code that reads the records
// depends on their spelling. The last return covers a value outside the enumeration.
std::string_view ToString(eRewardVideoCallResult i_Result)
{
    switch (i_Result)
    {
    case eRewardVideoCallResult::Success: return "Success";
    case eRewardVideoCallResult::AdsMediationNotInitialized: return "AdsMediationNotInitialized";
    case eRewardVideoCallResult::AdsMediationIsDisabledByRemoteSettings: return "AdsMediationIsDisabledByRemoteSettings";
    case eRewardVideoCallResult::RewardVideoIsDisabledByRemoteSettings: return "RewardVideoIsDisabledByRemoteSettings";
    case eRewardVideoCallResult::RewardVideoIsNotAvailable: return "RewardVideoIsNotAvailable";
    }
    return "Unknown";
}

AdsManagerBase::AdsManagerBase() = default;

// =================================================================================================
// [Gates]
// =================================================================================================

bool AdsManagerBase::IsRunningInEditor() { return AnalyticsManagerBase::IsRunningInAuthoringTool; }

bool AdsManagerBase::IsDummyAdsMode() { return GameConfig::Get().AdsMediation.UseDummyAdsOnDevice(); }

// The reference is held as a plain component and cast to the interface on each call. Null means
// that no component is set or that it does not implement the interface, so callers have to check.
IMediationNetwork* AdsManagerBase::MediationNetwork() const
{
    return dynamic_cast<IMediationNetwork*>(m_MediationNetwork.Get());
}

// The flag overrides the remote switch, and the three format gates below do the same. OnAwakeEvent
// clears it outside the editor, which leaves the remote values in charge on a device.
bool AdsManagerBase::IsAdsMediationRemotelyEnabled() const
{
    return AdsAlwaysAvailableInEditor || Remote().IsAdsEnabled.Value();
}
bool AdsManagerBase::IsBannerRemotelyEnabled() const { return Remote().IsBannerEnabled.Value() || AdsAlwaysAvailableInEditor; }
bool AdsManagerBase::IsInterstitialRemotelyEnabled() const
{
    return Remote().IsInterstitialEnabled.Value() || AdsAlwaysAvailableInEditor;
}
bool AdsManagerBase::IsRewardVideoRemotelyEnabled() const
{
    return Remote().IsRewardVideosEnabled.Value() || AdsAlwaysAvailableInEditor;
}

// Three separate ways to count as loaded: a started, enabled network that has an ad; the editor
// flag; or dummy mode. The last two hold even before start-up, so a true result does not mean that
// the network is ready, and the show methods check m_IsInit themselves.
bool AdsManagerBase::IsInterstitialLoaded() const
{
    IMediationNetwork* network = MediationNetwork();
    return (IsAdsMediationRemotelyEnabled() && m_IsInit && network && network->IsInterstitialAvailable()) ||
           (IsRunningInEditor() && AdsAlwaysAvailableInEditor) || IsDummyAdsMode();
}

// Same rule as for interstitials. Update also polls this value to announce changes in
// availability.
bool AdsManagerBase::IsRewardVideoLoaded() const
{
    IMediationNetwork* network = MediationNetwork();
    return (IsAdsMediationRemotelyEnabled() && m_IsInit && network && network->IsRewardVideoAvailable()) ||
           (IsRunningInEditor() && AdsAlwaysAvailableInEditor) || IsDummyAdsMode();
}

// =================================================================================================
// [Start-up]
// =================================================================================================

void AdsManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    // Done before the gates are first used, so a flag left on in the template cannot override the
    // remote switches on a device.
    if (!IsRunningInEditor()) AdsAlwaysAvailableInEditor = false;
    // A component assigned in the template wins; the search by the two configured types is the
    // fallback. If neither gives a network, InitMediation returns early and requests are answered
    // as not initialized.
    if (!m_MediationNetwork)
        m_MediationNetwork = dynamic_cast<engine::Component*>(FindMediation(GetGameObject(), MediationNetworkType, PPNetworkType));
    if (!GetGameObject().GetComponent<MainThreadDispatcher>()) GetGameObject().AddComponent<MainThreadDispatcher>();
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Add(this, [this](bool i_Result) {
        OnFirebaseRemotConfigUpdated(i_Result);
    });
    // Starts the session with a full cool-down. The two watch handlers below set the same counter
    // again after an ad.
    StorageManager::Instance().InterstitialCoolDownCounter = Remote().InterstitialCoolDown.Value();
    // The format records are global, so their events reach this manager whoever made the request.
    // OnDestroy removes these four listeners under the same owner key.
    BannerEventsGlobal.ShownEvent.Add(this, [this](const std::string& p) { onBannerShown(p); });
    BannerEventsGlobal.HiddenEvent.Add(this, [this](const std::string& p) { onBannerHidden(p); });
    InterstitialEventsGlobal.ShownEvent.Add(this, [this](const std::string& p) { onInterstitialShown(p); });
    RewardVideoEventsGlobal.CloseEvent.Add(this, [this](const std::string& p, bool s) { onRewardVideoClosed(p, s); });
    // Start-up waits for the remote configuration, but not beyond this delay. Whichever comes
    // first, the update or the timeout, leads to InitMediation.
    m_RemoteConfigTimeout = engine::Tweens()
                                .DelayedCall(static_cast<float>(RemoteConfigTimeoutSeconds), [this] { RemoteConfigTimeout(); },
                                             false)
                                .SetId(GameManagerV1::TweenIDs::NoKillOnReset)
                                .SetTarget(engine::ObjectRef(this));
}

// Goes ahead with the values that the settings manager holds at this moment, so a missing update
// does not keep ads from starting.
void AdsManagerBase::RemoteConfigTimeout() { InitMediation(); }

// The result is ignored: a failed update starts the mediation too, as the timeout would. Stopping
// the timer spares a second attempt, which InitMediation would turn away in any case once it has
// started.
void AdsManagerBase::OnFirebaseRemotConfigUpdated(bool)
{
    m_RemoteConfigTimeout.Kill();
    InitMediation();
}

// The flag is set after the other checks have passed, so a call refused because ads are disabled
// leaves the way open for a later configuration update to try again.
void AdsManagerBase::InitMediation()
{
    IMediationNetwork* network = MediationNetwork();
    if (!network || !IsAdsMediationRemotelyEnabled() || m_WasInitMediationCalled) return;
    // Set before Init, so that a repeated call during start-up cannot initialize the network
    // twice.
    m_WasInitMediationCalled = true;
    // Subscribed before Init, so an ad that becomes ready during start-up is not missed.
    if (Remote().InterstitalSessionStartEnabled.Value())
        network->OnInterstitialAdReadyEvent().Add(this, [this] { ShowInterstitialOnLaunch(); });
    network->Init([this] { onAdsMediationInitialized(); });
}

// A repeated callback from the network is ignored, otherwise the delayed banner and the first load
// would be scheduled twice. The flag is set before the event is raised, so listeners can already
// make requests.
void AdsManagerBase::onAdsMediationInitialized()
{
    if (m_IsInit) return;
    m_IsInit = true;
    OnAdsMediationInitialized.Raise();
    m_DelayedStart = engine::Tweens()
                         .DelayedCall(BannerDelayStart, [this] { DelayedStart(); }, false)
                         .SetId(GameManagerV1::TweenIDs::NoKillOnReset)
                         .SetTarget(engine::ObjectRef(this));
}

// Runs BannerDelayStart seconds after initialization. The interstitial is just loaded here, so
// that a later request finds one ready; ShowInterstitial does not wait for a load.
void AdsManagerBase::DelayedStart()
{
    if (IsBannerRemotelyEnabled() && AutoShowBanner) ShowBanner({}, k_NoPlacement, {}, {}, {});
    if (IsInterstitialRemotelyEnabled()) LoadInterstitial();
}

void AdsManagerBase::ShowInterstitialOnLaunch()
{
    // The setting is read again because it may have changed between subscribing and the ad
    // becoming ready.
    if (Remote().InterstitalSessionStartEnabled.Value()) ShowInterstitial({}, k_NoPlacement, {}, {}, {});
    // Once per run, whatever happened: later loads show nothing by themselves.
    if (IMediationNetwork* network = MediationNetwork()) network->OnInterstitialAdReadyEvent().Remove(this);
}

// =================================================================================================
// [Requests]
// =================================================================================================

void AdsManagerBase::Report(std::string_view i_Type, std::string_view i_Placement, std::string_view i_Result)
{
    // The placement arrives as a view into the caller's text, so the record gets its own string.
    OnAdRequest.Raise(AdRequestRecord{i_Type, std::string(i_Placement), i_Result});
}

// The gates run from general to specific, and the first that fails is the one reported. A refused
// request calls none of its callbacks and leaves the previous request's callbacks in place,
// because ResetCallbacks comes after the gates.
void AdsManagerBase::ShowBanner(BannerShown::Callback i_ShownCallback, std::string_view i_PlacementId,
                                BannerHidden::Callback i_HiddenCallback, BannerFailed::Callback i_FailedCallback,
                                BannerDestroyed::Callback i_DestroyedCallback)
{
    IMediationNetwork* network = MediationNetwork();
    if (!m_IsInit || !network)
        return Report(k_Banner, i_PlacementId, ToString(eRewardVideoCallResult::AdsMediationNotInitialized));
    if (!IsAdsMediationRemotelyEnabled())
        return Report(k_Banner, i_PlacementId, ToString(eRewardVideoCallResult::AdsMediationIsDisabledByRemoteSettings));
    if (!IsBannerRemotelyEnabled()) return Report(k_Banner, i_PlacementId, "BannerIsDisabledByRemoteSettings");
    m_BannerEventsDummy.ResetCallbacks(BannerEventsGlobal, this, std::move(i_ShownCallback), std::move(i_HiddenCallback),
                                       std::move(i_FailedCallback), std::move(i_DestroyedCallback), i_PlacementId);
    // From here the id is taken from the record, which is also what the network receives, so the
    // report and the ad carry the same placement.
    Report(k_Banner, m_BannerEventsDummy.PlacementId, "Success");
    network->ShowBanner(m_BannerEventsDummy);
}

// Not gated by the remote switches, nor is DestroyBanner: a banner already on screen must still be
// removable after banners are disabled remotely.
void AdsManagerBase::HideBanner()
{
    if (IMediationNetwork* network = MediationNetwork(); m_IsInit && network) network->HideBanner();
}

void AdsManagerBase::DestroyBanner()
{
    if (IMediationNetwork* network = MediationNetwork(); m_IsInit && network) network->DestroyBanner();
}

// Returns silently when a gate is closed. Unlike the show methods, a load is not reported as a
// request.
void AdsManagerBase::LoadInterstitial()
{
    IMediationNetwork* network = MediationNetwork();
    if (m_IsInit && network && IsAdsMediationRemotelyEnabled() && IsInterstitialRemotelyEnabled())
        network->LoadInterstitial();
}

// After the gates the request takes one of four routes: the dummy screen, a load for later, the
// count-down preview, or the ad at once. Each route reports its own result text, so the records
// tell them apart.
void AdsManagerBase::ShowInterstitial(InterstitialShown::Callback i_InterstitialShown, std::string_view i_PlacementId,
                                      InterstitialOpen::Callback i_InterstitialOpen,
                                      InterstitialClose::Callback i_InterstitialClose,
                                      InterstitialShownFail::Callback i_InterstitialShownFail)
{
    IMediationNetwork* network = MediationNetwork();
    if (!m_IsInit || !network)
        return Report(k_Interstitial, i_PlacementId, ToString(eRewardVideoCallResult::AdsMediationNotInitialized));
    if (!IsAdsMediationRemotelyEnabled())
        return Report(k_Interstitial, i_PlacementId,
                      ToString(eRewardVideoCallResult::AdsMediationIsDisabledByRemoteSettings));
    if (!IsInterstitialRemotelyEnabled())
        return Report(k_Interstitial, i_PlacementId, "InterstitialIsDisabledByRemoteSettings");
    // The record is filled before the route is chosen, so even a request that ends as not loaded
    // replaces the callbacks of the one before.
    m_InterstitialEventsDummy.ResetCallbacks(InterstitialEventsGlobal, this, std::move(i_InterstitialShown),
                                             std::move(i_InterstitialOpen), std::move(i_InterstitialClose),
                                             std::move(i_InterstitialShownFail), i_PlacementId);
    const std::string& placement = m_InterstitialEventsDummy.PlacementId;
    // Tested first because dummy mode also makes IsInterstitialLoaded true. Further down, the
    // request would reach the network as a real ad, possibly after the preview.
    if (IsDummyAdsMode())
    {
        Report(k_Interstitial, placement, "Dummy");
        network->ShowInterstitial(m_InterstitialEventsDummy, true);
        return;
    }
    if (!IsInterstitialLoaded())
    {
        // Dropped: the load serves a later request, not this one.
        Report(k_Interstitial, placement, "NotLoaded");
        LoadInterstitial();
        return;
    }
    if (AdsInterstitialPreview* preview = m_AdsInterstitialPreview.Get(); ShowInterstitialPreview && preview)
    {
        Report(k_Interstitial, placement, "Preview");
        // The count-down outlives this call, and the manager may be destroyed meanwhile. The
        // callback therefore holds a reference that it checks, instead of a raw pointer, and looks
        // the network up again at that time.
        engine::Ref<AdsManagerBase> self(this);
        preview->Show(
            [self] {
                AdsManagerBase* live = self.Get();
                if (IMediationNetwork* n = live ? live->MediationNetwork() : nullptr)
                    n->ShowInterstitial(live->m_InterstitialEventsDummy, false);
            },
            {});
        return;
    }
    // Reported before the call, while the reference to the record's placement still names this
    // request; a callback inside the call could start another one.
    Report(k_Interstitial, placement, "Success");
    network->ShowInterstitial(m_InterstitialEventsDummy, false);
}

// Follows the same order of gates as the other formats, but also returns the outcome. Success
// means that the request was handed to the network, not that the video was watched; the reward
// belongs in the callbacks.
eRewardVideoCallResult AdsManagerBase::ShowRewardVideo(RewardVideoSuccess::Callback i_SuccessCallback,
                                                       std::string_view i_PlacementName,
                                                       RewardVideoOpen::Callback i_OpenCallback,
                                                       RewardVideoClose::Callback i_CloseCallback,
                                                       RewardVideoFail::Callback i_FailCallback)
{
    // One exit for all outcomes, so the value returned and the one reported cannot differ.
    auto answer = [&](eRewardVideoCallResult i_Result, std::string_view i_Placement) {
        Report(k_RewardVideo, i_Placement, ToString(i_Result));
        return i_Result;
    };
    IMediationNetwork* network = MediationNetwork();
    if (!m_IsInit || !network) return answer(eRewardVideoCallResult::AdsMediationNotInitialized, i_PlacementName);
    const std::string& name = GetGameObject().Name();
    if (!IsAdsMediationRemotelyEnabled())
    {
        Debug::LogError(name + " : " + "ShowRewardVideo" + "() Ads Mediation is disabled by RemoteSettings");
        return answer(eRewardVideoCallResult::AdsMediationIsDisabledByRemoteSettings, i_PlacementName);
    }
    if (!IsRewardVideoRemotelyEnabled())
    {
        Debug::LogError(name + " : " + "ShowRewardVideo" + "() RewardVideo is disabled by RemoteSettings");
        return answer(eRewardVideoCallResult::RewardVideoIsDisabledByRemoteSettings, i_PlacementName);
    }
    m_RewardVideoCallbacksDummy.ResetCallbacks(RewardVideoEventsGlobal, this, std::move(i_SuccessCallback),
                                               std::move(i_OpenCallback), std::move(i_CloseCallback),
                                               std::move(i_FailCallback), i_PlacementName);
    // A copy and not a reference, because it is read after the network call. A callback that runs
    // inside that call may make a new request and overwrite the record's placement.
    const std::string placement = m_RewardVideoCallbacksDummy.PlacementId;
    if (IsDummyAdsMode())
    {
        network->ShowRewardVideo(m_RewardVideoCallbacksDummy, true);
        return answer(eRewardVideoCallResult::Success, placement);
    }
    // No load is started here, in contrast to ShowInterstitial. The caller learns from the return
    // value that nothing will be shown.
    if (!IsRewardVideoLoaded()) return answer(eRewardVideoCallResult::RewardVideoIsNotAvailable, placement);
    network->ShowRewardVideo(m_RewardVideoCallbacksDummy, false);
    return answer(eRewardVideoCallResult::Success, placement);
}

// Reduces the events to one question, whether the video closed with success, and runs the matching
// callback. A request that is refused reaches neither of them, so a caller that waits for an
// answer must also look at the returned result.
eRewardVideoCallResult AdsManagerBase::ShowRewardVideo(std::function<void()> i_CloseWithSuccessCallback,
                                                       std::function<void()> i_CloseWithFailCallback,
                                                       std::string_view i_PlacementName)
{
    auto onClose = [success = std::move(i_CloseWithSuccessCallback),
                    fail = std::move(i_CloseWithFailCallback)](const std::string&, bool i_IsRVSuccess) {
        // The braces matter: without them the else would belong to the inner null check, and the
        // fail callback would run after a success that had no callback. Either callback may be
        // empty.
        if (i_IsRVSuccess)
        {
            if (success) success();
        }
        else if (fail)
            fail();
    };
    return ShowRewardVideo({}, i_PlacementName, {}, std::move(onClose), {});
}

void AdsManagerBase::ShowMediationDebugPanel()
{
    // Needs just a network component; neither initialization nor the remote switches are checked.
    if (IMediationNetwork* network = MediationNetwork()) network->ShowMediationDebugger();
}

// Passes the pause state on to the network on a device. In the editor it is ignored.
void AdsManagerBase::OnApplicationPause(bool i_Pause)
{
    if (IsRunningInEditor()) return;
    if (IMediationNetwork* network = MediationNetwork()) network->OnAppPause(i_Pause);
}

// The first two debug calls go through the interstitial handler, like the level hooks.
// ShowRewardVideo_Debug and the two Invoke methods ask for the ad directly.
void AdsManagerBase::ShowInterstitialTimedBased_Debug()
{
    m_InterstitialHandler.TryShowInterstitial(InterstitialHandler::InterstitialType::TimeBased);
}
void AdsManagerBase::ShowInterstitialNormal_Debug()
{
    m_InterstitialHandler.TryShowInterstitial(InterstitialHandler::InterstitialType::LevelCompleted);
}
void AdsManagerBase::ShowRewardVideo_Debug() { ShowRewardVideo(std::function<void()>{}, {}, "Debug"); }
void AdsManagerBase::InvokeInterstitialShown() { ShowInterstitial({}, k_NoPlacement, {}, {}, {}); }
void AdsManagerBase::InvokeBannerShown() { ShowBanner({}, k_NoPlacement, {}, {}, {}); }

// =================================================================================================
// [Listeners and level hooks]
// =================================================================================================

void AdsManagerBase::onRewardVideoClosed(const std::string&, bool i_IsRVSuccess)
{
    // A video closed without success changes nothing: it is not counted, does not touch the
    // cool-down and does not hold back the next interstitial.
    if (!i_IsRVSuccess) return;
    StorageManager& storage = StorageManager::Instance();
    storage.SetTotalVideosWatched(storage.TotalVideosWatched() + 1);
    // The counter is shared with interstitials, so a watched video sets how long the next
    // interstitial is put off. The value replaces what was left and is not added to it.
    storage.InterstitialCoolDownCounter = Remote().RewardVideoCoolDown.Value();
    m_IsRewardVideoShownOnThisLevel = true;
}

// Listens to the shown event and not to requests, so dropped or failed requests neither count nor
// restart the cool-down.
void AdsManagerBase::onInterstitialShown(const std::string&)
{
    StorageManager& storage = StorageManager::Instance();
    storage.SetTotalInterstitialsWatched(storage.TotalInterstitialsWatched() + 1);
    storage.InterstitialCoolDownCounter = Remote().InterstitialCoolDown.Value();
}

// Turns the placement-specific event into one without arguments. BannerHelpManager and
// AdsBannerBgPanel listen to that one and so need no knowledge of placements.
void AdsManagerBase::onBannerShown(const std::string&) { OnBannerShown.Raise(); }
void AdsManagerBase::onBannerHidden(const std::string&) { OnBannerHidden.Raise(); }

// Offers an interstitial between levels, but not on a first attempt and not when a rewarded video
// was watched since the last load. The outcome of the level just played decides which kind is
// asked for.
void AdsManagerBase::LevelLoaded()
{
    StorageManager& storage = StorageManager::Instance();
    if (!storage.IsFirstAttempt() && !m_IsRewardVideoShownOnThisLevel)
    {
        if (m_IsLevelCompleted)
        {
            // The level has already moved on: pacing must see the level just completed.
            storage.SetCurrentLevel(storage.CurrentLevel() - 1);
            // Example: after completing level 7 the stored level is already 8. It is set to 7 for
            // this call and raised to 8 again afterwards, so the stored progress ends unchanged.
            // The call must stay between the two writes.
            TryShowInterstitial(true);
            storage.SetCurrentLevel(storage.CurrentLevel() + 1);
        }
        else
            TryShowInterstitial(false);
    }
    // Reset outside the condition, so a watched video holds back the interstitial of one level
    // load and not of later ones.
    m_IsRewardVideoShownOnThisLevel = false;
}

// Time-based pacing takes precedence over the outcome: when the remote setting asks for it,
// completed and failed levels are treated alike. The handler then decides whether an ad is shown.
void AdsManagerBase::TryShowInterstitial(bool i_IsLevelCompleted)
{
    using eType = InterstitialHandler::InterstitialType;
    const eType type = Remote().IsInterstitialTimeBased() ? eType::TimeBased
                       : i_IsLevelCompleted               ? eType::LevelCompleted
                                                          : eType::LevelFailed;
    m_InterstitialHandler.TryShowInterstitial(type);
}

// =================================================================================================
// [Poll and lifecycle]
// =================================================================================================

void AdsManagerBase::Update()
{
    // Before initialization there is nothing to announce, and the timer does not run either.
    if (!m_IsInit) return;
    // Real time: the poll goes on while a full-screen ad holds the game still.
    m_RVAvailbilityCounterChecker -= engine::Time().UnscaledDeltaTime();
    if (m_RVAvailbilityCounterChecker > 0.0f) return;
    // Set back to the full interval and not increased by it, so one long frame causes a single
    // check and not several in a row.
    m_RVAvailbilityCounterChecker = k_RVAvailbilityCounterCheckerTimer;
    const bool loaded = IsRewardVideoLoaded();
    // Listeners hear changes and not each poll. The new state is stored before the event is
    // raised, so the stored value already matches what they are told.
    if (loaded == m_RVAvailabilityState) return;
    m_RVAvailabilityState = loaded;
    OnRewardVideoAvailabilityChange.Raise(loaded);
}

void AdsManagerBase::OnDestroy()
{
    Singleton::OnDestroy();
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Remove(this);
    // This manager's listeners on the global records go with it: they would call into a destroyed object.
    BannerEventsGlobal.ShownEvent.Remove(this);
    BannerEventsGlobal.HiddenEvent.Remove(this);
    InterstitialEventsGlobal.ShownEvent.Remove(this);
    RewardVideoEventsGlobal.CloseEvent.Remove(this);
    // Covers the case where no launch interstitial became ready, since ShowInterstitialOnLaunch
    // otherwise removes this listener itself.
    if (IMediationNetwork* network = MediationNetwork()) network->OnInterstitialAdReadyEvent().Remove(this);
}

// The names are the keys of the stored data. Those of the preview and the network differ from
// their members' names, so renaming a member does not call for a new key, while changing a key
// would lose the stored value.
void AdsManagerBase::Reflect(engine::Reflector& r)
{
    r.Field("AdsAlwaysAvailableInEditor", AdsAlwaysAvailableInEditor);
    r.Field("AutoShowBanner", AutoShowBanner);
    r.Field("BannerDelayStart", BannerDelayStart);
    r.Field("RemoteConfigTimeoutSeconds", RemoteConfigTimeoutSeconds);
    r.Field("ShowInterstitialPreview", ShowInterstitialPreview);
    r.Field("AdsInterstitialPreview", m_AdsInterstitialPreview);
    r.Field("IMediationNetwork", m_MediationNetwork);
    r.Field("MediationNetworkType", MediationNetworkType);
    r.Field("PPNetworkType", PPNetworkType);
}

} // namespace TavrinSDKSlim
