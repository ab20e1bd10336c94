// The welcome and level-completed screens drawn in a real window: each checked button is drawn where
// the hit test finds it — inside its screen rectangle the picture shows the button, just outside it
// shows something else, and a press there reaches the button.

#include "core/ExtensionMethods.h"
#include "flow/GameBootstrap.h"
#include "flow/GameManager.h"
#include "engine/ui/RectTransform.h"
#include "support/WindowScene.h"
#include "ui/menu/MenuManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace
{

int Difference(engine::Rgba8 a, engine::Rgba8 b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// Checks one button of the screen `i_Screen`: the hit test at a point inside its rectangle (away from
/// its centred icon or label) finds it, and the picture there differs from the picture just outside.
void ExpectDrawnWhereHit(test::WindowScene& io_Window, std::string_view i_Screen, std::string_view i_Button)
{
    engine::GameObject* screen = TavrinSDKSlim::ExtensionMethods::FindDeepChild(io_Window.Scene().Root(0), i_Screen);
    ASSERT_NE(screen, nullptr) << i_Screen;
    engine::GameObject* button = TavrinSDKSlim::ExtensionMethods::FindDeepChild(*screen, i_Button);
    ASSERT_NE(button, nullptr) << i_Button;
    ASSERT_TRUE(button->ActiveInHierarchy()) << i_Button;
    const engine::Rect rect = button->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_GT(rect.size.x, 8.0f);
    ASSERT_GT(rect.size.y, 8.0f);

    const glm::vec2 inside = rect.position + glm::vec2(rect.size.x * 0.12f, rect.size.y * 0.5f);
    const glm::vec2 outside = rect.position + glm::vec2(-6.0f, rect.size.y * 0.5f);

    engine::GameObject* hit = io_Window.events.Raycast(inside);
    ASSERT_NE(hit, nullptr) << i_Button << " at " << inside.x << "," << inside.y;
    EXPECT_TRUE(hit == button || hit->IsChildOf(*button)) << i_Button << ": the hit test found " << hit->Name();

    const engine::RgbaImage frame = io_Window.Frame();
    const engine::Rgba8 in = frame.PixelAtScreen(static_cast<int>(inside.x), static_cast<int>(inside.y));
    const engine::Rgba8 out = frame.PixelAtScreen(static_cast<int>(outside.x), static_cast<int>(outside.y));
    EXPECT_GT(Difference(in, out), 30) << i_Button << " is not drawn where it is hit: inside (" << int(in.r) << ","
                                       << int(in.g) << "," << int(in.b) << ") outside (" << int(out.r) << ","
                                       << int(out.g) << "," << int(out.b) << ")";
}

bool Opened(std::string_view i_Screen)
{
    return TavrinSDKSlim::MenuManagerV1::MenuManagerBase::Instance().IsScreenOpened(i_Screen);
}

TEST(ScreensInWindow, WelcomeAndCompletedButtonsAreDrawnWhereTheHitTestFindsThem)
{
    ARENA_REQUIRE_DISPLAY();
    test::WindowScene window(540, 960);
    ASSERT_TRUE(window.Ready()) << window.Error();
    TavrinSDKSlim::BuildGameScene(window.t.engine);

    for (int i = 0; i < 60 && !Opened("Screen_Welcome"); ++i) window.Frame();
    window.Frame();
    ASSERT_TRUE(Opened("Screen_Welcome"));
    engine::GameObject* welcome =
        TavrinSDKSlim::ExtensionMethods::FindDeepChild(window.Scene().Root(0), "Screen_Welcome");
    ASSERT_NE(welcome, nullptr);
    // The welcome screen shows either the settings or the vibration button.
    engine::GameObject* settings = TavrinSDKSlim::ExtensionMethods::FindDeepChild(*welcome, "SettingsButton");
    ExpectDrawnWhereHit(window, "Screen_Welcome",
                        settings && settings->ActiveInHierarchy() ? "SettingsButton" : "VibrationButton");

    GameManager::Instance().SimulateLevelCompleted();
    for (int i = 0; i < 240 && !Opened("Screen_LevelCompleted"); ++i) window.Frame();
    for (int i = 0; i < 30; ++i) window.Frame(); // the fade-in ends
    ASSERT_TRUE(Opened("Screen_LevelCompleted"));
    ExpectDrawnWhereHit(window, "Screen_LevelCompleted", "Claim Button");
}

} // namespace
