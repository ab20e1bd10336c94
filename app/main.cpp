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
#include "app/GameComponents.h"
#include "core/GameConfig.h"
#include "core/GameSettings.h"
#include "flow/GameManager.h"
#include "ads/maxsdk/SimulatedAdNetwork.h"
#include "analytics/RemoteSettingsManager.h"
#include "analytics/services/RemoteConfigService.h"
#include "core/KeepAliveObject.h"
#include "core/SplashScreenManager.h"
#include "core/StorageManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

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
    std::string adNetwork;  // simulated ad network settings, empty for the shipped ones
    std::string remoteConfig; // remote settings in force from the start, empty for none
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
    const char* suffix = i_Screenshot ? "; running headless, no screenshot is written\n"
                                      : "; running the headless autoplay demo instead\n";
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
    try
    {
        GameConfig::SetInstance(LoadGameConfig(i_Options.config.empty() ? std::string(k_GameConfigAssetPath)
                                                                        : i_Options.config));
        TavrinSDKSlim::GameSettings::SetInstance(
            TavrinSDKSlim::LoadGameSettings(TavrinSDKSlim::k_GameSettingsAssetPath));
    }
    catch (const TavrinSDKSlim::ConfigError& e)
    {
        std::fprintf(stderr, "arena: %s\n", e.what());
        return 2;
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

    std::optional<nlohmann::json> remoteValues;
    if (!i_Options.remoteConfig.empty())
    {
        std::string error;
        remoteValues = TavrinSDKSlim::StandIns::LoadRemoteConfigFile(i_Options.remoteConfig, error);
        if (!remoteValues)
        {
            std::fprintf(stderr, "arena: --remote-config %s: %s\n", i_Options.remoteConfig.c_str(), error.c_str());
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
    if (remoteValues)
    {
        // As if fetched in an earlier run: the values are in the store before the first frame.
        auto& remote = TavrinSDKSlim::RemoteSettingsManager::Instance().FirebaseRemoteConfig;
        for (const auto& [key, value] : remoteValues->items()) remote.ApplyRemoteValue(key, value);
        TavrinSDKSlim::StorageManager::Instance().InterstitialCoolDownCounter = remote.InterstitialCoolDown.Value();
    }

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
    // Callbacks on their way finish before the scene they post to goes.
    TavrinSDKSlim::StandIns::SimulatedAdNetwork::Instance().WaitForDeliveries();
    TavrinSDKSlim::KeepAliveObject::OnApplicationQuit();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"arena: a casual arena brawler"};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window at a fixed frame duration");
    app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of every random draw (a run with the same seed repeats)");
    app.add_option("--data-dir", options.dataDir, "Folder of the stored progress and settings");
    app.add_option("--config", options.config,
                   "Game configuration file to load instead of the shipped one (relative to the working directory)");
    app.add_option("--assets", options.assets,
                   "Folder of the game's assets (default: ARENA_ASSETS, else \"assets\" beside the executable, else "
                   "<prefix>/share/arena/assets)");
    app.add_option("--fps", options.fps, "Frames per second of game time in --headless and --screenshot runs")
        ->check(CLI::PositiveNumber);
    app.add_option("--window", options.window, "WxH: size of the window in screen units (default 540x960)");
    app.add_option("--screenshot", options.screenshot,
                   "Render --frames frames (default 1) in a window at a fixed frame duration, then write the last "
                   "one to this PNG file");
    app.add_option("--ad-network", options.adNetwork,
                   "JSON settings of the simulated ad network (fill rate, latencies, failures, ad lengths); "
                   "default: config/AdNetwork.json of the assets");
    app.add_option("--remote-config", options.remoteConfig,
                   "JSON object of remote settings (key: value) in force from the start");
    app.add_flag("--events", options.events, "Print every level and game event as one JSON object per line");
    app.add_option("--simulate", options.simulate,
                   "OP@SECONDS: call a developer simulate operation at that game time (repeatable); OP is one "
                   "of LevelCompleted, LevelFailedWithRevive, LevelFailed, PrevLevel, NextLevel, ResetLevel, "
                   "ResetGame");
    app.add_flag("--autoplay", options.autoplay,
                 "Let the autopilot play through the input manager and print one summary line per level");
    app.add_option("--levels", options.levels, "Level cycles the autopilot plays (with --autoplay)")
        ->check(CLI::PositiveNumber);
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
    for (std::string* path : {&options.config, &options.assets, &options.dataDir, &options.screenshot, &options.adNetwork,
                               &options.remoteConfig})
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
    return Run(options, steps, *window);
}
