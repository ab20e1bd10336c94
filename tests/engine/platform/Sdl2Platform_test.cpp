// The SDL2 window on a virtual display: input pushed through SDL's event queue reaches the pointer
// state and the UI, window changes reach the screen metrics, and frames are paced.

#include "engine/platform/Sdl2Platform.h"

#include "engine/input/Pointer.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "support/WindowScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{

using engine::PlatformInput;
using eKind = engine::PlatformInput::eKind;

/// A joystick-like input area: the knob appears where the pointer goes down and follows the drag.
class KnobArea : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler
{
  public:
    engine::GameObject* knob = nullptr;
    void OnPointerDown(const engine::PointerEventData& e) override { Place(e.position, true); }
    void OnDrag(const engine::PointerEventData& e) override { Place(e.position, true); }
    void OnPointerUp(const engine::PointerEventData& e) override { Place(e.position, false); }

  private:
    void Place(const glm::vec2& i_Screen, bool i_Shown)
    {
        knob->SetActive(i_Shown);
        knob->GetTransform().SetPosition({i_Screen.x, i_Screen.y, 0.0f}); // screen-space UI: world = pixels
    }
};

struct PlatformScene : ::testing::Test
{
    void SetUp() override
    {
        ARENA_REQUIRE_DISPLAY();
        w = std::make_unique<test::WindowScene>(360, 640);
        ASSERT_TRUE(w->Ready()) << w->Error();
    }
    std::unique_ptr<test::WindowScene> w;
};

TEST_F(PlatformScene, MouseAndFirstFingerReachThePointerStateAndTheUiInBottomLeftPixels)
{
    auto& canvas = w->Scene().CreateObject("HUD").AddComponent<engine::Canvas>();
    engine::GameObject& areaObject = w->Scene().CreateObject("Input Area", &canvas.GetGameObject());
    auto& areaRect = areaObject.AddComponent<engine::RectTransform>();
    areaRect.SetAnchors({0, 0}, {1, 1});
    areaRect.SetSizeDelta({0, 0});
    areaObject.AddComponent<engine::Image>().SetColor({0, 0, 0, 0}); // invisible, but hit by the pointer
    auto& area = areaObject.AddComponent<KnobArea>();
    area.knob = &w->Scene().CreateObject("Knob", &canvas.GetGameObject());
    area.knob->AddComponent<engine::RectTransform>().SetSizeDelta({40, 40});
    area.knob->AddComponent<engine::Image>().SetColor(engine::colors::Red);
    area.knob->SetActive(false);

    const auto knobAt = [&](const engine::RgbaImage& i_Frame, glm::vec2 i_At) {
        const engine::Rgba8 p = i_Frame.PixelAtScreen(static_cast<int>(i_At.x), static_cast<int>(i_At.y));
        return p.r > 200 && p.g < 50;
    };

    // The virtual display's own pointer enters the new window at its centre; let that pass first.
    w->Frame();
    w->Frame();
    // The mouse, in window coordinates from the top-left corner.
    w->platform->Post({eKind::MouseDown, {90, 160}});
    engine::RgbaImage frame = w->Frame();
    EXPECT_TRUE(engine::Pointer::IsDown());
    EXPECT_EQ(engine::Pointer::Position(), glm::vec2(90, 480));
    EXPECT_TRUE(knobAt(frame, {90, 480})) << "the press put the knob under the pointer";
    EXPECT_FALSE(knobAt(frame, {90, 160})) << "not at the unflipped position";

    w->platform->Post({eKind::MouseMove, {200, 500}});
    frame = w->Frame();
    EXPECT_EQ(engine::Pointer::Position(), glm::vec2(200, 140));
    EXPECT_TRUE(knobAt(frame, {200, 140})) << "the drag moved it";

    w->platform->Post({eKind::MouseUp, {200, 500}});
    frame = w->Frame();
    EXPECT_FALSE(engine::Pointer::IsDown());
    EXPECT_FALSE(knobAt(frame, {200, 140})) << "the release hid it";

    // Fingers, as fractions of the window from the top-left; only the first one counts.
    w->platform->Post({eKind::FingerDown, {0.25f, 0.75f}, 1});
    w->platform->Post({eKind::FingerDown, {0.9f, 0.1f}, 2});
    w->platform->Post({eKind::FingerMove, {0.9f, 0.2f}, 2});
    frame = w->Frame();
    EXPECT_TRUE(engine::Pointer::IsDown());
    EXPECT_EQ(engine::Pointer::Position(), glm::vec2(90, 160));
    EXPECT_TRUE(knobAt(frame, {90, 160}));
    w->platform->Post({eKind::FingerUp, {0.9f, 0.2f}, 2});
    w->Frame();
    EXPECT_TRUE(engine::Pointer::IsDown()) << "a second finger lifting ends nothing";
    w->platform->Post({eKind::FingerUp, {0.25f, 0.75f}, 1});
    w->Frame();
    EXPECT_FALSE(engine::Pointer::IsDown());
    EXPECT_FALSE(w->events.IsPointerDown());
}

