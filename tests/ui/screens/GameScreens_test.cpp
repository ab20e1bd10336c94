// The shipped screens in the game scene, driven as a player drives them: taps at the buttons' screen
// positions through the event system, with the game manager's calls standing in for gameplay where a
// level would end.

#include "ads/Button_ClaimMoney_RV_1.h"
#include "ads/ExtendedButton_RV.h"
#include "analytics/RemoteSettingsManager.h"
#include "collectables/CollectableSender.h"
#include "flow/GameManager.h"
#include "core/SoundManager.h"
#include "core/StorageManager.h"
#include "engine/assets/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "ui/widgets/ExtendedButton_FadeAnim.h"
#include "ui/hud/HUDManager.h"
#include "ui/menu/MenuManager.h"
#include "ui/animators/Scaler.h"
#include "ui/screens/Screen_LevelCompleted.h"
#include "ui/screens/Screen_LevelFailed.h"
#include "ui/screens/Screen_LevelFailedwithRevive.h"
#include "ui/screens/Screen_Settings.h"
#include "ui/screens/Screen_Welcome.h"
#include "ui/widgets/ToggleButton.h"

#include "support/GameUiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TavrinSDKSlim::HUDManager;
using TavrinSDKSlim::StorageManager;
using TavrinSDKSlim::GameManagerV1::eGameState;
using TavrinSDKSlim::MenuManagerV1::MenuManagerBase;

// Each name serves as registry key, class name and object name. The order here is the order in
// which Opened() returns its results, so expected lists with several names must follow it.
const char* const k_Screens[] = {"Screen_Welcome",
                                 "Screen_Game",
                                 "Screen_LevelCompleted",
                                 "Screen_LevelFailed",
                                 "Screen_LevelFailedwithRevive",
                                 "Screen_Settings"};

class GameScreensTest : public ::testing::Test
{
  protected:
    MenuManagerBase& Menus() { return MenuManagerBase::Instance(); }
    GameManager& Game() { return GameManager::Instance(); }
    StorageManager& Storage() { return StorageManager::Instance(); }
    /// The screens that count as opened, in registration order.
    std::vector<std::string> Opened()
    {
        std::vector<std::string> out;
        for (const char* name : k_Screens)
            if (Menus().IsScreenOpened(name)) out.push_back(name);
        return out;
    }
    // Reads the active flag, which differs from Opened(): a screen is active from the start of its
    // fade but listed only at the end, and after a reset it can be visible without being listed.
    // The name must be registered, since the result of FindScreen is dereferenced unchecked.
    bool Shown(const char* i_Screen) { return Menus().FindScreen(i_Screen)->GetGameObject().ActiveSelf(); }
    // Object names such as "Level ID" occur under the HUD and under several screens, so a label is
    // looked up by the object above it as well as by its own name.
    std::string TextOf(std::string_view i_Under, std::string_view i_Name)
    {
        return ui.Get<engine::TextBase>(i_Under, i_Name).GetText();
    }

    test::GameUiScene ui;
};

