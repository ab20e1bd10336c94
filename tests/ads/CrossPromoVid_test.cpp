// The cross-promotion window: when it comes back (launch, closes, failure and completion counts) and
// what tapping it opens.

#include "ads/CrossPromoVid.h"
#include "core/GameEvents.h"
#include "core/StorageManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/UrlService.h"
#include "engine/ui/Button.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{

using namespace TavrinSDKSlim;
using GameManagerV1::GameEvents;

/// A window with its close and play buttons, on the `i_Launch`-th launch.
struct Window
{
    explicit Window(int i_Launch)
    {
        StorageManager::Instance().SetGameLaunchCount(i_Launch);
        engine::GameObject& root = t.Scene().CreateObject("Window");
        root.SetActive(false); // wired before it comes to life, as a scene's references are
        close = &t.Scene().CreateObject("Close", &root).AddComponent<engine::Button>();
        play = &t.Scene().CreateObject("Play", &root).AddComponent<engine::Button>();
        promo = &root.AddComponent<CrossPromoVid>();
        promo->m_CloseBtn = close;
        promo->m_PlayBtn = play;
        promo->m_AdConfigs = {{false, "", true, "com.studio.blocks", ""}};
        root.SetActive(true);
        t.Tick(); // Start: shown or hidden by the launch
    }
    bool Shown() const { return promo->GetGameObject().ActiveSelf(); }
    void Raise(GameManagerV1::LevelEvent& i_Event, int i_Times = 1)
    {
        for (int i = 0; i < i_Times; ++i) i_Event.Raise();
    }
    test::TestEngine t;
    engine::Button* close = nullptr;
    engine::Button* play = nullptr;
    CrossPromoVid* promo = nullptr;
};

TEST(CrossPromo, OnTheFirstLaunchItWaitsForThreeFailuresOrCompletions)
{
    Window w(1);
    EXPECT_FALSE(w.Shown());
    w.Raise(GameEvents::OnLevelLoaded);
    EXPECT_FALSE(w.Shown());
    w.Raise(GameEvents::OnLevelCompleted, 2);
    w.Raise(GameEvents::OnLevelFailedNoContinue, 2);
    w.Raise(GameEvents::OnLevelLoaded);
    EXPECT_FALSE(w.Shown());
    w.Raise(GameEvents::OnLevelCompleted);
    w.Raise(GameEvents::OnLevelLoaded);
    EXPECT_TRUE(w.Shown());
}

TEST(CrossPromo, AfterACloseItComesBackOnlyAfterThreeOfAKind)
{
    Window w(2);
    EXPECT_TRUE(w.Shown());
    w.Raise(GameEvents::OnLevelStarted);
    EXPECT_FALSE(w.Shown());
    w.Raise(GameEvents::OnLevelLoaded); // from the second launch: every level load until closed
    EXPECT_TRUE(w.Shown());
    w.close->OnClick().Raise();
    EXPECT_FALSE(w.Shown());
    w.Raise(GameEvents::OnLevelCompleted, 2);
    w.Raise(GameEvents::OnLevelFailedNoContinue, 2);
    w.Raise(GameEvents::OnLevelLoaded);
    EXPECT_FALSE(w.Shown());
    w.Raise(GameEvents::OnLevelFailedNoContinue);
    w.Raise(GameEvents::OnLevelLoaded);
    EXPECT_TRUE(w.Shown());
}

TEST(CrossPromo, PlayOpensThePromotedGamesStorePage)
{
    engine::RecordingUrlService urls;
    engine::ScopedService<engine::UrlService> scope(urls);
    Window w(2);
    w.play->OnClick().Raise();
    w.promo->m_CurrentAd.AndroidAppID = "";
    w.promo->onPlay();
    w.promo->m_CurrentAd.AndroidAppID = "com.x;reboot";
    w.promo->onPlay();
    EXPECT_EQ(urls.Opened(), std::vector<std::string>{"market://details?id=com.studio.blocks"});
}

} // namespace
