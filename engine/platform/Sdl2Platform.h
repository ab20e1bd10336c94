#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, its input and its frame pacing.
//
// What it does each frame (it is a Subsystem; frame step 1 runs PlatformEvents):
//   - window close                  -> Engine::RequestQuit
//   - window size changes           -> engine::Screen::SetMetrics (drawable pixels, and the display's
//                                      dots per inch when SDL knows them, else 0)
//   - the left mouse button, or the first finger on a touch screen (later fingers are ignored until
//     it lifts)                     -> posted to engine::PointerInput as down / move / up; the engine
//                                      drains them right after this step into the pointer state and
//                                      the UI event system.
//     Positions are drawable pixels with the origin at the bottom-left corner, as everywhere in the
//     engine: SDL's top-left window coordinates are flipped and scaled to the drawable. Moves are
//     reported only while pressed (a finger has no hover). Mouse events that SDL makes up from
//     touches are ignored, so a finger is never seen twice.
//
// Frame pacing (BeginFrame): with a target frame rate on the engine's clock, each frame starts no
// earlier than 1 / rate after the previous one (a frame that ran late restarts the schedule from
// now rather than rushing to catch up); without one (-1), the swap waits for the display (vsync).
// BeginFrame returns the measured duration of the frame that just ended, which the game loop passes
// to Engine::Tick: a window runs on real time, unlike tests and --headless.
//
// In a browser page (Emscripten) the same code drives a canvas with a WebGL 2 context: the browser
// calls the frame once per animation frame, so BeginFrame never waits and the swap interval is the
// display's; touches arrive as fingers with the same first-finger rule. A hidden page (another tab,
// the phone's screen off) reports !Visible(): the game loop then stops ticking, and calls
// RestartFrameClock so the time spent hidden does not become one long frame.
//
// The renderer draws into the context and calls Present to show the frame.
//
// Lifetime: Open registers the platform with the engine; destroy it before the engine, and after
// any renderer drawing into its context. SDL's video subsystem, once started, stays up until the
// process exits (see Open), so a later Open reuses the display connection. Game thread only.

#include "engine/runtime/Engine.h"

#include <glm/glm.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine
{

struct WindowSettings
{
    std::string title = "Arena";
    /// Window size in screen coordinates; portrait 9:16 by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
};

/// Input pushed through SDL's own event queue (see Sdl2Platform::Post), read at the next
/// PlatformEvents exactly like real input. Used by tests and scripted runs.
struct PlatformInput
{
    enum class eKind : std::uint8_t
    {
        MouseDown = 0, ///< left button, at `position` in window coordinates (top-left origin)
        MouseMove = 1,
        MouseUp = 2,
        FingerDown = 3, ///< finger `finger` at `position` as fractions of the window (top-left origin)
        FingerMove = 4,
        FingerUp = 5,
        Quit = 6, ///< the window's close button
        Minimize = 7, ///< the window minimised: the application pauses
        Restore = 8,  ///< the window restored: the application resumes
    };
    eKind kind = eKind::MouseDown;
    glm::vec2 position{0.0f};
    std::int64_t finger = 0;
};

class Sdl2Platform final : public Subsystem
{
  public:
    /// Opens the window and its GLES 3.0 context and registers with `io_Engine`. Returns nullptr, with
    /// the reason in `o_Error`, when there is no display or no such context can be made.
    static std::unique_ptr<Sdl2Platform> Open(Engine& io_Engine, const WindowSettings& i_Settings = {},
                                              std::string* o_Error = nullptr);
    ~Sdl2Platform() override;
    Sdl2Platform(const Sdl2Platform&) = delete;
    Sdl2Platform& operator=(const Sdl2Platform&) = delete;

    void PlatformEvents() override;

    // -- frames -------------------------------------------------------------------------------------
    /// Waits until the next frame is due (see the pacing rule above) and returns the real seconds
    /// since the previous call, at most 0.25 (a stall in a debugger must not become a huge step). The
    /// first call returns one frame at the target rate (1/60 s without one).
    double BeginFrame();
    /// Shows what was drawn into the window's framebuffer.
    void Present();
    /// Seconds the last frame took, as BeginFrame measured it.
    double LastFrameTime() const { return m_LastFrameTime; }
    /// Frames shown by Present since the window opened.
    std::uint64_t PresentedFrames() const { return m_Presented; }
    /// False while the window is hidden or minimised (a browser page in the background).
    bool Visible() const;
    /// Forgets when the last frame began: the next BeginFrame returns one frame at the target rate, as
    /// the first one does. For the game loop after a pause.
    void RestartFrameClock() { m_FirstFrame = true; }

    // -- window -------------------------------------------------------------------------------------
    SDL_Window* Window() const { return m_Window; }
    /// Size of the drawable in pixels (what Screen reports).
    glm::ivec2 DrawableSize() const;
    /// Resizes the window (screen coordinates); Screen follows at once.
    void SetWindowSize(int i_Width, int i_Height);
    /// Makes the window's context current on this thread (the renderer does so before drawing).
    void MakeCurrent();

    // -- scripted input -----------------------------------------------------------------------------
    /// Pushes `i_Input` into SDL's event queue.
    void Post(const PlatformInput& i_Input);

  private:
    Sdl2Platform(Engine& io_Engine, SDL_Window* i_Window, void* i_Context);
    void UpdateMetrics();
    /// Raises OnApplicationPause on a change of state, after flushing the store on a pause.
    void SetApplicationPaused(bool i_Paused);
    /// Drawable pixels (origin bottom-left) from window coordinates (origin top-left).
    glm::vec2 FromWindow(float i_X, float i_Y) const;
    void Press(const glm::vec2& i_Position);
    void Move(const glm::vec2& i_Position);
    void Release(const glm::vec2& i_Position);

    Engine* m_Engine;
    SDL_Window* m_Window;
    void* m_Context; // SDL_GLContext
    bool m_PointerDown = false;
    bool m_FingerActive = false;
    bool m_ApplicationPaused = false;
    std::int64_t m_Finger = 0;
    int m_SwapInterval = -100; // as last set; -100 until the first frame sets it
    bool m_FirstFrame = true;
    std::chrono::steady_clock::time_point m_FrameStart;
    std::chrono::steady_clock::time_point m_NextDue;
    double m_LastFrameTime = 0.0;
    std::uint64_t m_Presented = 0;
};

} // namespace engine