TEST(ShippedUi, TemplatesLoadWithoutUnknownFieldsAndEveryPartIsFound)
{
    // Comparing with an empty vector, instead of asking whether the list is empty, makes a failure
    // print the warnings themselves.
    for (const char* path :
         {"ui/UI.json", "ui/HUD.json", "ui/MenuScreens.json", "ui/buttons/SettingsToggle.json",
          "ui/screens/Screen_Welcome.json", "ui/screens/Screen_Game.json",
          "ui/screens/Screen_LevelCompleted.json", "ui/screens/Screen_LevelFailed.json",
          "ui/screens/Screen_LevelFailedwithRevive.json", "ui/screens/Screen_Settings.json"})
        EXPECT_EQ(engine::LoadTemplate(path)->Warnings(), std::vector<std::string>{}) << path;

    test::GameUiScene ui;
    MenuManagerBase& menus = MenuManagerBase::Instance();
    for (const char* name : k_Screens)
    {
        auto* screen = menus.FindScreen(name);
        // Stops the whole test on a missing screen, because the lines below dereference the
        // pointer.
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_NE(screen->ScreenCanvasGroup(), nullptr) << name;
        EXPECT_EQ(screen->ScreenName(), name) << "screen objects carry their class names";
    }
    const auto* welcome = menus.GetMenuScreen<Screen_Welcome>();
    EXPECT_TRUE(welcome->m_TapToStart && welcome->m_SettingsButton && welcome->m_VibrationButton);
    const auto* completed = menus.GetMenuScreen<Screen_LevelCompleted>();
    EXPECT_TRUE(completed->m_LevelNumber && completed->m_ClaimRV && completed->m_NoThanks &&
                completed->m_CoinSender);
    EXPECT_EQ(completed->m_Confetti.size(), 1u);
    const auto* failed = menus.GetMenuScreen<Screen_LevelFailed>();
    EXPECT_TRUE(failed->m_LevelNumber && failed->m_TapToRestart);
    const auto* revive = menus.GetMenuScreen<Screen_LevelFailedwithRevive>();
    EXPECT_TRUE(revive->m_LevelNumber && revive->m_RVCircle && revive->m_ReviveTime &&
                revive->m_ReviveTimeScaler && revive->m_ReviveButton && revive->m_NoThanks);
    const auto* settings = menus.GetMenuScreen<Screen_Settings>();
    EXPECT_EQ(settings->m_Toggles.size(), 3u);
    EXPECT_TRUE(settings->m_CloseButton);
    // Three toggles account for all three plain buttons, so the close button is not among them and
    // isn't covered by what the menu base does to plain buttons.
    EXPECT_EQ(settings->PlainButtons().size(), 3u) << "the toggles' switches are plain buttons";
    const HUDManager& hud = HUDManager::Instance();
    EXPECT_TRUE(hud.InputButton() && hud.LevelText() && hud.Joystick() && hud.JoystickHandle() &&
                hud.CoinText() && hud.HudCanvas() && hud.HudCanvasGroup() && hud.DefaultCoinsTarget());
}

