// Sections: [Settings file] [MaxSdk calls] [Network: life and time] [Network: worker]
// [Network: calls] [Network: drawing]

#include "ads/maxsdk/SimulatedAdNetwork.h"

#include "core/MainThreadDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace TavrinSDKSlim::StandIns
{

// =================================================================================================
// [Settings file]
// =================================================================================================

std::optional<AdNetworkSettings> LoadAdNetworkSettings(const std::filesystem::path& i_File, std::string& o_Error)
{
    // Kept as text because fail and the three checks below begin their messages with it.
    const std::string file = i_File.string();
    std::ifstream in(i_File);
    if (!in)
    {
        o_Error = file + ": cannot read the file";
        return std::nullopt;
    }
    // The final false turns parse exceptions off, so malformed text, an empty file included, comes
    // back as a discarded value for the next test to catch.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded())
    {
        o_Error = file + ": not valid JSON";
        return std::nullopt;
    }
    // An array or a bare number is valid JSON too, but the loop below needs named members.
    if (!json.is_object())
    {
        o_Error = file + ": expected a JSON object of settings";
        return std::nullopt;
    }

    // Starts from the defaults, so a key left out of the file keeps its default. The struct is
    // returned only after every key has passed; one bad key means no settings at all rather than
    // half of them.
    AdNetworkSettings s;
    auto fail = [&](const std::string& i_Key, const char* i_What) {
        o_Error = file + ": " + i_Key + ": " + i_What;
        return std::nullopt;
    };
    // Both limits are inclusive and are checked on the double, before narrowing: 1.0000000001 is
    // refused as a rate although it would round to 1 as a float. The target is written only on
    // success.
    auto number = [](const nlohmann::json& v, float& o, float lo, float hi) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) return false;
        o = static_cast<float>(d);
        return true;
    };
    constexpr float k_LongestWait = 3600.0f;
    // Named references rather than a structured binding: the browser build's clang cannot capture a
    // binding in the lambdas below.
    for (const auto& item : json.items())
    {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        // Pairs a JSON key with the address of its field in the local settings, so a new rate or
        // time needs only a table row. The table it sits in decides the permitted range.
        struct Rate
        {
            const char* name;
            float* field;
        };
        const Rate rates[] = {{"fillRate", &s.fillRate}, {"displayFailureRate", &s.displayFailureRate},
                              {"rewardRate", &s.rewardRate}};
        const Rate times[] = {{"initDelaySeconds", &s.initDelaySeconds},
                              {"loadLatencySeconds", &s.loadLatencySeconds},
                              {"interstitialSeconds", &s.interstitialSeconds},
                              {"rewardedSeconds", &s.rewardedSeconds}};
        // A search without a match yields the end of its table, which the branches below test.
        // Names must match exactly, including case.
        const Rate* rate = std::find_if(std::begin(rates), std::end(rates), [&](const Rate& r) { return key == r.name; });
        const Rate* time = std::find_if(std::begin(times), std::end(times), [&](const Rate& r) { return key == r.name; });
        if (rate != std::end(rates))
        {
            if (!number(value, *rate->field, 0.0f, 1.0f)) return fail(key, "expected a number from 0 to 1");
        }
        else if (time != std::end(times))
        {
            if (!number(value, *time->field, 0.0f, k_LongestWait))
                return fail(key, "expected seconds, a number from 0 to 3600");
        }
        else if (key == "consentDialogState")
        {
            // A value that is not a string becomes empty text, which matches none of the three
            // names and so ends in the same error as a wrong name.
            const std::string text = value.is_string() ? value.get<std::string>() : "";
            if (text == "Unknown") s.consentDialogState = MaxSdk::ConsentDialogState::Unknown;
            else if (text == "Applies") s.consentDialogState = MaxSdk::ConsentDialogState::Applies;
            else if (text == "DoesNotApply") s.consentDialogState = MaxSdk::ConsentDialogState::DoesNotApply;
            else return fail(key, "expected \"Unknown\", \"Applies\" or \"DoesNotApply\"");
        }
        else if (key == "noFillErrorCode" || key == "displayErrorCode")
        {
            // A number written with a fraction is refused even when it is whole: 204 passes, 204.0
            // does not.
            if (!value.is_number_integer()) return fail(key, "expected an integer");
            const auto code = value.get<std::int64_t>();
            // The range is tested on 64 bits before the cast to int, so 3000000000 is an error
            // instead of turning into some other code.
            if (code < INT32_MIN || code > INT32_MAX) return fail(key, "expected an integer");
            (key == "noFillErrorCode" ? s.noFillErrorCode : s.displayErrorCode) = static_cast<int>(code);
        }
        else if (key == "closeAutomatically" || key == "repeatCallbacks" || key == "rewardAfterHidden")
        {
            // Only JSON true and false pass; 0, 1 and "true" are errors.
            if (!value.is_boolean()) return fail(key, "expected true or false");
            const bool flag = value.get<bool>();
            if (key == "closeAutomatically") s.closeAutomatically = flag;
            else if (key == "repeatCallbacks") s.repeatCallbacks = flag;
            else s.rewardAfterHidden = flag;
        }
        else
            return fail(key, "unknown setting");
    }
    return s;
}

