// The rate-us popup: when it may ask (levels, moment, remote switch, stored answers, once per level),
// the star picker and what each answer stores and opens.

#include "analytics/AnalyticsManager.h"
#include "core/GameSettings.h"
#include "core/StorageManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/UrlService.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TestEngine.h"
#include "ui/popups/RateUsPopUp.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace TavrinSDKSlim;
using M = ePopupMode;

/// A popup with its canvas, five stars with buttons and three answers, under settings of our own
/// (defaults: levels 6, 15, 25 at completion; Google Play id "com.studio.arena").
struct Popup : ::testing::Test
{
    Popup()
    {
        settings->General.GooglePlayId = "com.studio.arena";
        // The fixture keeps a second shared pointer to the installed object, so a test can still
        // change a value through `settings` after the popup is built and the popup reads it.
        GameSettings::SetInstance(settings);
        engine::GameObject& root = t.Scene().CreateObject("RateUs");
        engine::GameObject& canvas = t.Scene().CreateObject("Canvas", &root);
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& stars = t.Scene().CreateObject("Stars", &canvas);
        // The popup sits on the root and its canvas on a child, so hiding the canvas leaves the
        // popup itself active and able to react to events.
        popup = &root.AddComponent<RateUsPopUp>();
        popup->CanvasRoot = canvas.GetComponent<engine::Canvas>();
        popup->SelectedSchema.StarOn = "sprites/ui/StarOn.png";
        popup->SelectedSchema.StarOff = "sprites/ui/StarOff.png";
        // Image and button of one star share an object and an index; pressing index i means a
        // rating of i + 1.
        for (int i = 0; i < 5; ++i)
        {
            engine::GameObject& star = t.Scene().CreateObject("Star", &stars);
            popup->Stars.emplace_back(&star.AddComponent<engine::Image>());
            popup->StarsButtons.emplace_back(&star.AddComponent<engine::Button>());
        }
        for (auto* b : {&popup->ButtonLater, &popup->ButtonNo, &popup->ButtonYes})
            *b = &t.Scene().CreateObject("Answer", &canvas).AddComponent<engine::Button>();
        canvas.SetActive(false);
        popup->ApplySchema();
        // Wired after it came to life, as a scene's references are: bind its buttons again.
        popup->SetEnabled(false);
        popup->SetEnabled(true);
    }
    // The body runs before the members are destroyed, so the global settings pointer is cleared
    // while the engine and the popup still exist.
    ~Popup() override { GameSettings::SetInstance(nullptr); }

    bool Shown() const { return popup->CanvasRoot->GetGameObject().ActiveSelf(); }
    // Raises the click directly, so no pointer position or hit test takes part.
    void Press(engine::Ref<engine::Button>& i_Button) { i_Button->OnClick().Raise(); }
    StorageManager& Storage() { return StorageManager::Instance(); }

    // Declaration order matters: the engine comes first and goes last, and `urls` must outlive the
    // scope that registers it as the service.
    test::TestEngine t;
    std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
    engine::RecordingUrlService urls;
    engine::ScopedService<engine::UrlService> urlScope{urls};
    RateUsPopUp* popup = nullptr;
};

TEST_F(Popup, AsksAtEachListedLevelOnceUntilAYesOrNo)
{
    // The rows share one popup and one storage, so each depends on the answers before it and they
    // can't be reordered.
    const struct
    {
        int level;
        M mode;
        bool shown;
        const char* answer; // pressed when shown: "later" or "no"
    } steps[] = {
        {6, M::LevelLoad, false, nullptr},    // the wrong moment
        {5, M::LevelComplete, false, nullptr}, // not listed
        {6, M::LevelComplete, true, "later"},
        {6, M::LevelComplete, false, nullptr}, // at most once per level
        {15, M::LevelComplete, true, "no"},    // later kept the asking alive
        {25, M::LevelComplete, false, nullptr}, // no ended it for good
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.level);
        EXPECT_EQ(popup->TryShowRateUsOnSpecificLevel(s.level, s.mode), s.shown);
        EXPECT_EQ(Shown(), s.shown);
        if (s.answer) Press(std::string_view(s.answer) == "later" ? popup->ButtonLater : popup->ButtonNo);
        EXPECT_FALSE(Shown());
    }
    // A shown level is stored between underscores and appended: 6 gives "_6_", then 15 gives
    // "_15_". Level 25 was refused and so leaves no entry.
    EXPECT_EQ(Storage().RateUsLevelsBlackList(), "_6__15_");
    EXPECT_FALSE(Storage().IsAllowedToShow());
    EXPECT_TRUE(urls.Opened().empty());
}

TEST_F(Popup, TheAnalyticsCheckShowsIt)
{
    AnalyticsManager::OnRateUsPopupCheck.Raise(6, M::LevelComplete);
    EXPECT_TRUE(Shown());
}

TEST_F(Popup, TheRemoteSwitchOffNeverShowsAndStoresNothing)
{
    // Level 6 at completion would otherwise ask, so the refusal comes from this switch alone. The
    // level is not used up by it.
    t.engine.Store().SetInt("IsRateUsEnabled", 0);
    EXPECT_FALSE(popup->TryShowRateUsOnSpecificLevel(6, M::LevelComplete));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Storage().RateUsLevelsBlackList(), "");
}

TEST_F(Popup, StoredLevelsAreDelimited)
{
    // "_16_" contains the digit 6 but not "_6_", so level 6 must still be free to ask.
    Storage().SetRateUsLevelsBlackList("_16_");
    EXPECT_TRUE(popup->TryShowRateUsOnSpecificLevel(6, M::LevelComplete));
}

TEST_F(Popup, StarsFillUpToThePressedOneAndOnlyFiveOpenTheStore)
{
    ASSERT_TRUE(popup->TryShowRateUsOnSpecificLevel(6, M::LevelComplete));
    EXPECT_FALSE(popup->ButtonYes->Interactable());
    // Index 2 is the third star, which makes the rating 3; Stars[3] is then the first one left
    // off.
    Press(popup->StarsButtons[2]);
    EXPECT_TRUE(popup->ButtonYes->Interactable());
    EXPECT_EQ(popup->NumberOfStars(), 3);
    EXPECT_FALSE(popup->IsFiveStars());
    EXPECT_EQ(popup->Stars[3]->Sprite(), popup->SelectedSchema.StarOff);
    Press(popup->ButtonYes);
    EXPECT_TRUE(urls.Opened().empty());
    EXPECT_FALSE(Storage().IsAllowedToShow());

    // The yes above ended the asking, so the level check would refuse now; ShowRateUs shows the
    // popup without it.
    popup->ShowRateUs();
    Press(popup->StarsButtons[4]);
    EXPECT_TRUE(popup->IsFiveStars());
    Press(popup->ButtonYes);
    ASSERT_EQ(urls.Opened().size(), 1u);
    EXPECT_EQ(urls.Opened()[0], "market://details?id=com.studio.arena");
    EXPECT_FALSE(Shown());
}

TEST_F(Popup, AStoreIdThatIsNotAPackageNameOpensNothing)
{
    for (const char* id : {"", "com.x&y=$(id)", "../../etc"})
    {
        settings->General.GooglePlayId = id;
        RateUsPopUp::OpenStorePage();
    }
    // The recorder accumulates, so one check after the loop covers all three ids.
    EXPECT_TRUE(urls.Opened().empty());
}

} // namespace
