// The SDL2 window backend: window, GLES 3.0 context, input and frame pacing (see Sdl2Platform.h).
//
// Limits: one window, one tracked pointer (left mouse button or the first finger); keyboard input is
// not read. Under X11 the context comes from EGL or GLX_EXT_create_context_es2_profile, whichever SDL
// finds; Mesa's software rasteriser (LIBGL_ALWAYS_SOFTWARE=1) serves a display without a GPU.

#include "engine/platform/Sdl2Platform.h"

#include "engine/input/Keyboard.h"
#include "engine/platform/ApplicationPause.h"

#include "engine/core/LeakCheck.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/storage/KeyValueStore.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace engine
{
namespace
{

std::string SdlError(const char* i_What) { return std::string(i_What) + ": " + SDL_GetError(); }

} // namespace

std::unique_ptr<Sdl2Platform> Sdl2Platform::Open(Engine& io_Engine, const WindowSettings& i_Settings,
                                                 std::string* o_Error)
{
    const auto fail = [&](std::string i_Reason) {
        if (o_Error) *o_Error = std::move(i_Reason);
        return nullptr;
    };
    const ScopedLeakCheckPause pause; // SDL leaves a D-Bus connection buffer behind
    // A finger is read as a finger; SDL must not also report it as a mouse (nor the mouse as a finger).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL's video stays initialised once started, for the rest of the process: shutting it down
    // closes the display connection, which unloads the GL driver, and a driver unloaded before exit
    // leaves its caches unreachable (sanitizer builds then report them as leaks). Reopening a window
    // reuses the connection.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(SdlError("cannot start SDL video"));

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the renderer draws into its own framebuffer
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (i_Settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(i_Settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(i_Settings.width, 1), std::max(i_Settings.height, 1), flags);
    if (!window)
    {
        return fail(SdlError("cannot open a window"));
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
    {
        std::string reason = SdlError("cannot create an OpenGL ES 3.0 context");
        SDL_DestroyWindow(window);
        return fail(std::move(reason));
    }
    return std::unique_ptr<Sdl2Platform>(new Sdl2Platform(io_Engine, window, context));
}

Sdl2Platform::Sdl2Platform(Engine& io_Engine, SDL_Window* i_Window, void* i_Context)
    : m_Engine(&io_Engine), m_Window(i_Window), m_Context(i_Context)
{
    UpdateMetrics();
    m_Engine->AddSubsystem(*this);
}

Sdl2Platform::~Sdl2Platform()
{
    m_Engine->RemoveSubsystem(*this);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    SDL_DestroyWindow(m_Window);
}

// ---------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------

void Sdl2Platform::SetApplicationPaused(bool i_Paused)
{
    if (i_Paused == m_ApplicationPaused) return;
    m_ApplicationPaused = i_Paused;
    // A paused app may be killed without another word: what was stored must survive a power cut too.
    if (i_Paused) m_Engine->Store().Flush();
    OnApplicationPause.Raise(i_Paused);
}

void Sdl2Platform::PlatformEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
    {
        switch (e.type)
        {
        case SDL_QUIT: m_Engine->RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: SetApplicationPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetApplicationPaused(false); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) Keyboard::Post(static_cast<int>(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                UpdateMetrics();
            else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                SetApplicationPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                SetApplicationPaused(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !m_FingerActive)
                Press(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && m_PointerDown && !m_FingerActive)
                Move(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && m_PointerDown &&
                !m_FingerActive)
                Release(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            int w = 0, h = 0;
            SDL_GetWindowSize(m_Window, &w, &h);
            const glm::vec2 at = FromWindow(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && !m_FingerActive && !m_PointerDown)
            {
                m_FingerActive = true;
                m_Finger = finger;
                Press(at);
            }
            else if (m_FingerActive && finger == m_Finger)
            {
                if (e.type == SDL_FINGERMOTION) Move(at);
                if (e.type == SDL_FINGERUP)
                {
                    Release(at);
                    m_FingerActive = false;
                }
            }
            break;
        }
        default: break;
        }
    }
}

void Sdl2Platform::Press(const glm::vec2& i_Position)
{
    m_PointerDown = true;
    PointerInput::PostDown(i_Position);
}

void Sdl2Platform::Move(const glm::vec2& i_Position)
{
    PointerInput::PostMove(i_Position);
}

void Sdl2Platform::Release(const glm::vec2& i_Position)
{
    m_PointerDown = false;
    PointerInput::PostUp(i_Position);
}

glm::vec2 Sdl2Platform::FromWindow(float i_X, float i_Y) const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    const glm::ivec2 drawable = DrawableSize();
    // Window coordinates differ from drawable pixels on high-density displays.
    const float sx = w > 0 ? static_cast<float>(drawable.x) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(drawable.y) / static_cast<float>(h) : 1.0f;
    return {i_X * sx, static_cast<float>(drawable.y) - i_Y * sy};
}

void Sdl2Platform::UpdateMetrics()
{
    const glm::ivec2 size = DrawableSize();
    float dpi = 0.0f;
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(m_Window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f) dpi = diagonal;
    Screen::SetMetrics({size.x, size.y, dpi});
}

void Sdl2Platform::Post(const PlatformInput& i_Input)
{
    SDL_Event e{};
    using eKind = PlatformInput::eKind;
    switch (i_Input.kind)
    {
    case eKind::MouseDown:
    case eKind::MouseUp:
        e.type = i_Input.kind == eKind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(m_Window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = i_Input.kind == eKind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(i_Input.position.x);
        e.button.y = static_cast<Sint32>(i_Input.position.y);
        break;
    case eKind::MouseMove:
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(m_Window);
        e.motion.state = m_PointerDown ? SDL_BUTTON_LMASK : 0;
        e.motion.x = static_cast<Sint32>(i_Input.position.x);
        e.motion.y = static_cast<Sint32>(i_Input.position.y);
        break;
    case eKind::FingerDown:
    case eKind::FingerMove:
    case eKind::FingerUp:
        e.type = i_Input.kind == eKind::FingerDown ? SDL_FINGERDOWN
                 : i_Input.kind == eKind::FingerMove ? SDL_FINGERMOTION
                                                      : SDL_FINGERUP;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = static_cast<SDL_FingerID>(i_Input.finger);
        e.tfinger.x = i_Input.position.x;
        e.tfinger.y = i_Input.position.y;
        e.tfinger.pressure = 1.0f;
        break;
    case eKind::Quit: e.type = SDL_QUIT; break;
    case eKind::Minimize:
    case eKind::Restore:
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(m_Window);
        e.window.event = i_Input.kind == eKind::Minimize ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
        break;
    }
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

// ---------------------------------------------------------------------------------------------
// Window and frames
// ---------------------------------------------------------------------------------------------

glm::ivec2 Sdl2Platform::DrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    return {w, h};
}

void Sdl2Platform::SetWindowSize(int i_Width, int i_Height)
{
    SDL_SetWindowSize(m_Window, std::max(i_Width, 1), std::max(i_Height, 1));
    UpdateMetrics();
}

void Sdl2Platform::MakeCurrent() { SDL_GL_MakeCurrent(m_Window, static_cast<SDL_GLContext>(m_Context)); }

bool Sdl2Platform::Visible() const
{
    return (SDL_GetWindowFlags(m_Window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

double Sdl2Platform::BeginFrame()
{
    using clock = std::chrono::steady_clock;
#if defined(__EMSCRIPTEN__)
    // The browser calls each frame at its animation frame: waiting here would block the page, and
    // setting a swap interval would move the loop off the animation frame onto a timer.
    const int fps = 0;
#else
    const int fps = m_Engine->GetClock().TargetFrameRate();
#endif
    const int interval = fps > 0 ? 0 : 1;
#if defined(__EMSCRIPTEN__)
    m_SwapInterval = interval;
#endif
    if (interval != m_SwapInterval)
    {
        MakeCurrent();
        SDL_GL_SetSwapInterval(interval);
        m_SwapInterval = interval;
    }
    const clock::duration period =
        fps > 0 ? std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps)) : clock::duration::zero();

    clock::time_point now = clock::now();
    if (m_FirstFrame)
    {
        m_FirstFrame = false;
        m_FrameStart = now;
        m_NextDue = now + period;
        m_LastFrameTime = fps > 0 ? 1.0 / fps : 1.0 / 60.0;
        return m_LastFrameTime;
    }
    if (fps > 0)
    {
        if (now < m_NextDue)
        {
            std::this_thread::sleep_until(m_NextDue);
            now = clock::now();
        }
        // A late frame restarts the schedule: the next one is due a full period from now.
        m_NextDue = now - m_NextDue > period ? now + period : m_NextDue + period;
    }
    m_LastFrameTime = std::min(std::chrono::duration<double>(now - m_FrameStart).count(), 0.25);
    m_FrameStart = now;
    return m_LastFrameTime;
}

void Sdl2Platform::Present()
{
    SDL_GL_SwapWindow(m_Window);
    ++m_Presented;
}

} // namespace engine