// =================================================================================================
// [MaxSdk calls]
// =================================================================================================

namespace
{
// The network is built on first use, so whichever call comes first also starts the worker thread
// in builds that have one.
SimulatedAdNetwork& Net() { return SimulatedAdNetwork::Instance(); }
} // namespace

} // namespace TavrinSDKSlim::StandIns

using TavrinSDKSlim::StandIns::Net;

void MaxSdk::SetSdkKey(const std::string& i_SdkKey) { Net().SetSdkKey(i_SdkKey); }
void MaxSdk::InitializeSdk() { Net().InitializeSdk(); }
bool MaxSdk::IsInitialized() { return Net().IsInitialized(); }
void MaxSdk::SetHasUserConsent(bool i_HasUserConsent) { Net().SetHasUserConsent(i_HasUserConsent); }
void MaxSdk::ShowMediationDebugger() { Net().ShowMediationDebugger(); }
// Interstitial and rewarded calls share one implementation each for load, ready and show; the
// first argument is false for interstitials and true for rewarded ads.
void MaxSdk::LoadInterstitial(const std::string& i_AdUnitId) { Net().Load(false, i_AdUnitId); }
bool MaxSdk::IsInterstitialReady(const std::string& i_AdUnitId) { return Net().IsReady(false, i_AdUnitId); }
void MaxSdk::ShowInterstitial(const std::string& i_AdUnitId, const std::string& i_Placement)
{
    Net().Show(false, i_AdUnitId, i_Placement);
}
void MaxSdk::LoadRewardedAd(const std::string& i_AdUnitId) { Net().Load(true, i_AdUnitId); }
bool MaxSdk::IsRewardedAdReady(const std::string& i_AdUnitId) { return Net().IsReady(true, i_AdUnitId); }
void MaxSdk::ShowRewardedAd(const std::string& i_AdUnitId, const std::string& i_Placement)
{
    Net().Show(true, i_AdUnitId, i_Placement);
}
void MaxSdk::CreateBanner(const std::string& i_AdUnitId, BannerPosition i_Position)
{
    Net().CreateBanner(i_AdUnitId, i_Position);
}
void MaxSdk::SetBannerBackgroundColor(const std::string& i_AdUnitId, const engine::Color& i_Color)
{
    Net().SetBannerBackgroundColor(i_AdUnitId, i_Color);
}
void MaxSdk::SetBannerPlacement(const std::string& i_AdUnitId, const std::string& i_Placement)
{
    Net().SetBannerPlacement(i_AdUnitId, i_Placement);
}
void MaxSdk::ShowBanner(const std::string& i_AdUnitId) { Net().ShowBanner(i_AdUnitId); }
void MaxSdk::HideBanner(const std::string& i_AdUnitId) { Net().HideBanner(i_AdUnitId); }
void MaxSdk::DestroyBanner(const std::string& i_AdUnitId) { Net().DestroyBanner(i_AdUnitId); }

// Removes handlers only. Callbacks the network has already scheduled stay queued until Reset drops
// them. The events are cleared by name, so one added later needs its own line here.
void MaxSdkCallbacks::ClearAll()
{
    OnSdkInitializedEvent.Clear();
    OnInterstitialLoadedEvent.Clear();
    OnInterstitialLoadFailedEvent.Clear();
    OnInterstitialAdFailedToDisplayEvent.Clear();
    OnInterstitialDisplayedEvent.Clear();
    OnInterstitialHiddenEvent.Clear();
    OnRewardedAdLoadedEvent.Clear();
    OnRewardedAdLoadFailedEvent.Clear();
    OnRewardedAdFailedToDisplayEvent.Clear();
    OnRewardedAdDisplayedEvent.Clear();
    OnRewardedAdClickedEvent.Clear();
    OnRewardedAdHiddenEvent.Clear();
    OnRewardedAdReceivedRewardEvent.Clear();
    OnBannerAdLoadFailedEvent.Clear();
}

