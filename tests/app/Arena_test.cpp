// Runs the arena executable as a user would and reads what it prints.

#include "support/ArenaProcess.h"
#include "support/ShippedAssets.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using test::ArenaRun;
using test::EventLines;
using test::RunArena;
using test::RunResult;

TEST_F(ArenaRun, UsageErrorsExitWithTwoAndHelpSucceeds)
{
    EXPECT_EQ(RunArena("--help").exitCode, 0);
    const RunResult unknown = RunArena("--bogus");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.out.find("--bogus"), std::string::npos);
    // An operation is written as name@seconds. Here the name is wrong; in the last call of this
    // group the time is.
    const RunResult badOp = RunArena("--headless --frames 1 --simulate Win@2" + Data());
    EXPECT_EQ(badOp.exitCode, 2);
    EXPECT_NE(badOp.out.find("unknown operation 'Win'"), std::string::npos);
    EXPECT_EQ(RunArena("--headless --frames 1 --simulate LevelCompleted@soon" + Data()).exitCode, 2);

    // Numbers that parse but cannot be played: each is refused in one short line.
    const std::pair<const char*, const char*> numbers[] = {
        {"--fps nan", "frames per second from 1 to 1000"},
        {"--fps 1e-9", "frames per second from 1 to 1000"},
        {"--fps 1e400", "frames per second from 1 to 1000"},
        {"--frames 18446744073709551626", "whole number of frames"},
        {"--levels 0", "whole number of levels"},
        {"--simulate NextLevel@nan", "not a number of seconds"},
        {"--simulate NextLevel@inf", "not a number of seconds"},
    };
    // What makes these values special: nan fails every ordered comparison, so a careless range
    // test can let it through; 1e400 is beyond a double; 18446744073709551626 is 2^64 + 10 and
    // would wrap to 10 in 64 bits; 1e-9 is positive but below the lowest rate.
    for (const auto& [option, expected] : numbers)
    {
        const RunResult r = RunArena(std::string("--headless --frames 1 ") + option + Data());
        EXPECT_EQ(r.exitCode, 2) << option;
        EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
        EXPECT_LT(r.out.size(), 200u) << r.out;
    }
}

TEST_F(ArenaRun, ABrokenTemplateIsOneLineNamingItExitTwoBeforeAnythingIsStored)
{
    const std::filesystem::path shipped = test::ShippedAssetDir();
    // A copy of the shipped assets (as links) with one file replaced.
    int copies = 0;
    // Builds a new asset root per call, assets0, assets1 and so on, and returns its path. For
    // levels/Level1.json the other top-level entries are linked whole, levels becomes a real
    // folder with links to its other files, and Level1.json is written fresh. The path must be
    // exactly one folder deep, or files beside an inner folder would be left out.
    const auto assetsWith = [&](const std::string& i_AssetPath, const std::string& i_Text)
    {
        const std::filesystem::path root = dataDir / ("assets" + std::to_string(copies++));
        const std::filesystem::path replaced(i_AssetPath);
        const std::filesystem::path folder = replaced.parent_path();
        std::filesystem::create_directories(root / folder);
        // The links point to entry.path(), so the shipped folder has to be absolute; a relative
        // target would be looked up from the link's own folder.
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != *folder.begin())
                std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
        // The replaced file must not be linked: opening a link with "w" would empty the shipped
        // file behind it.
        for (const auto& entry : std::filesystem::directory_iterator(shipped / folder))
            if (entry.path().filename() != replaced.filename())
                std::filesystem::create_symlink(entry.path(), root / folder / entry.path().filename());
        FILE* f = std::fopen((root / replaced).c_str(), "w");
        std::fputs(i_Text.c_str(), f);
        std::fclose(f);
        return root.string();
    };
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(std::ifstream(shipped / "levels" / "Level1.json"));
    // Breaks one value of a level that is otherwise as shipped: index 2 is the third spawn point,
    // and the expected message gives the same path.
    level["components"][0]["m_PlayerSpawnPoints"][2] = nullptr;

    const struct
    {
        std::string file;
        std::string text;
        std::string expected;
    } cases[] = {
        {"levels/Level1.json", "{", "invalid JSON"},
        {"levels/Level1.json", level.dump(), "/components/0/m_PlayerSpawnPoints/2: is empty"},
        {"levels/Level2.json", R"({"name": "Level2", "components": []})", "is not a level template"},
        {"levels/Level3.json", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
        {"items/EnergyItem.json", R"({"name": "EnergyItem", "transform": {"scale": 1e400}})", "number overflow"},
        {"scenes/Game.json", R"({"name": "Game", "components": [{"type": "NoSuchThing"}]})", "NoSuchThing"},
    };
    // The cases go from broken syntax through wrong content to limits: the 100000 brackets are
    // balanced, so only the depth is at fault, and 1e400 is well-formed JSON whose value does not
    // fit a double.
    for (const auto& c : cases)
    {
        const RunResult r = RunArena("--assets " + assetsWith(c.file, c.text) + " --headless --frames 5" + Data());
        EXPECT_EQ(r.exitCode, 2) << c.file << ": " << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.file), std::string::npos) << "the message names the file: " << r.out;
        EXPECT_EQ(test::Lines(r.out).size(), 1u) << r.out;
    }
    // The cases share one data folder, so this one check covers them all.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "settings.db")) << "nothing is written to the store";
}

