// The menu-screen framework on screens built in code: when a screen counts as opened, what closing
// does to its buttons, the timed button block, the game reset and the registry's rules.

#include "core/GameEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/menu/MenuManager.h"
#include "ui/menu/MenuScreenBase.h"
#include "ui/menu/MenuScreensRefs.h"

#include "support/UiScene.h"

#include <gtest/gtest.h>

namespace
{
using TavrinSDKSlim::ExtendedButton;
using TavrinSDKSlim::MenuManagerV1::MenuManagerBase;
using TavrinSDKSlim::MenuManagerV1::MenuScreenBase;
using TavrinSDKSlim::MenuManagerV1::MenuScreensRefs;

class TestScreen : public MenuScreenBase
{
  public:
    void SetHideOnReset(bool i_Hide) { m_HideOnReset = i_Hide; }
};
class Screen_Alpha : public TestScreen
{
};
class Screen_Beta : public TestScreen
{
};

/// A registry with two screens, each with a canvas group, two plain buttons (one authored as
/// non-interactable) and an extended button.
class MenuScreenTest : public ::testing::Test
{
  protected:
    MenuScreenTest()
    {
        auto& canvas = ui.MakeCanvas("Menus");
        registryObject = &ui.MakeRect(canvas, "Screens").GetGameObject();
        alpha = &MakeScreen<Screen_Alpha>("Alpha");
        beta = &MakeScreen<Screen_Beta>("Beta");
        registry = &registryObject->AddComponent<MenuScreensRefs>(); // wakes: registers both
    }

    template <class T> T& MakeScreen(const std::string& i_Name)
    {
        engine::GameObject& o = ui.Scene().CreateObject(i_Name, registryObject);
        o.SetActive(false);
        T& screen = o.AddComponent<T>();
        engine::Component& base = screen;
        auto& group = ui.MakeRect(base, "Canvas Group").GetGameObject().AddComponent<engine::CanvasGroup>();
        ui.MakeRect(group, "Plain On").GetGameObject().AddComponent<engine::Button>();
        ui.MakeRect(group, "Plain Off").GetGameObject().AddComponent<engine::Button>().SetInteractable(false);
        ui.MakeRect(group, "Extended").GetGameObject().AddComponent<ExtendedButton>();
        return screen;
    }
    static engine::Button& Plain(MenuScreenBase& i_Screen, std::size_t i)
    {
        return *i_Screen.PlainButtons()[i];
    }
    static ExtendedButton& Extended(MenuScreenBase& i_Screen) { return *i_Screen.ExtendedButtons()[0]; }
    MenuManagerBase& Menus() { return MenuManagerBase::Instance(); }