TEST_F(GameScreensTest, AWinAndALossThroughTheScreens)
{
    // Without this wait the list would still be empty, as a screen is added only when its fade
    // ends.
    ui.Wait(0.25); // the welcome screen fades in
    EXPECT_EQ(Opened(), std::vector<std::string>{"Screen_Welcome"});
    Storage().SetCoinsAmount(100);

    ui.Tap("Screen_Welcome", "Tap To Start Button");
    // The state changes within the tap, while the screens need one more tick: even a zero-second
    // fade ends only at the next tween update.
    EXPECT_EQ(Game().GameState, eGameState::Playing);
    ui.t.Tick();
    EXPECT_EQ(Opened(), std::vector<std::string>{"Screen_Game"});
    EXPECT_FALSE(Shown("Screen_Welcome"));

    // The last bot dies: after the one-second delay the completed screen shows the level just won.
    Game().LevelCompleted();
    ui.Wait(1.0);
    // The stored level has already advanced to 2 when the screen appears, so its label has to show
    // the level before the stored one.
    EXPECT_EQ(Storage().CurrentLevel(), 2);
    EXPECT_EQ(TextOf("Screen_LevelCompleted", "Level ID"), "LEVEL 1");
    // The amount on the decline button is what the tap further down pays: 100 + 90 = 190.
    EXPECT_EQ(TextOf("No Thanks Button", "Collectable Text"), "90");
    ui.Wait(0.25);
    EXPECT_EQ(Opened(), std::vector<std::string>{"Screen_LevelCompleted"});

    // The decline button appears after two seconds; a tap before that pays nothing.
    auto& decline =
        ui.Get<TavrinSDKSlim::ExtendedButton_FadeAnim>("Screen_LevelCompleted", "No Thanks Button");
    ui.Tap("Screen_LevelCompleted", "No Thanks Button");
    EXPECT_EQ(Storage().CoinsAmount(), 100);
    // Together with the 0.25 s above this makes 2.05 s since the screen appeared, just past the
    // button's two-second delay.
    ui.Wait(1.8);
    EXPECT_TRUE(decline.Interactable());
    ui.Tap("Screen_LevelCompleted", "No Thanks Button");
    // Storage holds the new sum at once; only the HUD text counts up to it, which is why that text
    // is read later.
    EXPECT_EQ(Storage().CoinsAmount(), 190);
    EXPECT_FALSE(decline.Interactable()) << "the decline resets the buttons";

    // Half a second later the screen closes (the counter has counted up by then), and once it has,
    // the game resets into level 2.
    ui.Wait(0.45);
    // At 0.45 s the half-second pause is still running, so nothing has reset yet. The next wait
    // brings the total to 0.70 s, enough for the pause and the closing fade.
    EXPECT_EQ(Game().GameState, eGameState::Finished);
    ui.Wait(0.25);
    EXPECT_EQ(HUDManager::Instance().CoinText()->GetText(), "190");
    EXPECT_EQ(Game().GameState, eGameState::Idle);
    // The reset empties the opened list but leaves the welcome screen active, so it is visible and
    // takes taps without being listed.
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(Shown("Screen_Welcome")) << "the welcome screen is back for the next level";
    EXPECT_FALSE(Shown("Screen_LevelCompleted"));
    EXPECT_EQ(TextOf("HUD", "Level ID"), "LEVEL 2");

    // Level 2 is lost; the failed screen restarts it.
    ui.Tap("Screen_Welcome", "Tap To Start Button");
    ui.t.Tick();
    // Passing true goes straight to the failed screen; the revive tests pass false to get the
    // offer.
    Game().GameOver(true); // the player died
    ui.Wait(0.25);
    EXPECT_EQ(Opened(), std::vector<std::string>{"Screen_LevelFailed"});
    EXPECT_EQ(TextOf("Screen_LevelFailed", "Level ID"), "LEVEL 2");
    ui.Tap("Screen_LevelFailed", "Tap To Restart");
    // As with the start button, the state follows the tap immediately and the screens catch up on
    // the next tick.
    EXPECT_EQ(Game().GameState, eGameState::Idle);
    ui.t.Tick();
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(Shown("Screen_LevelFailed"));
    EXPECT_TRUE(Shown("Screen_Welcome"));
    EXPECT_EQ(Storage().CurrentLevel(), 2) << "a loss replays the level";
    ui.Tap("Screen_Welcome", "Tap To Start Button");
    EXPECT_EQ(Game().GameState, eGameState::Playing) << "and the welcome screen starts it again";
}

TEST_F(GameScreensTest, TheReviveCountdownShowsTheSecondsLeftAndCanBePaused)
{
    // Must be set before GameOver(false): the offer depends on how many continues are allowed.
    TavrinSDKSlim::RemoteSettingsManager::SetMaxContinueAmount(1);
    ui.Tap("Screen_Welcome", "Tap To Start Button");
    ui.t.Tick();
    Game().GameOver(false); // a revive is offered
    auto& screen = *Menus().GetMenuScreen<Screen_LevelFailedwithRevive>();
    engine::Image& circle = *screen.m_RVCircle;
    // A lambda, so that every check reads the label's current text.
    const auto seconds = [&] { return screen.m_ReviveTime->GetText(); };
    EXPECT_EQ(seconds(), "10");
    EXPECT_FLOAT_EQ(circle.FillAmount(), 1.0f);

    // Rounded up: 10 until 9 seconds are left, then 9; the fill falls linearly.
    const struct
    {
        // Frames 59 and 61 stand on either side of the first change: 10 - 59/60 = 9.017 rounds up
        // to 10, 10 - 61/60 = 8.983 to 9. Frame 150 leaves 7.5 s, shown as 8.
        int frames; // since the countdown started, 1/60 s each
        const char* shown;
    } steps[] = {{30, "10"}, {59, "10"}, {61, "9"}, {150, "8"}, {300, "5"}};
    int elapsed = 0;
    for (const auto& step : steps)
    {
        // The table counts from the start of the countdown, so only the difference is ticked, for
        // example 61 - 59 = 2 frames.
        ui.t.TickFrames(step.frames - elapsed);
        elapsed = step.frames;
        EXPECT_EQ(seconds(), step.shown) << step.frames;
        // Ten seconds are 600 frames; at frame 150 the fill is 1 - 150/600 = 0.75.
        EXPECT_NEAR(circle.FillAmount(), 1.0f - step.frames / 600.0f, 1e-3f) << step.frames;
    }

    // A video request that succeeds pauses the countdown; closing the video without the reward
    // resumes it where it stopped.
    screen.OnReviveCallResult(TavrinSDKSlim::eRewardVideoCallResult::Success);
    // Two seconds pass here, yet the remaining time stays at the 5 s left after frame 300.
    ui.t.TickFrames(120);
    EXPECT_NEAR(screen.m_CurrReviveDuration, 5.0f, 1e-3f);
    screen.OnReviveCallResult(
        TavrinSDKSlim::eRewardVideoCallResult::RewardVideoIsNotAvailable); // changes nothing
    screen.OnReviveFailed();
    // One second after resuming leaves 5 - 1 = 4 s, so neither the paused time nor the call in
    // between was counted.
    ui.t.TickFrames(60);
    EXPECT_NEAR(screen.m_CurrReviveDuration, 4.0f, 1e-3f);
    EXPECT_EQ(seconds(), "4");

    // The end of the countdown loses the level while the revive screen is open; the shipped menus
    // then reset at once instead of showing the failed screen.
    ui.Wait(4.0);
    // The wait above uses up exactly the 4 s that were left. The loss is stored as one attempt,
    // and the tick below lets the screens finish closing.
    EXPECT_EQ(Game().GameState, eGameState::Idle);
    EXPECT_EQ(Storage().CurrentLevelAttempts(), 1);
    ui.t.Tick();
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(Shown("Screen_LevelFailedwithRevive"));
    EXPECT_FALSE(Shown("Screen_LevelFailed"));
    EXPECT_TRUE(Shown("Screen_Welcome"));
}

