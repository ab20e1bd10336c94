#pragma once
// The simulated ad network behind MaxSdk: what the SDK's calls do in this build.
//
// It behaves like a mediation SDK over a network of a chosen quality, set by AdNetworkSettings (from a
// JSON file: `arena --ad-network FILE`, the shipped default being assets/config/AdNetwork.json):
// initialisation takes initDelaySeconds and reports consentDialogState; a load answers after
// loadLatencySeconds, filled with probability fillRate (else the no-fill error); a show fails to
// display with probability displayFailureRate; a rewarded video grants its reward with probability
// rewardRate, once it has played rewardedSeconds; an interstitial plays interstitialSeconds.
//
// Time and chance. The network keeps time on the game's unscaled clock (a full-screen ad pauses the
// game) and draws its chances from its own random source, seeded with the run's seed, on the game
// thread at the moment of the call: a seeded run repeats.
//
// Threads. Calls are made on the game thread. Callbacks are delivered on the network's worker thread:
// late in each frame (after the main-thread dispatcher has drained) the network hands the worker the
// callbacks that fell due; early in the next frame (before the dispatcher drains) it waits until the
// worker has delivered them. The worker delivers while the game thread runs the end of the frame, so
// handlers really run concurrently with the game, and a handler that posts to the main-thread
// dispatcher always sees its work run in the next frame, whatever the worker's speed: runs repeat.
// A build without threads (the browser page) has no worker: the callbacks that fell due are posted to
// the main-thread dispatcher instead and delivered on the game thread at its next drain, where work a
// handler posts runs in the same drain, so they reach the game in the same frame as from the worker.
// There, WaitForDeliveries has nothing to wait for, and Reset leaves callbacks already posted to the
// dispatcher to it.
//
// Showing. A full-screen ad is drawn as an overlay canvas above everything: a labelled panel with a
// close control ("Ad Close Button"); a rewarded video also shows its count-down and then its reward.
// With closeAutomatically the ad closes by itself once it has played (headless runs, autoplay);
// otherwise a person closes it with the close control (closing a rewarded video before its
// count-down ends forfeits the reward). A banner is drawn as a strip at the bottom of the screen.
//
// Faults for tests: repeatCallbacks delivers the reward and the hidden callbacks twice each;
// rewardAfterHidden delivers the reward after the hidden callback.

#include "ads/maxsdk/MaxSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine
{
class GameObject;
class Text;
}

// Emscripten without its pthreads support cannot start a thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ARENA_AD_NETWORK_WORKER 0
#else
#define ARENA_AD_NETWORK_WORKER 1
#endif

namespace TavrinSDKSlim::StandIns
{

/// How the simulated network behaves. Rates are probabilities in [0, 1], times seconds (>= 0).
struct AdNetworkSettings
{
    float initDelaySeconds = 1.0f;
    MaxSdk::ConsentDialogState consentDialogState = MaxSdk::ConsentDialogState::DoesNotApply;
    float loadLatencySeconds = 1.0f;
    float fillRate = 1.0f;
    float displayFailureRate = 0.0f;
    float rewardRate = 1.0f;
    float interstitialSeconds = 3.0f;
    float rewardedSeconds = 5.0f;
    /// The error code of a load that found no ad.
    int noFillErrorCode = 204;
    /// The error code of a show that could not display.
    int displayErrorCode = -23;
    /// Close a full-screen ad by itself once it has played (else the close control closes it).
    bool closeAutomatically = true;
    bool repeatCallbacks = false;
    bool rewardAfterHidden = false;
};

/// The settings in `i_File`, every field optional; or nothing with `o_Error` naming the file and the
/// field ("<file>: fillRate: expected a number from 0 to 1").
std::optional<AdNetworkSettings> LoadAdNetworkSettings(const std::filesystem::path& i_File, std::string& o_Error);

/// One call the game made to the SDK, for tests: its name, ad unit and placement.
struct SdkCall
{
    std::string name;
    std::string adUnit;
    std::string placement;
};

class SimulatedAdNetwork
{
  public:
    /// The process-wide network, like the SDK it stands in for.
    static SimulatedAdNetwork& Instance();

    /// Replaces the settings (takes effect from the next call).
    void Configure(const AdNetworkSettings& i_Settings) { m_Settings = i_Settings; }
    const AdNetworkSettings& Settings() const { return m_Settings; }
    /// Seeds the chance draws (the program passes the run's seed).
    void Seed(std::uint64_t i_Seed) { m_Random.Seed(i_Seed); }

    /// Waits for the worker, drops every pending callback, the overlays' handles, the recorded calls
    /// and the SDK state, and restores the default settings; the handlers stay (tests clear them with
    /// MaxSdkCallbacks::ClearAll).
    void Reset();

