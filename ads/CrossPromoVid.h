#pragma once
// The cross-promotion window: a slide-in panel that plays the clip of a randomly chosen promoted game
// with a random tag line, and opens that game's store page when tapped.
//
// From the second launch (or the first, with ShowOnFirstLaunch) the window shows at every level load
// until the player closes it; after a close it comes back once ShowGameOverCountdown final failures or
// ShowGameWonCountdown completions have been counted. It hides when a level starts. Each showing picks
// a new game and tag line (uniform, seeded) and slides in horizontally from the mirrored position over
// 0.25 s of real time. The store page is "market://details?id=" + the game's AndroidAppID, opened
// through engine::OpenUrl and logged as "OpenCrossPromoUrlStore"; an empty identifier opens nothing.

#include "ads/AdConfiguration.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

namespace engine
{
class Button;
class RectTransform;
class Text;
}

namespace TavrinSDKSlim
{

class VideoPlayer;

class CrossPromoVid : public engine::Component
{
  public:
    engine::Ref<engine::Button> m_PlayBtn;
    engine::Ref<engine::Button> m_CloseBtn;
    /// The sliding window.
    engine::Ref<engine::RectTransform> m_Parent;
    engine::Ref<engine::Text> m_Promotext;
    /// Plays the clip; the button on its object opens the store page too.
    engine::Ref<VideoPlayer> m_VideoPlayer;
    std::vector<std::string> m_PromoTexts;
    std::vector<AdConfiguration> m_AdConfigs;
    /// The game shown now (a copy of one of m_AdConfigs).
    AdConfiguration m_CurrentAd;
    int m_GameOverCounter = 0;
    int m_GameWonCounter = 0;
    /// The player has closed the window since it was last shown.
    bool m_StartCounters = false;
    int ShowGameOverCountdown = 3;
    int ShowGameWonCountdown = 3;
    bool ShowOnFirstLaunch = false;

    void Awake() override;
    void Start() override;
    /// Picks the game and tag line and binds the play buttons.
    void OnEnable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    /// Resets the counters, activates the window and slides it in.
    void Show();
    void Hide();
    /// The close button.
    void closeWindow();
    /// The play button and the video: opens the current game's store page.
    void onPlay();

    void OnLevelLoaded();

  private:
    void BindPlay();
    engine::Tween m_Slide;
};

} // namespace TavrinSDKSlim
