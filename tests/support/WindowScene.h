#pragma once
// A test engine that draws into a real window: the virtual display (VirtualDisplay.h), an
// Sdl2Platform of the given size, a Gles3Renderer and an event system that gets the window's pointer.
// The clock is still driven by exact frame durations, so pictures repeat; every frame is drawn, and
// Frame() reads it back. Serves the renderer and platform tests and the render benchmark.
//
//   ARENA_REQUIRE_DISPLAY();
//   test::WindowScene w;
//   ASSERT_TRUE(w.Ready()) << w.Error();
//   ... build a scene in w.Scene() ...
//   const engine::RgbaImage frame = w.Frame();

#include "engine/input/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Sdl2Platform.h"
#include "engine/gles3/Gles3Renderer.h"
#include "engine/ui/EventSystem.h"
#include "support/TestEngine.h"
#include "support/VirtualDisplay.h"

#include <memory>
#include <string>

namespace test
{

class WindowScene
{
  public:
    /// Opens a window of `i_Width` x `i_Height` screen units; check Ready before use.
    explicit WindowScene(int i_Width = 360, int i_Height = 640)
    {
        if (VirtualDisplay::Require(&m_Error) != VirtualDisplay::eStatus::Ready) return;
        platform = engine::Sdl2Platform::Open(t.engine, {"arena test", i_Width, i_Height, true}, &m_Error);
        if (platform) renderer = engine::Gles3Renderer::Create(t.engine, *platform, {}, &m_Error);
    }
    ~WindowScene()
    {
        renderer.reset();
        platform.reset();
        engine::Screen::Reset();
        engine::PointerInput::Reset();
    }
    WindowScene(const WindowScene&) = delete;
    WindowScene& operator=(const WindowScene&) = delete;

    bool Ready() const { return renderer != nullptr; }
    const std::string& Error() const { return m_Error; }
    engine::Scene& Scene() { return t.Scene(); }

    /// Runs one frame of `i_Dt` seconds and returns what it drew.
    engine::RgbaImage Frame(double i_Dt = 1.0 / 60.0)
    {
        t.Tick(i_Dt);
        return renderer->ReadPixels();
    }

    TestEngine t;
    engine::EventSystem events{t.Scene()};
    std::unique_ptr<engine::Sdl2Platform> platform;
    std::unique_ptr<engine::Gles3Renderer> renderer;

  private:
    std::string m_Error;
};

} // namespace test
