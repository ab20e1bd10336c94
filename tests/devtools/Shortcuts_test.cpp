// The developer shortcut dispatcher (exact names, silence in a release build), the game-loop buttons'
// names and the frame-rate counter's label.

#include "core/GameConfig.h"
#include "core/ShortcutKeyBindings.h"
#include "core/ShortcutsManager.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Text.h"
#include "devtools/Fps.h"
#include "devtools/GameLoopDebugButton.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{

using namespace TavrinSDKSlim;
using A = ShortcutsActionsBase;

/// A dispatcher with seven counting game-loop actions and a counting consent-screen toggle, under a
/// configuration of our own whose debug mode is on; `development` says what the build is.
struct Dispatcher : ::testing::Test
{
    Dispatcher()
    {
        config->Debug.m_DebugMode = true;
        GameConfig::SetInstance(config);
        DebugVariablesEditorBase::OverrideDevelopmentBuild(true);
        // The setter hands back the toggle it replaces. It is kept because the new one captures
        // this fixture and must not stay installed after the fixture is gone.
        previousToggle = ShortcutsManagerBase::SetGDPRScreenToggle([this] { ++calls["gdpr"]; });
        // Builds an action that adds one to the named counter. Only the pointer to the name is
        // captured, which is enough because the names are string literals.
        auto count = [this](const char* i_Name) { return [this, i_Name] { ++calls[i_Name]; }; };
        ShortcutsManager::Instance().SetGameManagerShortcutsEvents(count("complete"), count("revive"), count("failed"),
                                                                    count("prev"), count("next"), count("resetLevel"),
                                                                    count("resetGame"));
    }
    ~Dispatcher() override
    {
        // The toggle, the build override and the configuration are all static state, so each is
        // put back before the next test.
        ShortcutsManagerBase::SetGDPRScreenToggle(previousToggle);
        // An empty optional removes the override, where true or false would force an answer.
        DebugVariablesEditorBase::OverrideDevelopmentBuild(std::nullopt);
        GameConfig::SetInstance(nullptr);
    }
    test::TestEngine t;
    // Shared with GameConfig, so a test can flip a switch here and the dispatcher sees it at once.
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    // A counter appears on its first call, so an empty map means that no action ran.
    std::map<std::string, int> calls;
    std::function<void()> previousToggle; // the game's toggle, put back afterwards
};

TEST_F(Dispatcher, DispatchesExactNamesOnly)
{
    const std::pair<std::string_view, const char*> cases[] = {
        {A::LevelComplete, "complete"}, {A::LevelFailedWithRevive, "revive"}, {A::LevelFailed, "failed"},
        {A::PrevLevel, "prev"},         {A::NextLevel, "next"},               {A::ResetLevel, "resetLevel"},
        {A::ResetGame, "resetGame"},    {A::ToggleGDPRScreen, "gdpr"},
    };
    for (const auto& [name, counter] : cases)
    {
        ShortcutsManager::Instance().TriggerShortcut(name);
        // Exactly one call each, and the total of 8 below then leaves no room for a call from a
        // near miss.
        EXPECT_EQ(calls[counter], 1) << name;
    }
    // Differences in case, a trailing space and an empty name must all fail to match, as must
    // names that have no action here.
    for (std::string_view near : {"level complete", "Level Complete ", "LEVEL FAILED", "", "Example", "Open QA Report"})
        ShortcutsManager::Instance().TriggerShortcut(near);
    int total = 0;
    for (const auto& [name, n] : calls) total += n;
    EXPECT_EQ(total, 8);
}

TEST_F(Dispatcher, TogglesTheGameLoopButtonsSwitch)
{
    ShortcutsManager::Instance().TriggerShortcut(A::ToggleGameLoopButtons);
    EXPECT_TRUE(config->Debug.ShowGameLoopButtons());
    ShortcutsManager::Instance().TriggerShortcut(A::ToggleGameLoopButtons);
    EXPECT_FALSE(config->Debug.ShowGameLoopButtons());
}

TEST_F(Dispatcher, StaysSilentInAReleaseBuildOrWithoutDebugMode)
{
    for (const bool development : {false, true})
    {
        DebugVariablesEditorBase::OverrideDevelopmentBuild(development);
        // Each pass meets one of the two conditions and fails the other, so either one alone must
        // not be enough.
        config->Debug.m_DebugMode = !development; // release with the switch on; development with it off
        for (std::string_view name : {A::LevelComplete, A::ResetGame, A::ToggleGDPRScreen, A::ToggleGameLoopButtons})
            ShortcutsManager::Instance().TriggerShortcut(name);
    }
    EXPECT_TRUE(calls.empty());
    // Reads the stored switch directly, whatever debug mode the last pass left behind.
    EXPECT_FALSE(config->Debug.m_ShowGameLoopButtons);
}

