#pragma once
// Small components around the ads manager for development and layout:
//
// - AdsScreensDummy: full-screen dummy ad screens. While dummy-ads mode is on (or forced here), an
//   interstitial or rewarded-video request opens a local screen whose buttons finish the ad through the
//   adapter's simulate operations (and hide the screen), so the whole ad flow runs without a network.
// - BannerHelpManager: whether a banner is shown and how tall it is, in a canvas's units.
// - AdsBannerBgPanel: a background panel under the bottom banner, sized from the banner's height.
// - AdsDebugButtons: a hidden panel of buttons that exercise every ad call. Six taps on its secret
//   area, each less than AllowedLastClickDeltaTime seconds (real time) after the one before, open it
//   when the remote "IsTestSuiteEnabled" allows it.
//
// Banner height: scale = dpi / 160; 90 density-independent units when the screen is taller than
// scale x 720 pixels, else 50 when taller than scale x 400, else 32; in pixels, scale x that, rounded.

#include "core/SceneRefs.h"
#include "core/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include <string>

namespace engine
{
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace TavrinSDKSlim
{

/// The bottom banner's height in pixels on a screen of `i_ScreenHeight` pixels at `i_Dpi`.
int BannerHeightPixels(float i_Dpi, int i_ScreenHeight);

class AdsScreensDummy : public engine::Component, public ISceneRefs
{
  public:
    engine::Ref<engine::GameObject> InterstitialScreen;
    engine::Ref<engine::GameObject> RewardVideoScreen;
    engine::Ref<engine::Button> InterstitialScreenCloseButton;
    engine::Ref<engine::Button> RewardVideoScreenCloseButton;
    engine::Ref<engine::Button> RewardVideoScreenFailButton;
    /// Force the dummy screens on.
    bool m_IsAdsScreensDummyEnabledEditor = false;

    /// The dummy screens answer requests: forced, or dummy-ads mode on.
    bool IsActive() const;
    bool IsRegistered() const { return m_Registered; }

    /// Children "Dummy Interstitial Screen", "Dummy RewardVideo Screen", and the buttons
    /// "Dummy Interstitial Close Button", "Dummy RV Close Button", "Dummy RV Fail Button".
    void SetRefs() override;
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void Register();
    void Unregister();
    void OnDummySwitchChanged(bool i_IsDummyAds);

    bool m_OriginalUseDummyAdsOnDevice = false;
    bool m_Registered = false;
};

class BannerHelpManager : public Singleton<BannerHelpManager>
{
  public:
    bool IsHaveBanner() const { return m_IsHaveBanner; }
    /// The banner's height in `i_Canvas`'s units; 0 while no banner is shown.
    float GetBannerSize(const engine::Canvas& i_Canvas) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool m_IsHaveBanner = false;
};

class AdsBannerBgPanel : public engine::Component
{
  public:
    /// Raised with the panel when it is shown, hidden or resized.
    static inline engine::Event<AdsBannerBgPanel&> StateUpdatedListeners;

    engine::Ref<engine::Image> BannerBgPanelImage;

    void OnBannerShown(const std::string& i_PlacementId);
    void OnBannerHidden(const std::string& i_PlacementId);
    /// The panel's height in main-canvas units (0 when a part is missing or the panel is hidden).
    float GetHeight();
    float MainHeight() { return GetHeight(); }
    float GetHeight(const engine::Canvas* i_MainCanvas);
    bool IsBannerShown() const { return m_IsBannerShown; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Canvas* MainCanvas();

    engine::Ref<engine::RectTransform> m_UIRect;
    engine::Ref<engine::Canvas> m_AdsCanvas;
    engine::Ref<engine::Canvas> m_MainCanvasCache;
    int m_OldWidth = 0;
    int m_Oldheight = 0;
    bool m_IsBannerShown = false;
    glm::vec2 m_SizeDeltaDummy{0.0f};
};

class AdsDebugButtons : public engine::Component, public ISceneRefs
{
  public:
    int ClickCounterDefault = 6;
    /// Seconds of real time within which a tap continues the sequence.
    float AllowedLastClickDeltaTime = 2.0f;
    int ClickCounter = -1;
    /// The label showing the dummy-ads switch, or none; its authored text is the format ("{0}" is
    /// replaced by True or False).
    engine::Ref<engine::Text> ForceDummyAds;
    /// The panel the taps open (child "Panel").
    engine::Ref<engine::GameObject> Panel;

    void TryOpenTestSuiteClicked();
    void Close();
    bool IsOpen() const;
    void ShowMediationDebugPanel();
    void ToggleForceDummyAds(engine::Text* i_Text);
    void TestShowBanner();
    void TestFailBanner();
    void TestHideBanner();
    void TestDestroyBanner();
    void TestLoadInterstitial();
    void TestShowInterstitial();
    void TestFailInterstitial();
    void TestShowRewardVideo();
    void TestFailShowRewardVideo();

    /// "Panel", the label "Force Dummy Ads Label", and the buttons by name (see the source).
    void SetRefs() override;
    void Awake() override;
    /// The secret corner takes taps only while the sequence may open the panel, so in a normal game
    /// the settings button beneath it is not covered.
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void Open();
    void ShowDummyValue(engine::Text* i_Text);
    bool MayOpen() const;

    engine::Ref<engine::Graphic> m_SecretArea;
    double m_TimeFromLastClick = -1.0;
    std::string m_ForceDummyAdsFormat;
};

} // namespace TavrinSDKSlim