    /// The frame step (the network's driver calls it late in every frame, game thread): waits for any
    /// delivery under way, closes ads that have played, hands the callbacks due by `i_UnscaledNow` to
    /// the worker.
    void Pump(double i_UnscaledNow);
    /// Waits until the worker has delivered everything handed to it (tests, shutdown).
    void WaitForDeliveries();

    // -- what the game sees (game thread) ---------------------------------------------------------------
    const std::vector<SdkCall>& Calls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }
    bool IsInitialized() const { return m_Initialized; }
    bool HasUserConsent() const { return m_HasUserConsent; }
    const std::string& SdkKey() const { return m_SdkKey; }
    /// True while a full-screen ad is up.
    bool IsShowingFullScreenAd() const { return m_Showing.has_value(); }
    /// The full-screen overlay's object while one is up.
    engine::GameObject* Overlay() const;
    bool IsBannerShown(const std::string& i_AdUnitId) const;
    /// A person presses the close control of the full-screen ad (does nothing when none is up).
    void PressClose();

    // -- the SDK calls (MaxSdk forwards here) -----------------------------------------------------------
    void SetSdkKey(const std::string& i_Key);
    void InitializeSdk();
    void SetHasUserConsent(bool i_Value);
    void ShowMediationDebugger();
    void Load(bool i_Rewarded, const std::string& i_AdUnitId);
    bool IsReady(bool i_Rewarded, const std::string& i_AdUnitId) const;
    void Show(bool i_Rewarded, const std::string& i_AdUnitId, const std::string& i_Placement);
    void CreateBanner(const std::string& i_AdUnitId, MaxSdk::BannerPosition i_Position);
    void SetBannerBackgroundColor(const std::string& i_AdUnitId, const engine::Color& i_Color);
    void SetBannerPlacement(const std::string& i_AdUnitId, const std::string& i_Placement);
    void ShowBanner(const std::string& i_AdUnitId);
    void HideBanner(const std::string& i_AdUnitId);
    void DestroyBanner(const std::string& i_AdUnitId);

    ~SimulatedAdNetwork();

  private:
    SimulatedAdNetwork();
    using Delivery = std::function<void()>;

    struct Due
    {
        double at = 0.0;
        std::uint64_t order = 0;
        /// Runs on the game thread when due (state changes), then `deliver` runs on the worker.
        std::function<void()> onDue;
        Delivery deliver;
    };
    struct Showing
    {
        bool rewarded = false;
        std::string adUnit;
        std::string placement;
        double startedAt = 0.0;
        bool grantsReward = false;
        bool rewardDelivered = false;
    };
    struct Banner
    {
        bool created = false;
        bool loaded = false;
        bool shown = false;
        std::string placement;
        engine::Color background{1.0f};
    };

    void Record(std::string i_Name, std::string i_AdUnit = {}, std::string i_Placement = {});
    void Schedule(double i_Delay, std::function<void()> i_OnDue, Delivery i_Deliver);
    double Now() const;
    bool Draw(float i_Probability);
    void GrantReward();
    void Close();
    void DriveShowing(double i_Now);
    void EnsureDriver();
    void BuildOverlay(const std::string& i_Title, const std::string& i_Body);
    void RefreshBannerStrip();
    engine::GameObject& BuildCanvas(const std::string& i_Name, int i_SortingOrder);
    void WorkerLoop();

    AdNetworkSettings m_Settings;
    engine::Random m_Random{1};
    std::vector<SdkCall> m_Calls;
    std::string m_SdkKey;
    bool m_Initializing = false;
    bool m_Initialized = false;
    bool m_HasUserConsent = false;
    std::map<std::string, bool> m_ReadyInterstitial;
    std::map<std::string, bool> m_ReadyRewarded;
    std::map<std::string, bool> m_Loading;
    std::map<std::string, Banner> m_Banners;
    std::optional<Showing> m_Showing;
    std::vector<Due> m_Due;
    std::uint64_t m_NextOrder = 0;
    double m_LastNow = 0.0;
    engine::Ref<engine::GameObject> m_Overlay;
    engine::Ref<engine::Text> m_OverlayBody;
    engine::Ref<engine::GameObject> m_BannerStrip;
    engine::Ref<engine::GameObject> m_Driver;

    // The hand-over to the worker thread (idle without one).
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<Delivery> m_Handed;
    bool m_Busy = false;
    bool m_Stop = false;
    std::thread m_Worker;
};

/// The network's frame step in the scene: created by InitializeSdk on an object of its own. Its update
/// runs before the game's managers (it waits for the worker), its late update hands the worker the
/// next callbacks.
class SimulatedAdNetworkDriver : public engine::Component
{
    ENGINE_EXECUTION_ORDER(-1000)

  public:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

} // namespace TavrinSDKSlim::StandIns