TEST_F(Dispatcher, ForgetsTheGameManagersActionsWhenDisabled)
{
    ShortcutsManager::Instance().SetEnabled(false);
    // Enabling again does not bring the actions back; the game has to register them anew.
    ShortcutsManager::Instance().SetEnabled(true);
    ShortcutsManager::Instance().TriggerShortcut(A::LevelComplete);
    EXPECT_EQ(calls["complete"], 0);
}

TEST_F(Dispatcher, KeyBindingsFireOnceInTheFrameTheirKeysChange)
{
    auto settings = std::make_shared<GameSettings>();
    ShortcutsKeysCombination combination;
    // The l key must be held while c goes down in that very frame, so the order in which they are
    // pressed matters.
    combination.Keys = {{'l', eShortcutKeyState::Pressing}, {'c', eShortcutKeyState::OnDown}};
    combination.Action = std::string(A::LevelComplete);
    settings->Shortcuts.ShortcutsGroup = {{"Game loop", {combination}}};
    // Installed before the key component is created, so the bindings are there when it starts.
    GameSettings::SetInstance(settings);
    t.Scene().CreateObject("Keys").AddComponent<ShortcutKeyBindings>();
    // Posts the key changes and then runs one frame, so all changes in one call belong to the same
    // frame.
    const auto frame = [&](std::initializer_list<std::pair<int, bool>> i_Keys) {
        for (const auto& [key, down] : i_Keys) engine::Keyboard::Post(key, down);
        t.Tick();
    };
    frame({{'c', true}});  // c without l held: nothing
    // Releasing c here makes its later press a fresh key-down.
    frame({{'c', false}});
    frame({{'l', true}});  // l alone: nothing
    frame({{'c', true}});  // l held, c goes down: fires
    frame({});             // still held: does not fire again
    EXPECT_EQ(calls["complete"], 1);
    DebugVariablesEditorBase::OverrideDevelopmentBuild(false);
    // Again c is released first. Otherwise the next line would bring no key-down and the check
    // would pass for the wrong reason.
    frame({{'c', false}});
    frame({{'c', true}}); // a release build reads no keys
    EXPECT_EQ(calls["complete"], 1);
    // Keyboard state is static, and both l and c are still down at this point.
    engine::Keyboard::Reset();
    GameSettings::SetInstance(nullptr);
}

TEST_F(Dispatcher, TheCounterShowsPauseWhileTheGameIsStopped)
{
    engine::GameObject& counter = t.Scene().CreateObject("Counter");
    auto& text = counter.AddComponent<engine::Text>();
    auto& fps = counter.AddComponent<Fps>();
    // Sixty frames of 0.02 s make 1.2 s of play at a steady 50 frames per second.
    t.TickFrames(60, 1.0 / 50.0);
    EXPECT_EQ(fps.label, "FPS :50");
    EXPECT_EQ(text.GetText(), "FPS :50");
    t.Clock().SetTimeScale(0.0f);
    // Time scale is zero but frames keep coming for another 0.8 s, so the counter must notice the
    // stop without relying on scaled time.
    t.TickFrames(40, 1.0 / 50.0);
    EXPECT_EQ(fps.label, "Pause");
    EXPECT_EQ(text.GetText(), "Pause");
}

TEST(GameLoopButtons, EachTypeNamesItsShortcut)
{
    using Debugging::eGameLoopDebugType;
    using Debugging::ShortcutNameOf;
    EXPECT_EQ(ShortcutNameOf(eGameLoopDebugType::Complete), A::LevelComplete);
    EXPECT_EQ(ShortcutNameOf(eGameLoopDebugType::ResetGame), A::ResetGame);
    EXPECT_EQ(ShortcutNameOf(eGameLoopDebugType::ToggleGDPR), A::ToggleGDPRScreen);
    // Values just outside the known types, above and below, give an empty name, and the dispatcher
    // ignores an empty name.
    EXPECT_EQ(ShortcutNameOf(static_cast<eGameLoopDebugType>(8)), "");
    EXPECT_EQ(ShortcutNameOf(static_cast<eGameLoopDebugType>(-1)), "");
}

TEST(FpsCounter, RoundsHalvesToEven)
{
    EXPECT_EQ(Fps::FormatLabel(59.4f), "FPS :59");
    EXPECT_EQ(Fps::FormatLabel(59.5f), "FPS :60");
    // Halves are exact in a float, so this is a true tie: 60.5 goes down to the even 60, where
    // rounding half up would give 61. The next line goes up to 62 for the same reason.
    EXPECT_EQ(Fps::FormatLabel(60.5f), "FPS :60");
    EXPECT_EQ(Fps::FormatLabel(61.5f), "FPS :62");
}

} // namespace
