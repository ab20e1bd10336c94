// arena: the game executable.
//
//   arena                              the game in a window (real time, paced to the target frame rate)
//   arena --window 720x1280            the same in a window of that size
//   arena --screenshot shot.png --frames 30
//                                      30 frames in a window at a fixed frame duration, then the last
//                                      one written as a PNG
//   arena --headless                   the same game at a fixed frame duration without a window
// Without a display (no DISPLAY or WAYLAND_DISPLAY, or no window can be opened) the game says so in one
// line and runs headless.
//   arena --headless --autoplay --levels N
//                                      N level cycles played by the autopilot, then one summary
//                                      line per level
//
// Every option is listed by --help.

#include "app/Autoplay.h"
#include "app/DeveloperControls.h"
#include "flow/GameBootstrap.h"
#include "analytics/services/AnalyticsLogFile.h"
#include "analytics/services/FirebaseService.h"
#include "analytics/services/RemoteConfigService.h"
#include "analytics/services/ServiceHub.h"
#include "app/GameComponents.h"
#include "core/GameConfig.h"
#include "core/GameSettings.h"
#include "flow/GameManager.h"
#include "core/KeepAliveObject.h"
#include "core/SplashScreenManager.h"
#include "core/StorageManager.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/Template.h"
#include "engine/audio/Sdl2MixerAudio.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Executable.h"
#include "engine/platform/Sdl2Platform.h"
#include "engine/platform/Services.h"
#include "engine/gles3/Gles3Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SqliteKeyValueStore.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

/// A command-line number check: a finite number from `i_Min` to `i_Max` (NaN, infinities and
/// out-of-range values are refused in words, not as 309 digits).
CLI::Validator FiniteIn(double i_Min, double i_Max, std::string i_What)
{
    return CLI::Validator(
        [=](std::string& io_Text) -> std::string
        {
            double value = 0;
            const char* end = io_Text.data() + io_Text.size();
            const auto [stop, ec] = std::from_chars(io_Text.data(), end, value);
            if (ec == std::errc() && stop == end && std::isfinite(value) && value >= i_Min && value <= i_Max)
                return {};
            return "expected " + i_What;
        },
        i_What);
}

/// A whole number from `i_Min` to `i_Max`.
CLI::Validator WholeIn(long long i_Min, long long i_Max, std::string i_What)
{
    return CLI::Validator(
        [=](std::string& io_Text) -> std::string
        {
            long long value = 0;
            const char* end = io_Text.data() + io_Text.size();
            const auto [stop, ec] = std::from_chars(io_Text.data(), end, value);
            if (ec == std::errc() && stop == end && value >= i_Min && value <= i_Max) return {};
            return "expected " + i_What;
        },
        i_What);
}

struct Options
{
    bool headless = false;
    std::optional<long long> frames;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string config;
    double fps = 60.0;
    bool events = false;
    std::vector<std::string> simulate;
    bool autoplay = false;
    int levels = 1;
    std::string window;     // "WxH", empty for the default size
    std::string screenshot; // PNG path, empty for none
    std::string assets;     // asset folder, empty to look beside the executable
    std::string analyticsLog;   // JSON-lines file of every call that reaches an analytics service
    std::string remoteConfig;   // JSON object the remote-configuration stand-in serves
    double remoteConfigDelay = 0.5;
};

/// "WxH" (e.g. "720x1280") as a window size, or nothing when malformed.
std::optional<engine::WindowSettings> ParseWindowSize(const std::string& i_Text)
{
    engine::WindowSettings settings;
    if (i_Text.empty()) return settings;
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(i_Text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 1 || h < 1)
        return std::nullopt;
    settings.width = w;
    settings.height = h;
    return settings;
}

/// The window, its renderer and the event system that gets its pointer; absent when headless.
struct Window
{
    std::unique_ptr<engine::Sdl2Platform> platform;
    std::unique_ptr<engine::Gles3Renderer> renderer;
    std::unique_ptr<engine::EventSystem> events;
};