TEST_F(GameScreensTest, ReviveSuccessContinuesTheLevelAndDeclineLosesIt)
{
    // Two continues are needed: the first is used up by the successful revive, and the second lets
    // GameOver(false) make another offer instead of ending the level.
    TavrinSDKSlim::RemoteSettingsManager::SetMaxContinueAmount(2);
    ui.Wait(0.25); // a tap during the welcome fade-in would leave that fade to list it as opened later
    ui.Tap("Screen_Welcome", "Tap To Start Button");
    ui.t.Tick();
    Game().GameOver(false);
    ui.Wait(0.5);
    auto& screen = *Menus().GetMenuScreen<Screen_LevelFailedwithRevive>();
    // Calls the screen's own callback, so no advertisement has to run.
    screen.OnReviveSuccess(); // the video was watched to the end
    EXPECT_EQ(Game().GameState, eGameState::Playing);
    EXPECT_EQ(Game().CurrContinueAmount, 1);
    ui.Wait(0.5);
    EXPECT_EQ(Opened(), std::vector<std::string>{"Screen_Game"});

    Game().GameOver(false); // the second revive offer is declined
    // Long enough for the decline tap to be taken, yet well short of the ten-second countdown, so
    // the loss that follows comes from the tap and not from the time running out.
    ui.Wait(2.25);
    ui.Tap("Screen_LevelFailedwithRevive", "No Thanks Button");
    EXPECT_EQ(Game().GameState, eGameState::Idle);
    ui.Wait(0.5);
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(Shown("Screen_Welcome"));
}