    test::UiScene ui;
    engine::GameObject* registryObject = nullptr;
    Screen_Alpha* alpha = nullptr;
    Screen_Beta* beta = nullptr;
    MenuScreensRefs* registry = nullptr;
};

TEST_F(MenuScreenTest, TheRegistryFindsEachScreensPartsAndItsClassName)
{
    EXPECT_EQ(registry->MenuScreenList.size(), 2u);
    EXPECT_EQ(Menus().GetMenuScreen<Screen_Beta>(), beta);
    EXPECT_EQ(Menus().FindScreen("Screen_Alpha"), alpha);
    ASSERT_NE(alpha->ScreenCanvasGroup(), nullptr);
    ASSERT_EQ(alpha->PlainButtons().size(), 2u);
    ASSERT_EQ(alpha->ExtendedButtons().size(), 1u) << "an extended button is not a plain button";

    // A second screen of a class already registered is ignored: the first one found wins.
    Screen_Alpha& twin = MakeScreen<Screen_Alpha>("Alpha Twin");
    registry->AddScreen(MenuScreensRefs::ClassNameOf(twin), twin);
    EXPECT_EQ(Menus().FindScreen("Screen_Alpha"), alpha);

    // Names nobody registered are ignored by open and close, and read as not opened.
    Menus().OpenMenuScreen("Screen_Nowhere");
    Menus().CloseMenuScreen("Screen_Nowhere", true);
    EXPECT_FALSE(Menus().IsScreenOpened("Screen_Nowhere"));
}

TEST_F(MenuScreenTest, AScreenCountsAsOpenedOnlyFromTheEndOfItsFade)
{
    // Unanimated: the zero-second fade ends at the next tween update.
    Menus().OpenMenuScreen("Screen_Alpha");
    EXPECT_TRUE(alpha->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Menus().IsScreenOpened("Screen_Alpha"));
    ui.t.Tick();
    EXPECT_TRUE(Menus().IsScreenOpened("Screen_Alpha"));
    EXPECT_FLOAT_EQ(alpha->ScreenCanvasGroup()->Alpha(), 1.0f);

    // Animated: ScreenFadeInDuration (0.25 s); a closing screen still counts until its fade ends.
    Menus().OpenMenuScreen("Screen_Beta", true);
    ui.t.TickFrames(14); // 0.2333 s
    EXPECT_FALSE(Menus().IsScreenOpened("Screen_Beta"));
    ui.t.Tick(); // 0.25 s
    EXPECT_TRUE(Menus().IsScreenOpened("Screen_Beta"));
    Menus().CloseMenuScreen("Screen_Beta", true); // ScreenFadeOutDuration, 0.15 s
    ui.t.TickFrames(8);
    EXPECT_TRUE(Menus().IsScreenOpened("Screen_Beta"));
    EXPECT_TRUE(beta->GetGameObject().ActiveSelf());
    ui.t.Tick();
    EXPECT_FALSE(Menus().IsScreenOpened("Screen_Beta"));
    EXPECT_FALSE(beta->GetGameObject().ActiveSelf());
    EXPECT_EQ(Menus().OpenedScreens, std::vector<std::string>{"Alpha"}) << "object names are kept";
}

TEST_F(MenuScreenTest, ReopeningWhileClosingLetsTheCloseFadeDeactivateTheScreen)
{
    Menus().OpenMenuScreen("Screen_Alpha");
    ui.t.Tick();
    Menus().CloseMenuScreen("Screen_Alpha", true); // ends after 0.15 s
    ui.t.Tick();
    Menus().OpenMenuScreen("Screen_Alpha"); // a new fade from 0; the close fade keeps running
    ui.t.Tick();
    EXPECT_TRUE(Menus().IsScreenOpened("Screen_Alpha"));
    ui.t.TickFrames(10);
    EXPECT_FALSE(alpha->GetGameObject().ActiveSelf()) << "the earlier close fade still ends the showing";
}

TEST_F(MenuScreenTest, ClosingDisablesThePlainButtonsAndOpeningRestoresTheirAuthoredFlags)
{
    Menus().OpenMenuScreen("Screen_Alpha");
    ui.t.Tick();
    Extended(*alpha).Setup([] {});
    ASSERT_TRUE(Extended(*alpha).IsSetup());

    Menus().CloseMenuScreen("Screen_Alpha");
    EXPECT_FALSE(Plain(*alpha, 0).Interactable());
    EXPECT_FALSE(Plain(*alpha, 1).Interactable());
    EXPECT_FALSE(Extended(*alpha).IsSetup()) << "closing resets the extended buttons";
    EXPECT_FALSE(Extended(*alpha).Interactable());
    ui.t.Tick();

    Menus().OpenMenuScreen("Screen_Alpha");
    EXPECT_TRUE(Plain(*alpha, 0).Interactable());
    EXPECT_FALSE(Plain(*alpha, 1).Interactable()) << "authored as non-interactable, it stays so";
}

TEST_F(MenuScreenTest, TheTimedReEnableWaitsForGameTime)
{
    Menus().OpenMenuScreen("Screen_Alpha");
    ui.t.Tick();
    alpha->SetButtonsInteractivityOff(true);
    EXPECT_FALSE(Plain(*alpha, 0).Interactable());
    EXPECT_FALSE(Plain(*alpha, 1).Interactable());
    EXPECT_FALSE(Extended(*alpha).Interactable());

    ui.t.Clock().SetTimeScale(0.0f);
    ui.t.TickFrames(300); // five seconds of real time, none of game time
    EXPECT_FALSE(Plain(*alpha, 0).Interactable()) << "a paused game keeps the buttons off";
    ui.t.Clock().SetTimeScale(1.0f);
    ui.t.TickFrames(179); // 2.983 s of game time
    EXPECT_FALSE(Extended(*alpha).Interactable());
    ui.t.Tick(); // RV_ButtonBlockDuration, 3 s
    EXPECT_TRUE(Plain(*alpha, 0).Interactable());
    EXPECT_TRUE(Plain(*alpha, 1).Interactable()) << "the block turns every button on, authored flags aside";
    EXPECT_TRUE(Extended(*alpha).Interactable());
}

TEST_F(MenuScreenTest, AGameResetEmptiesTheOpenedListAndShowsOnlyTheScreensThatAskForIt)
{
    beta->SetHideOnReset(false);
    Menus().OpenMenuScreen("Screen_Alpha");
    Menus().OpenMenuScreen("Screen_Beta");
    ui.t.Tick();
    ASSERT_EQ(Menus().OpenedScreens.size(), 2u);

    TavrinSDKSlim::GameManagerV1::GameEvents::OnGameReset.Raise();
    EXPECT_TRUE(Menus().OpenedScreens.empty()) << "even the screen that stays visible no longer counts";
    EXPECT_FALSE(alpha->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(alpha->ScreenCanvasGroup()->Alpha(), 0.0f);
    EXPECT_TRUE(beta->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(beta->ScreenCanvasGroup()->Alpha(), 1.0f);

    // Closing a screen that is not in the list removes nothing and tells nobody.
    int changes = 0;
    MenuManagerBase::OnScreenOpenedChanged.Add(this, [&](std::string_view, bool) { ++changes; });
    Menus().CloseMenuScreen("Screen_Beta");
    ui.t.Tick();
    MenuManagerBase::OnScreenOpenedChanged.Remove(this);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(beta->GetGameObject().ActiveSelf());
}

} // namespace