namespace TavrinSDKSlim::StandIns
{

// =================================================================================================
// [Network: life and time]
// =================================================================================================

SimulatedAdNetwork& SimulatedAdNetwork::Instance()
{
    // A function-local static is constructed once even if threads race to it, and it is destroyed
    // at program exit, where the destructor joins the worker.
    static SimulatedAdNetwork s_Network;
    return s_Network;
}

SimulatedAdNetwork::SimulatedAdNetwork()
{
#if ARENA_AD_NETWORK_WORKER
    // Started in the constructor body, when the lock, the conditions and the flags WorkerLoop
    // reads have all been initialised.
    m_Worker = std::thread([this] { WorkerLoop(); });
#endif
}

SimulatedAdNetwork::~SimulatedAdNetwork()
{
    // In a build without a worker the thread object was never started, and joining it would throw.
    if (!m_Worker.joinable()) return;
    {
        // The flag is set under the lock so that the worker cannot test its wait condition, miss
        // the change and then sleep through the notification.
        std::lock_guard lock(m_Lock);
        m_Stop = true;
    }
    m_Wake.notify_all();
    // WorkerLoop leaves only once its queue is empty, so callbacks already handed over still run
    // before this returns.
    m_Worker.join();
}

void SimulatedAdNetwork::Reset()
{
    // Has to come first: no callback may still be running on the worker while the state it could
    // look at is cleared below.
    WaitForDeliveries();
    if (engine::Engine::HasCurrent())
        for (engine::GameObject* object : {m_Overlay.Get(), m_BannerStrip.Get(), m_Driver.Get()})
            if (object) engine::CurrentScene().DestroyImmediate(*object);
    m_Overlay = nullptr;
    m_OverlayBody = nullptr;
    m_BannerStrip = nullptr;
    m_Driver = nullptr;
    m_Settings = AdNetworkSettings{};
    // The same seed the member starts with, so a reset network draws the same chances as a new
    // one.
    m_Random.Seed(1);
    m_Calls.clear();
    m_SdkKey.clear();
    m_Initializing = m_Initialized = m_HasUserConsent = false;
    m_ReadyInterstitial.clear();
    m_ReadyRewarded.clear();
    m_Loading.clear();
    m_Banners.clear();
    m_Showing.reset();
    m_Due.clear();
    m_NextOrder = 0;
    m_LastNow = 0.0;
}

// Without an engine the clock stands at the time last given to Pump, or 0 before the first one, so
// a caller can drive the network by hand by pumping chosen times.
double SimulatedAdNetwork::Now() const
{
    return engine::Engine::HasCurrent() ? engine::Time().UnscaledTime() : m_LastNow;
}

// Uses up one random value whatever the probability, even 0 or 1. Adding, removing or reordering
// calls to Draw therefore changes the later outcomes of a seeded run.
bool SimulatedAdNetwork::Draw(float i_Probability) { return m_Random.Value() < i_Probability; }

void SimulatedAdNetwork::Record(std::string i_Name, std::string i_AdUnit, std::string i_Placement)
{
    m_Calls.push_back({std::move(i_Name), std::move(i_AdUnit), std::move(i_Placement)});
}

// Queues work for Pump; nothing runs from here, even with a delay of 0. With the clock at 10.0 and
// a delay of 1.0 the entry falls due at 11.0. Either function may be empty, and Pump then skips
// it. The rising order number separates entries due at the same time.
void SimulatedAdNetwork::Schedule(double i_Delay, std::function<void()> i_OnDue, Delivery i_Deliver)
{
    m_Due.push_back({Now() + i_Delay, m_NextOrder++, std::move(i_OnDue), std::move(i_Deliver)});
}

void SimulatedAdNetwork::Pump(double i_UnscaledNow)
{
    // The previous batch has to finish before the state changes below, or handlers of two steps
    // could overlap.
    WaitForDeliveries();
    // Set before DriveShowing, because without an engine Now() reads it when reward and hidden
    // callbacks are scheduled there.
    m_LastNow = i_UnscaledNow;
    // Runs before the due entries are collected, so the zero-delay callbacks of an ad that ends in
    // this step leave in this step's batch.
    DriveShowing(i_UnscaledNow);

    std::vector<Due> due;
    // Due entries move to a list of their own first, so an onDue that scheduled more work would
    // not disturb this loop. The small tolerance keeps rounding in the time sums from holding an
    // entry back one more frame.
    for (auto it = m_Due.begin(); it != m_Due.end();)
        if (it->at <= i_UnscaledNow + 1e-9)
        {
            due.push_back(std::move(*it));
            it = m_Due.erase(it);
        }
        else
            ++it;
    if (due.empty()) return;
    // Earlier times go first and ties keep the order of scheduling. An entry due at 4.2 comes
    // before two due at 5.0, and those two stay as they were queued. The displayed, reward and
    // hidden sequence of an ad relies on this.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    std::vector<Delivery> batch;
    // The state changes of the whole batch are applied here on the game thread before a single
    // callback is handed over, so a loaded handler already finds the ad marked ready.
    for (Due& d : due)
    {
        if (d.onDue) d.onDue();
        if (d.deliver) batch.push_back(std::move(d.deliver));
    }
#if ARENA_AD_NETWORK_WORKER
    {
        // The lock covers only the move into the shared queue and is released before the
        // notification, so the woken worker can take it straight away.
        std::lock_guard lock(m_Lock);
        for (Delivery& d : batch) m_Handed.push_back(std::move(d));
    }
    m_Wake.notify_one();
#else
    // Posted in the sorted order, just as the worker would receive them.
    for (Delivery& d : batch) MainThreadDispatcher::Post(std::move(d));
#endif
}

// =================================================================================================
// [Network: worker]
// =================================================================================================

void SimulatedAdNetwork::WorkerLoop()
{
    // The lock is held whenever the queue or the flags are touched, and given up only while
    // waiting or running callbacks.
    std::unique_lock lock(m_Lock);
    for (;;)
    {
        // The condition is tested again on each wake, so a spurious wake or an empty hand-over
        // just puts the worker back to sleep.
        m_Wake.wait(lock, [this] { return m_Stop || !m_Handed.empty(); });
        // Stopping takes effect only when nothing is queued; otherwise one more round delivers
        // what is left.
        if (m_Handed.empty() && m_Stop) return;
        std::deque<Delivery> batch;
        // Takes the whole queue in one step, leaving it empty for the next hand-over.
        batch.swap(m_Handed);
        // Set before unlocking. The queue is already empty at this point, so without the flag
        // WaitForDeliveries would return while the batch was still running.
        m_Busy = true;
        lock.unlock();
        // Handlers run without the lock, so a slow one does not stop the game thread from reaching
        // the shared queue.
        for (Delivery& d : batch) d();
        lock.lock();
        m_Busy = false;
        // Waiters are told only when no further batch has arrived meanwhile.
        if (m_Handed.empty()) m_Idle.notify_all();
    }
}

// Blocks until the queue is empty and no batch is running; returns at once when nothing was handed
// over. It must not be called from a callback on the worker: m_Busy stays true until that callback
// returns, so the wait would never end.
void SimulatedAdNetwork::WaitForDeliveries()
{
    std::unique_lock lock(m_Lock);
    m_Idle.wait(lock, [this] { return m_Handed.empty() && !m_Busy; });
}

// =================================================================================================
// [Network: calls]
// =================================================================================================

namespace
{
// One map tracks loads under way for both kinds of ad, so the prefix keeps them apart: unit "x"
// gives "r:x" and "i:x", and the two can load at the same time.
std::string Key(bool i_Rewarded, const std::string& i_AdUnitId) { return (i_Rewarded ? "r:" : "i:") + i_AdUnitId; }
} // namespace

void SimulatedAdNetwork::SetSdkKey(const std::string& i_Key)
{
    Record("SetSdkKey");
    m_SdkKey = i_Key;
}

void SimulatedAdNetwork::InitializeSdk()
{
    Record("InitializeSdk");
    // A repeated call is recorded but schedules no second event. m_Initializing is left set
    // afterwards; only Reset clears it.
    if (m_Initializing || m_Initialized) return;
    m_Initializing = true;
    // The driver calls Pump each frame. Without an engine none is made, and the caller has to pump
    // for initialisation to complete.
    EnsureDriver();
    // Copied now, so a later Configure does not change what this initialisation reports.
    const MaxSdk::SdkConfiguration configuration{m_Settings.consentDialogState};
    Schedule(
        m_Settings.initDelaySeconds, [this] { m_Initialized = true; },
        [configuration] { MaxSdkCallbacks::OnSdkInitializedEvent.Invoke(configuration); });
}

void SimulatedAdNetwork::SetHasUserConsent(bool i_Value)
{
    // The value travels in the placement field of the recorded call, as this call has no
    // placement.
    Record("SetHasUserConsent", {}, i_Value ? "true" : "false");
    m_HasUserConsent = i_Value;
}

// Each accepted load gets one answer through the scheduler, never from inside this call. Refused,
// repeated and already filled requests are recorded as well.
void SimulatedAdNetwork::Load(bool i_Rewarded, const std::string& i_AdUnitId)
{
    Record(i_Rewarded ? "LoadRewardedAd" : "LoadInterstitial", i_AdUnitId);
    const std::string key = Key(i_Rewarded, i_AdUnitId);
    // Builds the failure callback for a given code. The kind and the ad unit are captured by value
    // because the callback runs after this call has returned.
    auto loadFailed = [i_Rewarded, i_AdUnitId](int i_Code) {
        return [i_Rewarded, i_AdUnitId, i_Code] {
            (i_Rewarded ? MaxSdkCallbacks::OnRewardedAdLoadFailedEvent : MaxSdkCallbacks::OnInterstitialLoadFailedEvent)
                .Invoke(i_AdUnitId, i_Code);
        };
    };
    auto loaded = [i_Rewarded, i_AdUnitId] {
        (i_Rewarded ? MaxSdkCallbacks::OnRewardedAdLoadedEvent : MaxSdkCallbacks::OnInterstitialLoadedEvent)
            .Invoke(i_AdUnitId);
    };
    if (!m_Initialized)
    {
        // The SDK refuses loads before it is ready; the caller hears it as a failed load.
        Schedule(0.0, nullptr, loadFailed(-1));
        return;
    }
    if (m_Loading[key]) return; // one load at a time per ad unit; the one under way answers
    auto& ready = i_Rewarded ? m_ReadyRewarded : m_ReadyInterstitial;
    // An ad already waiting is reported as loaded again, without a new chance draw or latency. The
    // lookup also adds an empty entry for a new unit, which is why the diagnostics screen can list
    // a unit whose first load is still running.
    if (ready[i_AdUnitId])
    {
        Schedule(0.0, nullptr, loaded);
        return;
    }
    m_Loading[key] = true;
    // The outcome is settled at the call, not when the latency ends, so the sequence of draws
    // follows the sequence of calls. A load made at 2.0 with a latency of 1.0 has its result now
    // but reveals it at 3.0.
    const bool filled = Draw(m_Settings.fillRate);
    Schedule(
        m_Settings.loadLatencySeconds,
        [this, key, filled, i_Rewarded, i_AdUnitId] {
            // Cleared on a no-fill too, so the game can try the unit again.
            m_Loading[key] = false;
            (i_Rewarded ? m_ReadyRewarded : m_ReadyInterstitial)[i_AdUnitId] = filled;
        },
        filled ? Delivery(loaded) : Delivery(loadFailed(m_Settings.noFillErrorCode)));
}

bool SimulatedAdNetwork::IsReady(bool i_Rewarded, const std::string& i_AdUnitId) const
{
    // Uses find because the method is const and must not add units. While a full-screen ad is up,
    // both kinds report not ready, though their stored flags are kept.
    const auto& ready = i_Rewarded ? m_ReadyRewarded : m_ReadyInterstitial;
    const auto it = ready.find(i_AdUnitId);
    return it != ready.end() && it->second && !m_Showing;
}

void SimulatedAdNetwork::Show(bool i_Rewarded, const std::string& i_AdUnitId, const std::string& i_Placement)
{
    Record(i_Rewarded ? "ShowRewardedAd" : "ShowInterstitial", i_AdUnitId, i_Placement);
    const int code = m_Settings.displayErrorCode;
    auto failed = [i_Rewarded, i_AdUnitId, code] {
        (i_Rewarded ? MaxSdkCallbacks::OnRewardedAdFailedToDisplayEvent
                    : MaxSdkCallbacks::OnInterstitialAdFailedToDisplayEvent)
            .Invoke(i_AdUnitId, code);
    };
    auto& ready = i_Rewarded ? m_ReadyRewarded : m_ReadyInterstitial;
    // Covers a unit never loaded, one already used and another ad on screen. In the last case the
    // waiting ad is not spent, because the flag is cleared only further down.
    if (!IsReady(i_Rewarded, i_AdUnitId))
    {
        Schedule(0.0, nullptr, failed);
        return;
    }
    // Cleared before the display draw, so a failed display uses up the ad as well and the unit
    // needs a new load.
    ready[i_AdUnitId] = false; // an ad is shown once
    if (Draw(m_Settings.displayFailureRate))
    {
        Schedule(0.0, nullptr, failed);
        return;
    }
    // The reward is decided when the ad starts. The draw is made for interstitials too, which use
    // up the same number of random values, but DriveShowing and Close act on it only for rewarded
    // ads.
    m_Showing = Showing{i_Rewarded, i_AdUnitId, i_Placement, Now(), Draw(m_Settings.rewardRate), false};
    // Rounded up to whole seconds: a length of 4.2 starts at "Reward in 5".
    BuildOverlay(i_Rewarded ? "REWARDED VIDEO" : "INTERSTITIAL AD",
                 i_Rewarded ? "Reward in " + std::to_string(static_cast<int>(std::ceil(m_Settings.rewardedSeconds)))
                            : "Simulated ad network");
    // Scheduled before the ad can end, so its lower order number puts it ahead of the hidden
    // callback even when the ad length is 0.
    Schedule(0.0, nullptr, [i_Rewarded, i_AdUnitId] {
        (i_Rewarded ? MaxSdkCallbacks::OnRewardedAdDisplayedEvent : MaxSdkCallbacks::OnInterstitialDisplayedEvent)
            .Invoke(i_AdUnitId);
    });
}

// Needs m_Showing to be set, since the ad unit is read from it. The name is copied because the
// showing may be gone by the time the callback runs.
void SimulatedAdNetwork::GrantReward()
{
    const std::string adUnit = m_Showing->adUnit;
    const int times = m_Settings.repeatCallbacks ? 2 : 1;
    for (int i = 0; i < times; ++i)
        Schedule(0.0, nullptr, [adUnit] {
            MaxSdkCallbacks::OnRewardedAdReceivedRewardEvent.Invoke(adUnit, MaxSdk::Reward{"coins", 1});
        });
}

void SimulatedAdNetwork::DriveShowing(double i_Now)
{
    if (!m_Showing) return;
    Showing& s = *m_Showing;
    const double played = i_Now - s.startedAt;
    if (s.rewarded)
    {
        // rewardDelivered really marks the end of the count-down: it is set once even when the
        // draw denied the reward or the reward is put off until after the hidden callback.
        if (!s.rewardDelivered && played + 1e-9 >= m_Settings.rewardedSeconds)
        {
            s.rewardDelivered = true;
            if (s.grantsReward && !m_Settings.rewardAfterHidden) GrantReward();
        }
        if (engine::Text* body = m_OverlayBody.Get())
        {
            // With 5 seconds to play and 3.2 played, 1.8 rounds up to 2. The subtracted tolerance
            // stops a remainder such as 2.0000000001 from showing as 3.
            const int left = static_cast<int>(std::ceil(m_Settings.rewardedSeconds - played - 1e-9));
            body->SetText(!s.rewardDelivered ? "Reward in " + std::to_string(std::max(left, 0))
                          : s.grantsReward   ? "Reward granted: 1 coin"
                                             : "No reward this time");
        }
    }
    const float length = s.rewarded ? m_Settings.rewardedSeconds : m_Settings.interstitialSeconds;
    // Comes last for two reasons: a reward granted above is queued ahead of the hidden callback,
    // and Close empties m_Showing, after which s must not be used.
    if (m_Settings.closeAutomatically && played + 1e-9 >= length) Close();
}

void SimulatedAdNetwork::PressClose()
{
    // A running ad goes through Close so that its hidden callback is sent. The diagnostics screen
    // has no showing and no callback, so removing its object is enough.
    if (m_Showing)
    {
        Close();
        return;
    }
    // The diagnostics screen has the same close control.
    if (engine::GameObject* overlay = m_Overlay.Get()) engine::CurrentScene().Destroy(*overlay);
    m_Overlay = nullptr;
}

void SimulatedAdNetwork::Close()
{
    if (!m_Showing) return;
    // A copy, because the showing is emptied on the next line while its fields are still needed.
    const Showing s = *m_Showing;
    m_Showing.reset();
    if (engine::GameObject* overlay = m_Overlay.Get()) engine::CurrentScene().Destroy(*overlay);
    m_Overlay = nullptr;
    m_OverlayBody = nullptr;
    const int times = m_Settings.repeatCallbacks ? 2 : 1;
    const std::string adUnit = s.adUnit;
    for (int i = 0; i < times; ++i)
        Schedule(0.0, nullptr, [adUnit, rewarded = s.rewarded] {
            (rewarded ? MaxSdkCallbacks::OnRewardedAdHiddenEvent : MaxSdkCallbacks::OnInterstitialHiddenEvent)
                .Invoke(adUnit);
        });
    // A video closed before its count-down ended has rewardDelivered false and grants nothing. The
    // reward is queued after the hidden callbacks above, so its higher order number delivers it
    // after them.
    if (s.rewarded && s.rewardDelivered && s.grantsReward && m_Settings.rewardAfterHidden)
    {
        m_Showing = s; // GrantReward reads the ad unit
        GrantReward();
        // The showing was put back only for that one call; left set, it would keep IsReady false
        // for every ad.
        m_Showing.reset();
    }
}

void SimulatedAdNetwork::ShowMediationDebugger()
{
    Record("ShowMediationDebugger");
    // A running ad keeps the screen, since BuildOverlay would destroy its overlay.
    if (m_Showing) return;
    std::string body = std::string("SDK ") + (m_Initialized ? "initialised" : "not initialised") +
                       "\nconsent " + (m_HasUserConsent ? "given" : "not given");
    for (const auto& [unit, ready] : m_ReadyInterstitial) body += "\ninterstitial " + unit + (ready ? " ready" : " empty");
    for (const auto& [unit, ready] : m_ReadyRewarded) body += "\nrewarded " + unit + (ready ? " ready" : " empty");
    // m_Showing stays empty here, so the diagnostics screen does not count as a full-screen ad and
    // does not block IsReady.
    BuildOverlay("MEDIATION DEBUGGER", body);
}

void SimulatedAdNetwork::CreateBanner(const std::string& i_AdUnitId, MaxSdk::BannerPosition)
{
    Record("CreateBanner", i_AdUnitId);
    Banner& banner = m_Banners[i_AdUnitId];
    // Creating a unit again starts from scratch, so colour, placement and visibility have to be
    // set after this call.
    banner = Banner{};
    banner.created = true;
    // The draw is skipped before initialisation, so such a call uses up no random value and always
    // fails, with code -1 and no latency.
    const bool filled = m_Initialized && Draw(m_Settings.fillRate);
    const int code = m_Initialized ? m_Settings.noFillErrorCode : -1;
    // A filled banner has no callback; its empty delivery is skipped by Pump and only the strip
    // shows the result.
    Schedule(
        m_Initialized ? m_Settings.loadLatencySeconds : 0.0,
        [this, i_AdUnitId, filled] {
            // Looked up again because the banner may have been destroyed while it was loading.
            const auto it = m_Banners.find(i_AdUnitId);
            if (it == m_Banners.end()) return;
            it->second.loaded = filled;
            RefreshBannerStrip();
        },
        filled ? Delivery() : Delivery([i_AdUnitId, code] {
            MaxSdkCallbacks::OnBannerAdLoadFailedEvent.Invoke(i_AdUnitId, code);
        }));
}

void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string& i_AdUnitId, const engine::Color& i_Color)
{
    Record("SetBannerBackgroundColor", i_AdUnitId);
    // An unknown unit gets a record here, but with created false, so it is not drawn until
    // CreateBanner has been called for it.
    m_Banners[i_AdUnitId].background = i_Color;
}