TEST_F(GameScreensTest, TheSettingsTogglesWriteTheStoredSwitches)
{
    ui.Wait(0.25);
    // The stored switches have opposite senses: music and effects are kept as "muted", vibration
    // as "on". Switching all three off therefore gives true, true and false below.
    EXPECT_FALSE(Storage().IsMusicMuted());
    EXPECT_FALSE(Storage().IsSFXMuted());
    EXPECT_TRUE(Storage().IsVibrationOn());

    ui.Tap("Screen_Welcome", "SettingsButton");
    ui.Wait(0.25);
    // Settings is the only entry, so opening it has also closed the welcome screen; the close
    // button later brings that one back.
    EXPECT_EQ(Opened(), std::vector<std::string>{"Screen_Settings"});
    EXPECT_FLOAT_EQ(HUDManager::Instance().HudCanvasGroup()->Alpha(), 0.0f) << "the HUD faded out";
    EXPECT_EQ(TextOf("Music", "Title"), "MUSIC");
    EXPECT_EQ(TextOf("Sfx", "Title"), "SFX");
    EXPECT_EQ(TextOf("Vibration", "Title"), "VIBRATION");

    // The three rows have equally named switches, so the row name selects which one is tapped.
    for (const char* row : {"Music", "Sfx", "Vibration"})
        ui.Tap(row, "Switch");
    EXPECT_TRUE(Storage().IsMusicMuted());
    EXPECT_TRUE(Storage().IsSFXMuted());
    EXPECT_FALSE(Storage().IsVibrationOn());
    ui.Wait(0.25);
    engine::GameObject& knob = ui.Find("Music", "Knob");
    // Compared exactly, so the slide has to end on the marker itself and not merely near it.
    EXPECT_EQ(knob.GetTransform().LocalPosition(),
              ui.Find("Music", "offPosition").GetTransform().LocalPosition())
        << "the knob slid to the off marker";

    // Turning only music back on leaves a mixed state, so the check after reopening can tell
    // stored values from a default of all on or all off.
    ui.Tap("Music", "Switch");
    EXPECT_FALSE(Storage().IsMusicMuted());

    ui.Tap("Screen_Settings", "CloseButton");
    ui.Wait(0.25);
    EXPECT_EQ(Opened(), std::vector<std::string>{"Screen_Welcome"});
    EXPECT_FLOAT_EQ(HUDManager::Instance().HudCanvasGroup()->Alpha(), 1.0f) << "the HUD faded back in";

    // Reopened, the toggles show the stored switches (and report them again, changing nothing).
    ui.Tap("Screen_Welcome", "SettingsButton");
    ui.Wait(0.25);
    // Index 0 is music, the one row switched back on. A toggle's flag is the reverse of the muted
    // switch: on here means not muted in storage.
    const auto& toggles = Menus().GetMenuScreen<Screen_Settings>()->m_Toggles;
    EXPECT_TRUE(toggles[0]->m_isOn);
    EXPECT_FALSE(toggles[1]->m_isOn);
    EXPECT_FALSE(toggles[2]->m_isOn);
    EXPECT_FALSE(Storage().IsMusicMuted());
    EXPECT_TRUE(Storage().IsSFXMuted());
}

TEST(WelcomeScreen, TheButtonChoiceFollowsTheMenusAndIsMadeAgainAtEveryReset)
{
    // Declared before the scene, so that the changed setting is in place when the welcome screen
    // first chooses its button.
    test::ScopedConfigCopy config;
    config.Config().Menus.UseScreenSettings = false;
    test::GameUiScene ui;
    auto* welcome = MenuManagerBase::Instance().GetMenuScreen<Screen_Welcome>();
    EXPECT_TRUE(welcome->m_VibrationButton->ActiveSelf());
    EXPECT_FALSE(welcome->m_SettingsButton->ActiveSelf());

    ui.Tap("Screen_Welcome", "VibrationButton");
    EXPECT_FALSE(StorageManager::Instance().IsVibrationOn());
    // The button shows its state through two child objects, of which one is active at a time; the
    // tap swaps them.
    EXPECT_FALSE(ui.Find("VibrationButton", "On").ActiveSelf());
    EXPECT_TRUE(ui.Find("VibrationButton", "Off").ActiveSelf());
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Idle)
        << "the switch takes the tap, not the start";

    ui.Tap("Screen_Welcome", "Tap To Start Button");
    ui.t.Tick();
    // The welcome screen must be hidden at this point, or the check after the reset could not show
    // that the reset brought it back.
    ASSERT_FALSE(welcome->GetGameObject().ActiveSelf());
    config.Config().Menus.UseScreenSettings = true;
    // Changing the setting alone is not expected to swap the buttons; the reset makes the screen
    // choose again in the same scene, without building a new one.
    GameManager::Instance().ResetGame();
    EXPECT_TRUE(welcome->GetGameObject().ActiveSelf());
    EXPECT_TRUE(welcome->m_SettingsButton->ActiveSelf());
    EXPECT_FALSE(welcome->m_VibrationButton->ActiveSelf());
}

} // namespace