TEST_F(ArenaRun, BadConfigurationIsOneClearLineExitTwoAndNothingStored)
{
    // The folder has to exist first, because fopen() does not create it and the files are written
    // while the table of cases is built.
    std::filesystem::create_directories(dataDir);
    const auto write = [&](const char* i_Name, const char* i_Text) {
        const auto path = dataDir / i_Name;
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(i_Text, f);
        std::fclose(f);
        return path.string();
    };
    const struct
    {
        std::string file;
        std::string expected;
    } cases[] = {
        {(dataDir / "missing.json").string(), "file not found"},
        {write("broken.json", "{ \"Levels\": "), "invalid JSON"},
        {write("wrongtype.json", "{ \"Levels\": { \"PlayerNumber\": \"five\" } }"), "Levels.PlayerNumber"},
        {write("empty.json", "{ \"Levels\": { \"PlayerNumber\": [] } }"), "Levels.PlayerNumber"},
        {write("nolevel.json", "{ \"Levels\": { \"Levels\": [\"levels/Level1.json\", \"levels/Nowhere.json\"] } }"),
         "Levels.Levels[1]: names the level template \"levels/Nowhere.json\", which does not exist"},
    };
    // A text and an empty list are both refused under the setting's name. The last case has valid
    // JSON and the right types; it fails because the second entry, index 1, names a template that
    // is not there.
    for (const auto& c : cases)
    {
        const RunResult r = RunArena("--headless --frames 5 --config " + c.file + Data());
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.file), std::string::npos) << "the message names the file: " << r.out;
        EXPECT_EQ(test::Lines(r.out).size(), 1u) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir / "settings.db")) << "nothing is written to the store";
}

TEST_F(ArenaRun, FilesComeFromWhereTheUserSays)
{
    // A command-line path is relative to where the game was started.
    std::filesystem::create_directories(dataDir / "here");
    FILE* f = std::fopen((dataDir / "here" / "mine.json").c_str(), "w");
    std::fputs("{ \"Levels\": ", f);
    std::fclose(f);
    // The file is broken on purpose: "invalid JSON" proves that it was found and read from the
    // folder given as the second argument.
    RunResult r = RunArena("--headless --frames 1 --config ./mine.json" + Data(), dataDir / "here");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("invalid JSON"), std::string::npos) << "the file in the working directory was read: " << r.out;

    // Another asset folder, through the flag and through ARENA_ASSETS: a copy whose SDK settings are
    // damaged, which start-up reads and refuses like the game configuration.
    const std::filesystem::path assets = dataDir / "assets";
    // A real folder, so that one file in it can be damaged while the rest of the assets are links.
    // GameConfig.json is copied as shipped, which leaves GameSettings.json as the one to be
    // refused.
    std::filesystem::create_directories(assets / "config");
    const std::filesystem::path shipped = test::ShippedAssetDir();
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().filename() != "config") std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
    std::filesystem::copy_file(shipped / "config" / "GameConfig.json", assets / "config" / "GameConfig.json");
    f = std::fopen((assets / "config" / "GameSettings.json").c_str(), "w");
    std::fputs("{ \"RateUs\": { \"RateUsLevels\": \"often\" } }", f);
    std::fclose(f);
    for (const std::string& how : {"--assets " + assets.string() + " ", "ARENA_ASSETS=" + assets.string() + " "})
    {
        // The first form belongs among the arguments; the second is an environment setting that
        // goes in front of the command, so each takes its own helper.
        const bool flag = how.starts_with("--");
        r = flag ? RunArena(how + "--headless --frames 1" + Data()) : test::RunArenaWith(how, "--headless --frames 1" + Data());
        EXPECT_EQ(r.exitCode, 2) << how;
        EXPECT_NE(r.out.find("GameSettings.json"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("RateUs.RateUsLevels"), std::string::npos) << r.out;
        EXPECT_EQ(test::Lines(r.out).size(), 1u) << r.out;
    }
    EXPECT_EQ(RunArena("--assets " + (dataDir / "nowhere").string() + " --headless --frames 1" + Data()).exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "settings.db")) << "nothing is written to the store";
}