void SimulatedAdNetwork::SetBannerPlacement(const std::string& i_AdUnitId, const std::string& i_Placement)
{
    Record("SetBannerPlacement", i_AdUnitId, i_Placement);
    m_Banners[i_AdUnitId].placement = i_Placement;
}

void SimulatedAdNetwork::ShowBanner(const std::string& i_AdUnitId)
{
    Record("ShowBanner", i_AdUnitId);
    const auto it = m_Banners.find(i_AdUnitId);
    if (it == m_Banners.end()) return;
    // May come before the load has finished. The wish is stored, and the strip appears when the
    // load fills and refreshes it.
    it->second.shown = true;
    RefreshBannerStrip();
}

void SimulatedAdNetwork::HideBanner(const std::string& i_AdUnitId)
{
    Record("HideBanner", i_AdUnitId);
    const auto it = m_Banners.find(i_AdUnitId);
    if (it == m_Banners.end()) return;
    it->second.shown = false;
    RefreshBannerStrip();
}

void SimulatedAdNetwork::DestroyBanner(const std::string& i_AdUnitId)
{
    Record("DestroyBanner", i_AdUnitId);
    // Erasing an unknown unit does nothing.
    m_Banners.erase(i_AdUnitId);
    RefreshBannerStrip();
}

bool SimulatedAdNetwork::IsBannerShown(const std::string& i_AdUnitId) const
{
    const auto it = m_Banners.find(i_AdUnitId);
    return it != m_Banners.end() && it->second.created && it->second.loaded && it->second.shown;
}