TEST_F(PlatformScene, WindowSizeReachesScreenAndCanvasesAndTheCloseButtonQuits)
{
    EXPECT_EQ(engine::Screen::Size(), glm::vec2(360, 640)) << "opening the window sets the metrics";
    // A full-screen image: it must still cover the screen after a resize.
    auto& canvas = w->Scene().CreateObject("Background").AddComponent<engine::Canvas>();
    engine::GameObject& fill = w->Scene().CreateObject("Fill", &canvas.GetGameObject());
    auto& rect = fill.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    fill.AddComponent<engine::Image>().SetColor(engine::colors::Blue);

    w->platform->SetWindowSize(300, 500);
    EXPECT_EQ(engine::Screen::Width(), 300);
    EXPECT_EQ(engine::Screen::Height(), 500);
    const engine::RgbaImage frame = w->Frame();
    EXPECT_EQ(frame.width, 300);
    EXPECT_EQ(frame.height, 500);
    EXPECT_GT(frame.PixelAtScreen(295, 495).b, 200) << "the canvas was laid out again for the new size";
    EXPECT_GE(engine::Screen::Dpi(), 0.0f);

    EXPECT_FALSE(w->t.engine.QuitRequested());
    w->platform->Post({eKind::Quit});
    w->Frame();
    EXPECT_TRUE(w->t.engine.QuitRequested());
    EXPECT_GE(w->platform->PresentedFrames(), 2u);
}

TEST_F(PlatformScene, MinimisingPausesTheApplicationAndRestoringResumesItOncePerChange)
{
    std::vector<bool> pauses;
    engine::OnApplicationPause.Add(this, [&](bool i_Paused) { pauses.push_back(i_Paused); });
    w->t.engine.Store().SetInt("Kept", 1);
    w->platform->Post({eKind::Minimize});
    w->platform->Post({eKind::Minimize});
    w->Frame();
    w->platform->Post({eKind::Restore});
    w->platform->Post({eKind::Restore});
    w->Frame();
    engine::OnApplicationPause.Remove(this);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(w->t.engine.Store().GetInt("Kept", 0), 1);
}

TEST_F(PlatformScene, FramesArePacedToTheTargetRateAndMeasured)
{
    using clock = std::chrono::steady_clock;
    w->t.Clock().SetTargetFrameRate(20);
    EXPECT_DOUBLE_EQ(w->platform->BeginFrame(), 0.05) << "the first frame assumes one period";
    // Only lower bounds: pacing waits at least its period, while a loaded machine may make any
    // frame later than that.
    const clock::time_point start = clock::now();
    double measured = 0.0;
    for (int i = 0; i < 4; ++i) measured += w->platform->BeginFrame();
    const double elapsed = std::chrono::duration<double>(clock::now() - start).count();
    EXPECT_GE(elapsed, 0.15);
    EXPECT_GE(measured, 0.15);

    // A frame that runs late is measured as it was, and the schedule restarts from then instead of
    // hurrying the next frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_GT(w->platform->BeginFrame(), 0.14);
    const double next = w->platform->BeginFrame();
    EXPECT_GT(next, 0.045);
    EXPECT_DOUBLE_EQ(w->platform->LastFrameTime(), next);

    // After a pause (a page in the background) the time away is no frame: the next is one period again.
    EXPECT_TRUE(w->platform->Visible());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    w->platform->RestartFrameClock();
    EXPECT_DOUBLE_EQ(w->platform->BeginFrame(), 0.05);
}

} // namespace