/// Opens the window, or says in one line why the game runs headless and returns nothing.
std::unique_ptr<Window> OpenWindow(engine::Engine& io_Engine, const engine::WindowSettings& i_Settings,
                                   bool i_Screenshot)
{
    const char* suffix = i_Screenshot ? "; no screenshot is written\n" : "; running the headless autoplay demo instead\n";
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
    {
        std::fprintf(stderr, "arena: no display (DISPLAY and WAYLAND_DISPLAY are unset)%s", suffix);
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    std::string error;
    window->platform = engine::Sdl2Platform::Open(io_Engine, i_Settings, &error);
    if (window->platform) window->renderer = engine::Gles3Renderer::Create(io_Engine, *window->platform, {}, &error);
    if (!window->renderer)
    {
        std::fprintf(stderr, "arena: no window (%s)%s", error.c_str(), suffix);
        return nullptr;
    }
    window->events = std::make_unique<engine::EventSystem>(io_Engine.GetScene());
    return window;
}

int Run(const Options& i_Options, const std::vector<app::SimulateStep>& i_Steps, const engine::WindowSettings& i_Window)
{
    std::string assetError;
    const std::filesystem::path assets =
        engine::LocateAssetRoot(engine::ExecutableDirectory(), "arena", i_Options.assets, &assetError);
    if (assets.empty())
    {
        std::fprintf(stderr, "arena: %s\n", assetError.c_str());
        return 2;
    }
    engine::SetAssetRoot(assets);
    TavrinSDKSlim::RegisterGameComponents(engine::ComponentRegistry::Global());
    // The configuration is read and checked before anything touches the store, so a bad file
    // changes nothing that was saved.
    // So are the scene and every arena it will load (they stay cached for play): a broken template is
    // found now, in one line, not when its level comes.
    try
    {
        GameConfig::SetInstance(LoadGameConfig(i_Options.config.empty() ? std::string(k_GameConfigAssetPath)
                                                                        : i_Options.config));
        TavrinSDKSlim::GameSettings::SetInstance(
            TavrinSDKSlim::LoadGameSettings(TavrinSDKSlim::k_GameSettingsAssetPath));
        engine::LoadTemplate(TavrinSDKSlim::k_GameSceneAssetPath);
        TavrinSDKSlim::LoadLevelTemplates(GameConfig::Get().Levels);
    }
    catch (const TavrinSDKSlim::ConfigError& e)
    {
        std::fprintf(stderr, "arena: %s\n", e.what());
        return 2;
    }
    catch (const engine::AssetError& e)
    {
        std::fprintf(stderr, "arena: %s\n", e.what());
        return 2;
    }
    namespace StandIns = TavrinSDKSlim::StandIns;
    if (!i_Options.remoteConfig.empty())
    {
        std::string error;
        std::optional<nlohmann::json> values = StandIns::LoadRemoteConfigFile(i_Options.remoteConfig, error);
        if (!values)
        {
            std::fprintf(stderr, "arena: --remote-config %s: %s\n", i_Options.remoteConfig.c_str(), error.c_str());
            return 2;
        }
        // Served values arrive the way a remote-configuration service's would: the Firebase integration
        // reports readiness after the delay, then the settings fetch.
        StandIns::RemoteConfigService::Instance().SetValues(std::move(*values));
        StandIns::FirebaseService::Instance().Attach(static_cast<float>(i_Options.remoteConfigDelay));
    }
    std::unique_ptr<StandIns::AnalyticsLogFile> analyticsLog;
    if (!i_Options.analyticsLog.empty())
    {
        std::string error;
        analyticsLog = StandIns::AnalyticsLogFile::Open(i_Options.analyticsLog, StandIns::ServiceHub::Current(), error);
        if (!analyticsLog)
        {
            std::fprintf(stderr, "arena: --analytics-log %s: %s\n", i_Options.analyticsLog.c_str(), error.c_str());
            return 2;
        }
    }

    // The desktop has no vibrator: haptic requests are recorded for the developer overlay.
    engine::RecordingHapticsService haptics;
    engine::ScopedService<engine::RecordingHapticsService> hapticsScope(haptics);
    // The mixer outlives the engine: destroying the scene releases its audio sources.
    std::unique_ptr<engine::Sdl2MixerAudio> audio;
    std::optional<engine::ScopedService<engine::AudioService>> audioScope;
    engine::Engine engine(engine::EngineSettings{0.02f, 8, i_Options.seed});

    std::unique_ptr<Window> window;
    if (!i_Options.headless) window = OpenWindow(engine, i_Window, !i_Options.screenshot.empty());
    // A screenshot is the whole point of such a run: without a window it failed, and says so.
    if (!window && !i_Options.screenshot.empty()) return 1;
    if (window)
    {
        std::string error;
        audio = engine::Sdl2MixerAudio::Open({}, &error);
        if (audio) audioScope.emplace(*audio);
        else engine::Log::Warning("arena: no sound (" + error + ")");
    }

    const std::filesystem::path dataDir =
        i_Options.dataDir.empty() ? engine::DefaultDataDirectory("arena") : std::filesystem::path(i_Options.dataDir);
    engine.SetStore(engine::SqliteKeyValueStore::Open(dataDir / "settings.db"));
    TavrinSDKSlim::StorageManager::SetPersistentDataPath(dataDir.string());
    // Calls a killed run left in the outbox reach their services before anything this run sends.
    StandIns::ServiceHub::Current().DeliverPending();

    engine::PhysicsWorld physics(engine);

    app::EventPrinter printer;
    if (i_Options.events) printer.Subscribe();
    // Asked for a window but none could open (no display): the autopilot plays a short demo, so the run
    // ends by itself instead of idling on the welcome screen.
    const bool demo = !i_Options.headless && !window && i_Options.screenshot.empty() && !i_Options.frames;
    std::optional<app::Autoplay> autoplay;
    if (i_Options.autoplay || demo)
    {
        const int levels = i_Options.autoplay ? i_Options.levels : 3;
        autoplay.emplace(app::AutoplaySettings{.levels = levels, .printEvents = i_Options.events});
        autoplay->Attach();
    }
    // An interactive window starts behind the splash; headless and screenshot runs go straight in.
    const bool interactive = window && i_Options.screenshot.empty();
    TavrinSDKSlim::SplashScreenManager::SetShowOverride(interactive ? std::optional<bool>(true) : std::nullopt);
    TavrinSDKSlim::BuildGameScene(engine);

    app::SimulateSchedule schedule(i_Steps);
    // A window runs on measured time, paced to the target frame rate; headless runs and screenshots
    // use a fixed frame duration, so that they repeat exactly.
    const bool screenshot = window && !i_Options.screenshot.empty();
    const bool realTime = window && !screenshot;
    const std::optional<long long> frames = screenshot && !i_Options.frames ? std::optional<long long>(1) : i_Options.frames;
    const double dt = 1.0 / i_Options.fps;
    for (long long frame = 0; !engine.QuitRequested(); ++frame)
    {
        if (frames && frame >= *frames) break;
        if (autoplay && autoplay->Done()) break;
        if (autoplay) autoplay->BeforeFrame();
        engine.Tick(realTime ? window->platform->BeginFrame() : dt);
        if (autoplay) autoplay->AfterFrame();
        schedule.RunDue(engine.GetClock().Time());
    }
    if (autoplay)
    {
        autoplay->Detach();
        for (const app::LevelOutcome& outcome : autoplay->Outcomes())
            std::printf("%s\n", app::FormatOutcome(outcome).c_str());
        std::fflush(stdout);
    }
    int result = 0;
    if (screenshot)
    {
        std::string error;
        if (!window->renderer->SaveScreenshot(i_Options.screenshot, &error))
        {
            std::fprintf(stderr, "arena: --screenshot %s: %s\n", i_Options.screenshot.c_str(), error.c_str());
            result = 1;
        }
    }
    printer.Unsubscribe();
    TavrinSDKSlim::KeepAliveObject::OnApplicationQuit();
    // The hub outlives this run's store: it lets go of the store and of the log file before they close.
    StandIns::ServiceHub::Current().Reset();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"arena: a casual arena brawler"};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window at a fixed frame duration");
    app.add_option("--frames", options.frames, "Stop after N frames")
        ->check(WholeIn(0, 1'000'000'000'000, "a whole number of frames from 0 to 1000000000000"));
    app.add_option("--seed", options.seed, "Seed of every random draw (a run with the same seed repeats)");
    app.add_option("--data-dir", options.dataDir, "Folder of the stored progress and settings");
    app.add_option("--config", options.config,
                   "Game configuration file to load instead of the shipped one (relative to the working directory)");
    app.add_option("--assets", options.assets,
                   "Folder of the game's assets (default: ARENA_ASSETS, else \"assets\" beside the executable, else "
                   "<prefix>/share/arena/assets)");
    // Below one frame a second a frame's step would outlast every timer in it; above a thousand the
    // physics runs more steps than frames show.
    app.add_option("--fps", options.fps, "Frames per second of game time in --headless and --screenshot runs")
        ->check(FiniteIn(1.0, 1000.0, "a number of frames per second from 1 to 1000"));
    app.add_option("--window", options.window, "WxH: size of the window in screen units (default 540x960)");
    app.add_option("--screenshot", options.screenshot,
                   "Render --frames frames (default 1) in a window at a fixed frame duration, then write the last "
                   "one to this PNG file");
    app.add_flag("--events", options.events, "Print every level and game event as one JSON object per line");
    app.add_option("--simulate", options.simulate,
                   "OP@SECONDS: call a developer simulate operation at that game time (repeatable); OP is one "
                   "of LevelCompleted, LevelFailedWithRevive, LevelFailed, PrevLevel, NextLevel, ResetLevel, "
                   "ResetGame");
    app.add_flag("--autoplay", options.autoplay,
                 "Let the autopilot play through the input manager and print one summary line per level");
    app.add_option("--levels", options.levels, "Level cycles the autopilot plays (with --autoplay)")
        ->check(WholeIn(1, 1'000'000, "a whole number of levels from 1 to 1000000"));
    app.add_option("--analytics-log", options.analyticsLog,
                   "Append every call that reaches an analytics service to this file, one JSON object per line "
                   "(service, call, name, parameters, frame, game time)");
    app.add_option("--remote-config", options.remoteConfig,
                   "JSON object of remote settings (key: value) served by the remote-configuration stand-in");
    app.add_option("--remote-config-delay", options.remoteConfigDelay,
                   "Seconds of game time before the remote-configuration stand-in reports it is ready (default 0.5)")
        ->check(FiniteIn(0.0, 3600.0, "a number of seconds from 0 to 3600"));
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        // --help prints and succeeds; any other parse error is a usage error (exit code 2).
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    const std::optional<engine::WindowSettings> window = ParseWindowSize(options.window);
    if (!window)
    {
        std::fprintf(stderr, "arena: --window %s: expected WIDTHxHEIGHT, e.g. 720x1280\n", options.window.c_str());
        return 2;
    }
    if (options.headless && !options.screenshot.empty())
    {
        std::fprintf(stderr, "arena: --screenshot needs a window; it cannot be combined with --headless\n");
        return 2;
    }

    if (options.assets.empty())
        if (const char* fromEnvironment = std::getenv("ARENA_ASSETS")) options.assets = fromEnvironment;
    // Paths on the command line are the user's, relative to where they ran the game; asset paths
    // inside the game are relative to the asset folder.
    std::error_code ec;
    for (std::string* path : {&options.config, &options.assets, &options.dataDir, &options.screenshot,
                              &options.analyticsLog, &options.remoteConfig})
        if (!path->empty()) *path = std::filesystem::absolute(*path, ec).string();

    std::vector<app::SimulateStep> steps;
    for (const std::string& text : options.simulate)
    {
        std::string error;
        auto step = app::ParseSimulateStep(text, error);
        if (!step)
        {
            std::fprintf(stderr, "arena: --simulate %s: %s\n", text.c_str(), error.c_str());
            return 2;
        }
        steps.push_back(*step);
    }
    // Start-up checks every file it can; a template loaded later (a developer panel, say) that turns
    // out broken still ends the run in one line rather than an abort.
    try
    {
        return Run(options, steps, *window);
    }
    catch (const engine::AssetError& e)
    {
        std::fprintf(stderr, "arena: %s\n", e.what());
        return 2;
    }
    catch (const TavrinSDKSlim::ConfigError& e)
    {
        std::fprintf(stderr, "arena: %s\n", e.what());
        return 2;
    }
}