engine::GameObject* SimulatedAdNetwork::Overlay() const { return m_Overlay.Get(); }

// =================================================================================================
// [Network: drawing]
// =================================================================================================

namespace
{
// Higher than the banner's order, so a full-screen ad covers the banner strip.
constexpr int k_AdSortingOrder = 32000;
constexpr int k_BannerSortingOrder = 31000;

engine::RectTransform& Element(engine::GameObject& i_Parent, const std::string& i_Name, glm::vec2 i_AnchorMin,
                               glm::vec2 i_AnchorMax, glm::vec2 i_Position, glm::vec2 i_Size)
{
    engine::GameObject& o = engine::CurrentScene().CreateObject(i_Name, &i_Parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors(i_AnchorMin, i_AnchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(i_Size);
    rect.SetAnchoredPosition(i_Position);
    return rect;
}

engine::Text& Label(engine::GameObject& i_Parent, const std::string& i_Name, const std::string& i_Text, float i_Size,
                    glm::vec2 i_AnchorMin, glm::vec2 i_AnchorMax, glm::vec2 i_Position, glm::vec2 i_Box)
{
    auto& text = Element(i_Parent, i_Name, i_AnchorMin, i_AnchorMax, i_Position, i_Box)
                     .GetGameObject()
                     .AddComponent<engine::Text>();
    text.SetText(i_Text);
    text.SetFontSize(i_Size);
    text.SetAlignment(engine::eTextAnchor::MiddleCenter);
    text.SetColor(engine::colors::White);
    // Text takes no pointer hits, so a press on the word CLOSE reaches the button beneath it.
    text.SetRaycastTarget(false);
    return text;
}
} // namespace

engine::GameObject& SimulatedAdNetwork::BuildCanvas(const std::string& i_Name, int i_SortingOrder)
{
    engine::GameObject& root = engine::CurrentScene().CreateObject(i_Name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(i_SortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetScaleMode(engine::CanvasScaler::eScaleMode::ScaleWithScreenSize);
    // Positions and sizes in the drawing code are in units of this portrait layout, and the scaler
    // fits them to the real screen, weighing width and height equally.
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
    scaler.SetMatchWidthOrHeight(0.5f);
    return root;
}

void SimulatedAdNetwork::BuildOverlay(const std::string& i_Title, const std::string& i_Body)
{
    // Without an engine nothing is drawn, yet the ad still runs: its timing and callbacks depend
    // on m_Showing, not on the overlay.
    if (!engine::Engine::HasCurrent()) return;
    // One overlay exists at a time; an ad that starts while the diagnostics screen is open
    // replaces it.
    if (engine::GameObject* old = m_Overlay.Get()) engine::CurrentScene().DestroyImmediate(*old);
    engine::GameObject& root = BuildCanvas("MaxSdk Ad", k_AdSortingOrder);
    auto& panel = Element(root, "Ad Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetGameObject().AddComponent<engine::Image>();
    panel.SetColor({0.09f, 0.11f, 0.2f, 1.0f});
    auto& frame = Element(root, "Ad Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 900})
                      .GetGameObject()
                      .AddComponent<engine::Image>();
    frame.SetColor({0.95f, 0.62f, 0.15f, 1.0f});
    frame.SetRaycastTarget(false);
    Label(root, "Ad Title", i_Title, 96, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 250}, {860, 160});
    // Kept so that DriveShowing can rewrite the count-down each frame.
    m_OverlayBody = &Label(root, "Ad Body", i_Body, 64, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {860, 420});
    Label(root, "Ad Notice", "Simulated ad network", 44, {0.5f, 0}, {0.5f, 0}, {0, 160}, {900, 80});
    // The position is the button's centre measured from the top right corner: 150 in with a width
    // of 240 leaves 30 units to the right edge, and 130 down with a height of 130 leaves 65 above.
    auto& close = Element(root, "Ad Close Button", {1, 1}, {1, 1}, {-150, -130}, {240, 130});
    auto& closeImage = close.GetGameObject().AddComponent<engine::Image>();
    closeImage.SetColor({0.85f, 0.2f, 0.25f, 1.0f});
    auto& button = close.GetGameObject().AddComponent<engine::Button>();
    button.OnClick().Add(this, [this] { PressClose(); });
    Label(close.GetGameObject(), "Label", "CLOSE", 56, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    m_Overlay = &root;
}

void SimulatedAdNetwork::RefreshBannerStrip()
{
    if (!engine::Engine::HasCurrent()) return;
    const Banner* shown = nullptr;
    // When several banners qualify, the last in ad unit order supplies the strip: of "a" and "b",
    // it is "b".
    for (const auto& [unit, banner] : m_Banners)
        if (banner.created && banner.loaded && banner.shown) shown = &banner;
    if (!shown)
    {
        if (engine::GameObject* strip = m_BannerStrip.Get()) engine::CurrentScene().Destroy(*strip);
        m_BannerStrip = nullptr;
        return;
    }
    // An existing strip is left as it is; background and placement are read only when one is
    // built.
    if (m_BannerStrip) return;
    engine::GameObject& root = BuildCanvas("MaxSdk Banner", k_BannerSortingOrder);
    // Stretched across the bottom edge, with its centre 75 up and a height of 150, so it covers 0
    // to 150.
    auto& strip = Element(root, "Banner", {0, 0}, {1, 0}, {0, 75}, {0, 150}).GetGameObject().AddComponent<engine::Image>();
    strip.SetColor(shown->background);
    auto& text = Label(root, "Banner Label", "BANNER AD  " + shown->placement, 48, {0, 0}, {1, 0}, {0, 75}, {0, 150});
    text.SetColor({0.15f, 0.15f, 0.2f, 1.0f});
    m_BannerStrip = &root;
}

void SimulatedAdNetwork::EnsureDriver()
{
    // At most one driver exists at a time, so Pump does not run twice in a frame.
    if (m_Driver || !engine::Engine::HasCurrent()) return;
    engine::GameObject& driver = engine::CurrentScene().CreateObject("MaxSdk");
    driver.AddComponent<SimulatedAdNetworkDriver>();
    m_Driver = &driver;
}

// The previous hand-over is delivered before the dispatcher drains this frame, and the next one is made
// after it drained: whatever the worker's speed, a callback always reaches the game in the frame after
// the one it fell due in.
void SimulatedAdNetworkDriver::Update() { SimulatedAdNetwork::Instance().WaitForDeliveries(); }

// Passes the same clock Now() reads, so a zero-delay callback scheduled earlier in this frame is
// already due in this step.
void SimulatedAdNetworkDriver::LateUpdate() { SimulatedAdNetwork::Instance().Pump(engine::Time().UnscaledTime()); }

void SimulatedAdNetworkDriver::OnDestroy()
{
    // The scene is going: deliveries under way finish before anything they might post to is gone.
    SimulatedAdNetwork::Instance().WaitForDeliveries();
}

} // namespace TavrinSDKSlim::StandIns
