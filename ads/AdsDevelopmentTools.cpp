// Sections: [Banner height] [AdsScreensDummy] [BannerHelpManager] [AdsBannerBgPanel] [AdsDebugButtons]

#include "ads/AdsDevelopmentTools.h"

#include "ads/AdsManager.h"
#include "ads/IMediationNetwork.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "core/ExtensionMethods.h"
#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>
#include <vector>

namespace TavrinSDKSlim
{

// =================================================================================================
// [Banner height]
// =================================================================================================

int BannerHeightPixels(float i_Dpi, int i_ScreenHeight)
{
    // Worked example: at 320 dpi the scale is 2, so a 1920-pixel screen is taller than 1440 and
    // gets 2 x 90 = 180 pixels. At 480 dpi the scale is 3; 1920 is below 2160 but above 1200,
    // which gives 3 x 50 = 150.
    const float scale = i_Dpi / 160.0f;
    const float height = static_cast<float>(i_ScreenHeight);
    // Both comparisons are strict, so a screen exactly at a threshold falls into the smaller size.
    // A dpi of 0 picks 90 for a screen of positive height, but the result is still 0 because the
    // scale multiplies it.
    const float dp = height > scale * 720.0f ? 90.0f : height > scale * 400.0f ? 50.0f : 32.0f;
    return static_cast<int>(std::lround(scale * dp));
}

namespace
{
// Looked up afresh on each use, so no pointer outlives the manager. The result is null without a
// manager or without a usable network component, and callers test it before asking for a format's
// adapter.
IMediationNetwork* Network() { return AdsManager::IsInstanceNull() ? nullptr : AdsManager::Instance().MediationNetwork(); }

// The owner pointer is the key under which Unbind later finds the listener, so both calls must
// pass the same one. A missing button is skipped, which lets a template leave buttons out.
void Bind(const engine::Ref<engine::Button>& i_Button, const void* i_Owner, std::function<void()> i_Action)
{
    if (engine::Button* button = i_Button.Get()) button->OnClick().Add(i_Owner, std::move(i_Action));
}

void Unbind(const engine::Ref<engine::Button>& i_Button, const void* i_Owner)
{
    if (engine::Button* button = i_Button.Get()) button->OnClick().Remove(i_Owner);
}

void SetActive(const engine::Ref<engine::GameObject>& i_Object, bool i_Active)
{
    if (engine::GameObject* object = i_Object.Get()) object->SetActive(i_Active);
}
} // namespace

// =================================================================================================
// [AdsScreensDummy]
// =================================================================================================

bool AdsScreensDummy::IsActive() const { return m_IsAdsScreensDummyEnabledEditor || AdsManagerBase::IsDummyAdsMode(); }

// Fills in empty references and leaves those already set, so a template may point to objects with
// other names.
void AdsScreensDummy::SetRefs()
{
    engine::GameObject& self = GetGameObject();
    if (!InterstitialScreen) InterstitialScreen = ExtensionMethods::FindDeepChild(self, "Dummy Interstitial Screen");
    if (!RewardVideoScreen) RewardVideoScreen = ExtensionMethods::FindDeepChild(self, "Dummy RewardVideo Screen");
    if (!InterstitialScreenCloseButton)
        InterstitialScreenCloseButton = ExtensionMethods::FindDeepChild<engine::Button>(self, "Dummy Interstitial Close Button");
    if (!RewardVideoScreenCloseButton)
        RewardVideoScreenCloseButton = ExtensionMethods::FindDeepChild<engine::Button>(self, "Dummy RV Close Button");
    if (!RewardVideoScreenFailButton)
        RewardVideoScreenFailButton = ExtensionMethods::FindDeepChild<engine::Button>(self, "Dummy RV Fail Button");
}

// The references come first because Register binds to the buttons they name. The switch listener
// is added even when the dummy screens are inactive, since it is what turns them on later.
void AdsScreensDummy::Awake()
{
    SetRefs();
    // Remembered so that OnDestroy can put the setting back after a session in which the debug
    // panel toggled it.
    m_OriginalUseDummyAdsOnDevice = GameConfig::Get().AdsMediation.m_UseDummyAdsOnDevice;
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Add(this, [this](bool v) { OnDummySwitchChanged(v); });
    Register();
}

// The flag keeps a second call from adding another set of listeners. While the component is
// inactive nothing is bound and the flag stays false, so a later call can still succeed.
void AdsScreensDummy::Register()
{
    if (m_Registered || !IsActive()) return;
    m_Registered = true;
    // The placement passed with the event is ignored: one screen per ad format serves all
    // placements.
    InterstitialEventsGlobal.OpenEvent.Add(this, [this](const std::string&) { SetActive(InterstitialScreen, true); });
    RewardVideoEventsGlobal.OpenEvent.Add(this, [this](const std::string&) { SetActive(RewardVideoScreen, true); });
    // The screen is hidden before the adapter is told, so if a callback of the finished ad opens
    // the screen again, it is not hidden right afterwards.
    Bind(InterstitialScreenCloseButton, this, [this] {
        SetActive(InterstitialScreen, false);
        if (IMediationNetwork* network = Network(); network && network->Interstitial())
            network->Interstitial()->SimulateShownSuccessAndClose();
    });
    Bind(RewardVideoScreenCloseButton, this, [this] {
        SetActive(RewardVideoScreen, false);
        if (IMediationNetwork* network = Network(); network && network->RewardVideo())
            network->RewardVideo()->SimulateShownSuccessAndClose();
    });
    Bind(RewardVideoScreenFailButton, this, [this] {
        SetActive(RewardVideoScreen, false);
        if (IMediationNetwork* network = Network(); network && network->RewardVideo())
            network->RewardVideo()->SimulateFailedRewardVideoLoad();
    });
}

// Runs without looking at the flag, because the switch handler and OnDestroy call it whether or
// not anything was registered.
void AdsScreensDummy::Unregister()
{
    m_Registered = false;
    InterstitialEventsGlobal.OpenEvent.Remove(this);
    RewardVideoEventsGlobal.OpenEvent.Remove(this);
    Unbind(InterstitialScreenCloseButton, this);
    Unbind(RewardVideoScreenCloseButton, this);
    Unbind(RewardVideoScreenFailButton, this);
}

// Clearing first makes a repeated "on" harmless: Register finds the flag false and binds one fresh
// set. Register asks IsActive again, so unless the screens are forced, the configuration must
// already hold the new value when this event arrives.
void AdsScreensDummy::OnDummySwitchChanged(bool i_IsDummyAds)
{
    Unregister();
    if (i_IsDummyAds) Register();
}

void AdsScreensDummy::OnDestroy()
{
    // Removed before the setting is restored below, so that a change event raised by the restore
    // cannot register this object again while it is being destroyed.
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Remove(this);
    Unregister();
    // The pointer form is used here because the configuration may already be gone when the scene
    // is torn down.
    if (GameConfig* config = GameConfig::Instance()) config->AdsMediation.SetForceUseDummyAdsOnDevice(m_OriginalUseDummyAdsOnDevice);
}

void AdsScreensDummy::Reflect(engine::Reflector& r)
{
    r.Field("m_IsAdsScreensDummyEnabledEditor", m_IsAdsScreensDummyEnabledEditor);
}

// =================================================================================================
// [BannerHelpManager]
// =================================================================================================

void BannerHelpManager::OnEnable()
{
    // The flag mirrors the last banner event heard while enabled. GetBannerSize relies on it alone
    // and does not ask the network.
    AdsManagerBase::OnBannerShown.Add(this, [this] { m_IsHaveBanner = true; });
    AdsManagerBase::OnBannerHidden.Add(this, [this] { m_IsHaveBanner = false; });
}

void BannerHelpManager::OnDisable()
{
    AdsManagerBase::OnBannerShown.Remove(this);
    AdsManagerBase::OnBannerHidden.Remove(this);
}

// Converts screen pixels to canvas units by dividing by the canvas's vertical scale: a 180-pixel
// banner on a canvas scaled by 0.5 takes 360 units. A scale of zero or less yields 0 instead of a
// division by zero.
float BannerHelpManager::GetBannerSize(const engine::Canvas& i_Canvas) const
{
    if (!m_IsHaveBanner) return 0.0f;
    const float scale = i_Canvas.GetTransform().LocalScale().y;
    const float pixels = static_cast<float>(BannerHeightPixels(engine::Screen::Dpi(), engine::Screen::Height()));
    return scale > 0.0f ? pixels / scale : 0.0f;
}

// =================================================================================================
// [AdsBannerBgPanel]
// =================================================================================================

void AdsBannerBgPanel::Awake()
{
    if (!BannerBgPanelImage) BannerBgPanelImage = GetGameObject().GetComponentInChildren<engine::Image>(true);
    if (engine::Image* image = BannerBgPanelImage.Get())
    {
        // The rectangle that gets resized belongs to the image, not to this component's object.
        // The image's object is switched off until a banner event arrives, while this object stays
        // on to hear it.
        m_UIRect = image->GetComponent<engine::RectTransform>();
        image->GetGameObject().SetActive(false);
    }
    // Walks upwards starting at this object, and the break makes the nearest canvas win. Without
    // it an outer canvas would replace the inner one, and the height would be converted with the
    // wrong scale factor.
    for (engine::GameObject* o = &GetGameObject(); o; o = o->Parent())
        if (engine::Canvas* canvas = o->GetComponent<engine::Canvas>())
        {
            m_AdsCanvas = canvas;
            break;
        }
}

void AdsBannerBgPanel::OnEnable()
{
    // Nothing else tells the panel about the banner: it follows the ads manager's banner events.
    AdsManagerBase::OnBannerShown.Add(this, [this] { OnBannerShown("None"); });
    // The handlers take a placement id that they ignore, and these events carry none, so a fixed
    // text fills the argument.
    AdsManagerBase::OnBannerHidden.Add(this, [this] { OnBannerHidden("None"); });
}

void AdsBannerBgPanel::OnDisable()
{
    AdsManagerBase::OnBannerShown.Remove(this);
    AdsManagerBase::OnBannerHidden.Remove(this);
}

// Serves both the banner event and a screen size change seen by Update, so listeners may hear it
// several times while one banner stays up.
void AdsBannerBgPanel::OnBannerShown(const std::string&)
{
    m_IsBannerShown = true;
    if (engine::Image* image = BannerBgPanelImage.Get()) image->GetGameObject().SetActive(true);
    if (engine::RectTransform* rect = m_UIRect.Get())
    {
        // Example: 150 pixels at a scale factor of 1.5 become 100 units. Without a canvas the
        // factor is 1, and a factor of zero or less leaves the pixel height as it is. The width is
        // kept.
        const float scale = m_AdsCanvas ? m_AdsCanvas->ScaleFactor() : 1.0f;
        const float height = static_cast<float>(BannerHeightPixels(engine::Screen::Dpi(), engine::Screen::Height()));
        m_SizeDeltaDummy = {rect->SizeDelta().x, scale > 0.0f ? height / scale : height};
        rect->SetSizeDelta(m_SizeDeltaDummy);
    }
    // Raised after the object is active and resized, because a listener that calls GetHeight would
    // otherwise get 0 or the previous height.
    StateUpdatedListeners.Raise(*this);
}

void AdsBannerBgPanel::OnBannerHidden(const std::string&)
{
    m_IsBannerShown = false;
    if (engine::Image* image = BannerBgPanelImage.Get()) image->GetGameObject().SetActive(false);
    StateUpdatedListeners.Raise(*this);
}

// The banner's height depends on the screen's, so a rotation or resize has to be answered with a
// new size. The stored size starts at 0 x 0, which makes the first frame count as a change; with
// no banner up, just the new size is noted.
void AdsBannerBgPanel::Update()
{
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    if (width == m_OldWidth && height == m_Oldheight) return;
    m_OldWidth = width;
    m_Oldheight = height;
    if (m_IsBannerShown) OnBannerShown("None");
}

// Takes the first camera-space canvas in the scene, or the first canvas of another kind if there
// is none. The choice is cached, and the search runs again once the cached reference yields null.
// Null comes back when the scene has no canvas.
engine::Canvas* AdsBannerBgPanel::MainCanvas()
{
    if (engine::Canvas* cached = m_MainCanvasCache.Get()) return cached;
    std::vector<engine::Canvas*> canvases;
    engine::CurrentScene().FindObjectsOfType(canvases);
    for (engine::Canvas* canvas : canvases)
        if (canvas->RenderMode() == engine::eRenderMode::ScreenSpaceCamera) return (m_MainCanvasCache = canvas).Get();
    if (!canvases.empty()) m_MainCanvasCache = canvases.front();
    return m_MainCanvasCache.Get();
}

float AdsBannerBgPanel::GetHeight() { return GetHeight(MainCanvas()); }

// Scales the panel's height by the ratio of the two canvases' heights: with a main canvas of 1920
// units, an ads canvas of 1280 and a panel of 100, the result is 1920 / 1280 x 100 = 150. The
// checks before it also keep the divisor above zero.
float AdsBannerBgPanel::GetHeight(const engine::Canvas* i_MainCanvas)
{
    engine::RectTransform* rect = m_UIRect.Get();
    engine::Canvas* ads = m_AdsCanvas.Get();
    if (!i_MainCanvas || !ads || !rect || !rect->GetGameObject().ActiveInHierarchy()) return 0.0f;
    const auto* mainRect = i_MainCanvas->GetComponent<engine::RectTransform>();
    const auto* adsRect = ads->GetComponent<engine::RectTransform>();
    if (!mainRect || !adsRect || adsRect->Size().y <= 0.0f) return 0.0f;
    return mainRect->Size().y / adsRect->Size().y * rect->Size().y;
}

// =================================================================================================
// [AdsDebugButtons]
// =================================================================================================

namespace
{
/// The panel's buttons by object name.
struct DebugButton
{
    const char* name;
    void (AdsDebugButtons::*action)();
};
// Awake looks up each name among the descendants and binds the matching action. A name without a
// button is skipped, so adding a button takes one row here and an object of exactly that name.
constexpr DebugButton k_DebugButtons[] = {
    {"Mediation Debugger Button", &AdsDebugButtons::ShowMediationDebugPanel},
    {"Show Banner Button", &AdsDebugButtons::TestShowBanner},
    {"Fail Banner Button", &AdsDebugButtons::TestFailBanner},
    {"Hide Banner Button", &AdsDebugButtons::TestHideBanner},
    {"Destroy Banner Button", &AdsDebugButtons::TestDestroyBanner},
    {"Load Interstitial Button", &AdsDebugButtons::TestLoadInterstitial},
    {"Show Interstitial Button", &AdsDebugButtons::TestShowInterstitial},
    {"Fail Interstitial Button", &AdsDebugButtons::TestFailInterstitial},
    {"Show Reward Video Button", &AdsDebugButtons::TestShowRewardVideo},
    {"Fail Reward Video Button", &AdsDebugButtons::TestFailShowRewardVideo},
    {"Close Button", &AdsDebugButtons::Close},
};
} // namespace

void AdsDebugButtons::SetRefs()
{
    engine::GameObject& self = GetGameObject();
    if (!Panel) Panel = ExtensionMethods::FindDeepChild(self, "Panel");
    if (!ForceDummyAds) ForceDummyAds = ExtensionMethods::FindDeepChild<engine::Text>(self, "Force Dummy Ads Label");
}

void AdsDebugButtons::Awake()
{
    SetRefs();
    // On a device the panel starts hidden and waits for the tap sequence; in the editor it stays
    // as the template left it.
    if (!AdsManagerBase::IsRunningInEditor()) SetActive(Panel, false);
    // The authored text is saved before ShowDummyValue first overwrites the label. Read later, it
    // would no longer contain the "{0}" mark.
    if (engine::Text* label = ForceDummyAds.Get(); label && m_ForceDummyAdsFormat.empty())
        m_ForceDummyAdsFormat = label->GetText();
    engine::GameObject& self = GetGameObject();
    if (auto* secret = ExtensionMethods::FindDeepChild<engine::Button>(self, "Secret Tap Area"))
        secret->OnClick().Add(this, [this] { TryOpenTestSuiteClicked(); });
    // The same object is needed twice: as a button for its taps and as a graphic whose tap target
    // Update switches on and off.
    m_SecretArea = ExtensionMethods::FindDeepChild<engine::Graphic>(self, "Secret Tap Area");
    // Sets the tap target at once, so the corner does not keep its authored state until the first
    // frame.
    Update();
    if (auto* toggle = ExtensionMethods::FindDeepChild<engine::Button>(self, "Force Dummy Ads Button"))
        toggle->OnClick().Add(this, [this] { ToggleForceDummyAds(ForceDummyAds.Get()); });
    // The member pointer is copied into the listener; the loop variable is a reference that ends
    // with each pass.
    for (const DebugButton& b : k_DebugButtons)
        if (auto* button = ExtensionMethods::FindDeepChild<engine::Button>(self, b.name))
            button->OnClick().Add(this, [this, action = b.action] { (this->*action)(); });
}

void AdsDebugButtons::OnDestroy() {}

bool AdsDebugButtons::IsOpen() const
{
    const engine::GameObject* panel = Panel.Get();
    return panel && panel->ActiveSelf();
}

// Outside the editor the settings manager must exist before its flag is read, so the panel stays
// shut until there are settings to allow it.
bool AdsDebugButtons::MayOpen() const
{
    if (AdsManagerBase::IsRunningInEditor()) return true;
    return !RemoteSettingsManager::IsInstanceNull() &&
           RemoteSettingsManager::Instance().FirebaseRemoteConfig.IsTestSuiteEnabled.Value();
}

void AdsDebugButtons::Update()
{
    if (engine::Graphic* area = m_SecretArea.Get())
        if (const bool allowed = MayOpen(); area->RaycastTarget() != allowed) area->SetRaycastTarget(allowed);
}

// With the default of 6, the first tap sets the counter to 5 and five quick taps bring it to 0,
// which opens the panel on the sixth. A late tap counts as the first of a new sequence. The
// negative start time means that no tap has happened yet.
void AdsDebugButtons::TryOpenTestSuiteClicked()
{
    if (!MayOpen()) return;
    const double now = engine::Time().UnscaledTime();
    if (m_TimeFromLastClick >= 0.0 && now - m_TimeFromLastClick < AllowedLastClickDeltaTime)
    {
        --ClickCounter;
        if (ClickCounter <= 0) Open();
    }
    else
        ClickCounter = ClickCounterDefault - 1;
    // Stored on every counted tap, so the limit applies between neighbouring taps and not to the
    // whole sequence.
    m_TimeFromLastClick = now;
}

// The label is refreshed on opening because the setting may have changed while the panel was
// hidden. Resetting the counter makes the next quick tap the first of a new sequence.
void AdsDebugButtons::Open()
{
    SetActive(Panel, true);
    ClickCounter = ClickCounterDefault;
    ShowDummyValue(ForceDummyAds.Get());
    if (!AnalyticsManager::IsInstanceNull()) AnalyticsManager::Instance().LogShowingAdsDebugButtonsEvent();
}

void AdsDebugButtons::Close()
{
    SetActive(Panel, false);
    ClickCounter = ClickCounterDefault;
}

// Replaces the first "{0}", three characters long, with the value: "Dummy: {0}" becomes "Dummy:
// True". A format without the mark gets the value appended.
void AdsDebugButtons::ShowDummyValue(engine::Text* i_Text)
{
    if (!i_Text) return;
    std::string text = m_ForceDummyAdsFormat.empty() ? "{0}" : m_ForceDummyAdsFormat;
    const std::string value = GameConfig::Get().AdsMediation.UseDummyAdsOnDevice() ? "True" : "False";
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    else text += value;
    i_Text->SetText(text);
}

void AdsDebugButtons::ShowMediationDebugPanel() { AdsManager::Instance().ShowMediationDebugPanel(); }

// The label is rewritten from the configuration after the toggle, so it shows what the setting
// became and not an assumed opposite.
void AdsDebugButtons::ToggleForceDummyAds(engine::Text* i_Text)
{
    GameConfig::Get().AdsMediation.ToggleForceUseDummyAdsOnDevice();
    ShowDummyValue(i_Text);
}

// The show and load buttons go through the ads manager, so the remote switches and start-up checks
// apply to them as in the game.
void AdsDebugButtons::TestShowBanner() { AdsManager::Instance().ShowBanner({}, k_NoPlacement, {}, {}, {}); }
void AdsDebugButtons::TestHideBanner() { AdsManager::Instance().HideBanner(); }
void AdsDebugButtons::TestDestroyBanner() { AdsManager::Instance().DestroyBanner(); }
void AdsDebugButtons::TestLoadInterstitial() { AdsManager::Instance().LoadInterstitial(); }
void AdsDebugButtons::TestShowInterstitial() { AdsManager::Instance().ShowInterstitial({}, k_NoPlacement, {}, {}, {}); }
void AdsDebugButtons::TestShowRewardVideo()
{
    AdsManager::Instance().ShowRewardVideo([](const std::string&) {}, "TestPlacement", {}, {}, {});
}
// The fail buttons speak to the adapter directly, bypassing the manager's gates and its request
// reports. They do nothing if the network or that format is missing.
void AdsDebugButtons::TestFailBanner()
{
    if (IMediationNetwork* network = Network(); network && network->Banner()) network->Banner()->SimulateFailedBannerLoad();
}
void AdsDebugButtons::TestFailInterstitial()
{
    if (IMediationNetwork* network = Network(); network && network->Interstitial())
        network->Interstitial()->SimulateFailedInterstitialLoad();
}
void AdsDebugButtons::TestFailShowRewardVideo()
{
    if (IMediationNetwork* network = Network(); network && network->RewardVideo())
        network->RewardVideo()->SimulateFailedRewardVideoLoad();
}

void AdsDebugButtons::Reflect(engine::Reflector& r)
{
    r.Field("ClickCounterDefault", ClickCounterDefault);
    r.Field("AllowedLastClickDeltaTime", AllowedLastClickDeltaTime);
}

} // namespace TavrinSDKSlim
