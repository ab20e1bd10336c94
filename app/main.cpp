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
#include "app/Replay.h"
#include "flow/GameBootstrap.h"
#include "analytics/services/AnalyticsLogFile.h"
#include "analytics/services/FirebaseService.h"
#include "analytics/services/RemoteConfigService.h"
#include "analytics/services/ServiceHub.h"
#include "app/GameComponents.h"
#include "app/Startup.h"
#include "core/GameConfig.h"
#include "core/GameSettings.h"
#include "flow/GameManager.h"
#include "ads/maxsdk/SimulatedAdNetwork.h"
#include "analytics/RemoteSettingsManager.h"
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
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/platform/DesktopUrlService.h"
#include "engine/net/CurlHttpService.h"
#include "engine/video/FfmpegVideoService.h"
#include "engine/platform/Screen.h"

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
    bool dev = false;       // developer aids on (development builds only)
    std::string record;     // input recording to write, empty for none
    std::string replay;     // input recording to play back, empty for none
    std::string adNetwork;  // simulated ad network settings, empty for the shipped ones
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

int Run(const Options& i_Options, const std::vector<app::SimulateStep>& i_Steps, const engine::WindowSettings& i_Window,
        const std::optional<app::Replay>& i_Replay)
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
    // The configuration, the scene and every arena are read and checked before anything touches the
    // store, so a bad file is one line and changes nothing that was saved.
    if (!app::LoadStartupFiles(i_Options.config.empty() ? std::string(k_GameConfigAssetPath) : i_Options.config))
        return 2;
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
    if (i_Options.dev)
    {
        DebugVariablesEditor& debug = GameConfig::Instance()->Debug;
        debug.m_DebugMode = debug.m_ShowFPSCounter = debug.m_ShowGameLoopButtons = true;
    }

    // The ad network this build runs against is simulated; its settings are checked before the game starts.
    {
        const std::filesystem::path file =
            i_Options.adNetwork.empty() ? assets / "config/AdNetwork.json" : std::filesystem::path(i_Options.adNetwork);
        std::string error;
        std::optional<TavrinSDKSlim::StandIns::AdNetworkSettings> network =
            TavrinSDKSlim::StandIns::LoadAdNetworkSettings(file, error);
        if (!network)
        {
            std::fprintf(stderr, "arena: --ad-network %s\n", error.c_str());
            return 2;
        }
        // A person closes an ad in an interactive window; everywhere else it closes once it has played.
        const bool interactive = !i_Options.headless && i_Options.screenshot.empty() && !i_Options.autoplay;
        network->closeAutomatically = !interactive || !std::getenv("DISPLAY");
        TavrinSDKSlim::StandIns::SimulatedAdNetwork::Instance().Configure(*network);
        TavrinSDKSlim::StandIns::SimulatedAdNetwork::Instance().Seed(i_Options.seed);
    }

    // The desktop has no vibrator: haptic requests are recorded for the developer overlay.
    engine::RecordingHapticsService haptics;
    engine::ScopedService<engine::RecordingHapticsService> hapticsScope(haptics);
    // The mixer outlives the engine: destroying the scene releases its audio sources.
    std::unique_ptr<engine::Sdl2MixerAudio> audio;
    std::optional<engine::ScopedService<engine::AudioService>> audioScope;
    engine::Engine engine(engine::EngineSettings{0.02f, 8, i_Replay ? i_Replay->seed : i_Options.seed});
    // Links open in the desktop's browser from a window; headless runs keep them for the developer.
    engine::DesktopUrlService desktopUrls;
    engine::RecordingUrlService recordedUrls;
    engine::UrlService& urls = !i_Options.headless ? static_cast<engine::UrlService&>(desktopUrls) : recordedUrls;
    engine::ScopedService<engine::UrlService> urlScope(urls);
    engine::CurlHttpService http;
    engine::ScopedService<engine::HttpService> httpScope(http);
    engine::FfmpegVideoService video;
    engine::ScopedService<engine::VideoService> videoScope(video);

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
    // A recording and its replay both start from a fresh store, so the replay repeats anywhere.
    if (i_Replay || !i_Options.record.empty()) engine.SetStore(std::make_unique<engine::MemoryKeyValueStore>());
    else engine.SetStore(engine::SqliteKeyValueStore::Open(dataDir / "settings.db"));
    // The replay taps the screens as the recorded window did: at the recorded size, through an event system.
    std::optional<engine::EventSystem> replayEvents;
    if (i_Replay) engine::Screen::SetResolution(i_Replay->width, i_Replay->height);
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
        autoplay.emplace(app::AutoplaySettings{.levels = levels, .printEvents = i_Options.events, .seed = i_Options.seed});
        autoplay->Attach();
    }
    // An interactive window starts behind the splash; headless and screenshot runs go straight in.
    const bool interactive = window && i_Options.screenshot.empty();
    TavrinSDKSlim::SplashScreenManager::SetShowOverride(interactive ? std::optional<bool>(true) : std::nullopt);
    TavrinSDKSlim::BuildGameScene(engine);

    if (i_Replay) replayEvents.emplace();
    app::SimulateSchedule schedule(i_Steps);
    app::InputRecorder recorder;
    if (!i_Options.record.empty())
    {
        std::string error;
        if (!recorder.Open(i_Options.record, i_Options.seed, engine::Screen::Width(), engine::Screen::Height(), error))
        {
            std::fprintf(stderr, "arena: --record %s: %s\n", i_Options.record.c_str(), error.c_str());
            return 2;
        }
    }
    // A window runs on measured time, paced to the target frame rate; headless runs and screenshots
    // use a fixed frame duration, so that they repeat exactly.
    const bool screenshot = window && !i_Options.screenshot.empty();
    const bool realTime = window && !screenshot;
    std::optional<long long> frames = screenshot && !i_Options.frames ? std::optional<long long>(1) : i_Options.frames;
    if (i_Replay) frames = static_cast<long long>(i_Replay->frames.size());
    const double dt = 1.0 / i_Options.fps;
    for (long long frame = 0; !engine.QuitRequested(); ++frame)
    {
        if (frames && frame >= *frames) break;
        if (autoplay && autoplay->Done()) break;
        if (autoplay) autoplay->BeforeFrame();
        double frameDt = realTime ? window->platform->BeginFrame() : dt;
        if (i_Replay)
        {
            const app::ReplayFrame& recorded = i_Replay->frames[static_cast<std::size_t>(frame)];
            for (const engine::PointerEvent& e : recorded.events) engine::PointerInput::Post(e);
            frameDt = recorded.dt;
        }
        recorder.BeginFrame(frameDt);
        engine.Tick(frameDt);
        if (autoplay) autoplay->AfterFrame();
        schedule.RunDue(engine.GetClock().Time());
    }
    // Input after the last frame (the autopilot lifting its finger) is not part of the recording.
    recorder.Close();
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
    if (i_Replay || !i_Options.record.empty())
    {
        const long long played = i_Replay ? static_cast<long long>(i_Replay->frames.size()) : recorder.Frames();
        const TavrinSDKSlim::StorageManager& storage = TavrinSDKSlim::StorageManager::Instance();
        std::printf("%s: %lld frames, level %d, score %d, high score %d\n", i_Replay ? "replay" : "record", played,
                    storage.CurrentLevel(), storage.CurrentScore(), storage.HighScore());
        std::fflush(stdout);
    }
    printer.Unsubscribe();
    // Callbacks on their way finish before the scene they post to goes.
    TavrinSDKSlim::StandIns::SimulatedAdNetwork::Instance().WaitForDeliveries();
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
    app.add_option("--ad-network", options.adNetwork,
                   "JSON settings of the simulated ad network (fill rate, latencies, failures, ad lengths); "
                   "default: config/AdNetwork.json of the assets");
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
    app.add_flag("--dev", options.dev,
                 "Development builds: switch the developer aids on (game-loop buttons, frame-rate counter, shortcuts)");
    app.add_option("--record", options.record,
                   "Development builds: write the seed and every pointer event with its frame to FILE (from a fresh store)");
    app.add_option("--replay", options.replay,
                   "Development builds: play FILE back headless to the same outcome (from a fresh store)");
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
                              &options.analyticsLog, &options.remoteConfig, &options.record, &options.replay,
                              &options.adNetwork})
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
    // The developer aids exist only in development builds; a release build refuses to switch them on.
    if ((options.dev || !options.record.empty() || !options.replay.empty()) &&
        !TavrinSDKSlim::DebugVariablesEditorBase::IsDevelopmentBuild())
    {
        std::fprintf(stderr, "arena: --dev, --record and --replay need a development build (cmake --preset dev)\n");
        return 2;
    }
    std::optional<app::Replay> replay;
    if (!options.replay.empty())
    {
        if (options.autoplay || !options.screenshot.empty() || !options.record.empty())
        {
            std::fprintf(stderr, "arena: --replay plays the recorded input alone; it cannot be combined with "
                                 "--autoplay, --screenshot or --record\n");
            return 2;
        }
        std::string error;
        replay = app::LoadReplay(options.replay, error);
        if (!replay)
        {
            std::fprintf(stderr, "arena: --replay %s: %s\n", options.replay.c_str(), error.c_str());
            return 2;
        }
        options.headless = true;
    }
    // Start-up checks every file it can; a template loaded later (a developer panel, say) that turns
    // out broken still ends the run in one line rather than an abort.
    try
    {
        return Run(options, steps, *window, replay);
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
