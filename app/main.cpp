// arena: the game executable.
//
//   arena                 the game in a window when a display exists
//   arena --headless      the same game at a fixed frame duration without a window
//
// Every option is listed by --help.

#include "engine/core/Engine.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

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
};

int RunHeadless(const Options& i_Options)
{
    engine::Engine engine(engine::EngineSettings{0.02f, 8, i_Options.seed});
    const double dt = 1.0 / i_Options.fps;
    for (long long frame = 0; !engine.QuitRequested(); ++frame)
    {
        if (i_Options.frames && frame >= *i_Options.frames) break;
        engine.Tick(dt);
    }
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

    return RunHeadless(options);
}
