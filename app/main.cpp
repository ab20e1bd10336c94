// arena: the game executable.
//
//   arena                 the game (a window arrives with the rendering backend; until then headless)
//   arena --headless      the same game at a fixed frame duration without a window
//   arena --headless --autoplay --levels N
//                         N level cycles played by the autopilot, then one summary line per level
//
// Every option is listed by --help.

#include "app/Autoplay.h"
#include "app/DeveloperControls.h"
#include "core/GameBootstrap.h"
#include "core/GameComponents.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/KeepAliveObject.h"
#include "core/StorageManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SqliteKeyValueStore.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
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
};

/// The shipped assets: the build's source tree, unless the working directory carries its own copy.
std::filesystem::path FindAssetRoot()
{
    if (std::filesystem::is_directory("assets/config")) return "assets";
    return ARENA_ASSET_DIR;
}

int Run(const Options& i_Options, const std::vector<app::SimulateStep>& i_Steps)
{
    engine::SetAssetRoot(FindAssetRoot());
    TavrinSDKSlim::RegisterGameComponents(engine::ComponentRegistry::Global());
    // The configuration is read and checked before anything touches the store, so a bad file
    // changes nothing that was saved.
    try
    {
        GameConfig::SetInstance(LoadGameConfig(i_Options.config.empty() ? std::string(k_GameConfigAssetPath)
                                                                        : i_Options.config));
    }
    catch (const TavrinSDKSlim::ConfigError& e)
    {
        std::fprintf(stderr, "arena: %s\n", e.what());
        return 2;
    }

    // The desktop has no vibrator: haptic requests are recorded for the developer overlay.
    engine::RecordingHapticsService haptics;
    engine::ScopedService<engine::RecordingHapticsService> hapticsScope(haptics);
    engine::Engine engine(engine::EngineSettings{0.02f, 8, i_Options.seed});

    const std::filesystem::path dataDir =
        i_Options.dataDir.empty() ? engine::DefaultDataDirectory("arena") : std::filesystem::path(i_Options.dataDir);
    engine.SetStore(engine::SqliteKeyValueStore::Open(dataDir / "settings.db"));
    TavrinSDKSlim::StorageManager::SetPersistentDataPath(dataDir.string());

    engine::PhysicsWorld physics(engine);

    app::EventPrinter printer;
    if (i_Options.events) printer.Subscribe();
    std::optional<app::Autoplay> autoplay;
    if (i_Options.autoplay)
    {
        autoplay.emplace(app::AutoplaySettings{.levels = i_Options.levels, .printEvents = i_Options.events});
        autoplay->Attach();
    }
    TavrinSDKSlim::BuildGameScene(engine);

    app::SimulateSchedule schedule(i_Steps);
    const double dt = 1.0 / i_Options.fps;
    for (long long frame = 0; !engine.QuitRequested(); ++frame)
    {
        if (i_Options.frames && frame >= *i_Options.frames) break;
        if (autoplay && autoplay->Done()) break;
        if (autoplay) autoplay->BeforeFrame();
        engine.Tick(dt);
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
    printer.Unsubscribe();
    TavrinSDKSlim::KeepAliveObject::OnApplicationQuit();
    return 0;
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
    app.add_option("--config", options.config, "Game configuration asset to load instead of the shipped one");
    app.add_option("--fps", options.fps, "Frames per second of game time in --headless runs")
        ->check(CLI::PositiveNumber);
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
    return Run(options, steps);
}