TEST_F(ArenaRun, EventsOfASimulatedWinAndTheResumeOnTheNextLaunch)
{
    // The run must outlast the last simulated operation: at 60 frames a second, 200 frames are
    // about 3.3 seconds, past the reset at 2.5.
    const RunResult first =
        RunArena("--headless --frames 200 --events --simulate LevelCompleted@1 --simulate ResetGame@2.5" + Data());
    ASSERT_EQ(first.exitCode, 0) << first.out;
    // Level and game events, with the screen lines set aside for their own check.
    std::vector<nlohmann::json> lines;
    // Filled together with lines, so an index means the same event in both: 4 is OnLevelCompleted
    // and 6 the load of the next level.
    std::vector<std::string> names;
    std::vector<std::string> screens;
    for (const auto& l : EventLines(first.out))
    {
        const std::string event = l["event"];
        // substr(6) cuts off "Screen", so ScreenOpened for the welcome screen becomes "Opened
        // Screen_Welcome".
        if (event == "ScreenOpened" || event == "ScreenClosed")
            screens.push_back(event.substr(6) + " " + l["screen"].get<std::string>());
        else
        {
            lines.push_back(l);
            names.push_back(event);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"OnLevelLoaded", "OnGameReset", "OnLevelLoaded", "OnLevelStarted",
                                                "OnLevelCompleted", "OnGameReset", "OnLevelLoaded"}));
    EXPECT_EQ(lines[4]["state"], "Finished");
    EXPECT_EQ(lines[4]["level"], 1) << "the win is reported for the level just played";
    EXPECT_EQ(lines[6]["level"], 2);
    // Operations take effect on a frame, so the win may be up to one frame of 1/60 second away
    // from the time asked for.
    EXPECT_NEAR(lines[4]["time"].get<double>(), 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(screens, (std::vector<std::string>{"Opened Screen_Welcome", "Closed Screen_Welcome", "Opened Screen_Game",
                                                  "Closed Screen_Game", "Opened Screen_LevelCompleted",
                                                  "Closed Screen_LevelCompleted"}));

    const RunResult second = RunArena("--headless --frames 2 --events" + Data());
    const auto again = EventLines(second.out);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0]["level"], 2) << "a launch resumes at the highest level reached";
}

TEST_F(ArenaRun, AutoplayPlaysASeededLevelToItsEnd)
{
    const RunResult run = RunArena("--headless --autoplay --levels 1 --seed 1 --events" + Data());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("level 1 won time="), std::string::npos) << run.out;

    std::vector<std::string> flow;
    int kills = 0, deaths = 0;
    for (const auto& line : EventLines(run.out))
    {
        const std::string name = line["event"];
        // Kill and Death are counted, names beginning with On go into the flow, and other events,
        // such as those of the screens, are passed over.
        if (name == "Kill") ++kills;
        else if (name == "Death") ++deaths;
        else if (name.rfind("On", 0) == 0) flow.push_back(name);
    }
    EXPECT_EQ(flow, (std::vector<std::string>{"OnLevelLoaded", "OnLevelStarted", "OnLevelCompleted"}))
        << "the welcome tap starts the level and the last rival's death completes it";
    const int bots = 2; // level 1 holds three characters
    EXPECT_EQ(deaths, bots);
    EXPECT_EQ(kills, bots);

    // Data() ends with the folder's path, so the suffix names a second, fresh one; in the first
    // folder the run would resume after level 1.
    const RunResult again = RunArena("--headless --autoplay --levels 1 --seed 1" + Data() + "-again");
    // Only the first run printed events, so the comparison starts at the result line and goes on
    // to the end of the output.
    EXPECT_EQ(again.out.substr(again.out.find("level 1")), run.out.substr(run.out.find("level 1 won")))
        << "a seeded run repeats";
}

} // namespace
