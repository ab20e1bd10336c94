// The analytics log and the served remote settings, through the executable as a user runs it.

#include "engine/storage/SqliteKeyValueStore.h"
#include "support/ArenaProcess.h"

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
using test::RunArena;
using test::RunResult;

// Each line has to be one whole JSON value: parse() throws on a torn or blank line. A file that
// cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLog(const std::filesystem::path& i_File)
{
    std::vector<nlohmann::json> calls;
    std::ifstream in(i_File);
    for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line));
    return calls;
}

class ArenaAnalytics : public ArenaRun
{
  protected:
    std::string Write(const char* i_Name, const char* i_Text)
    {
        std::filesystem::create_directories(dataDir);
        const auto path = dataDir / i_Name;
        std::ofstream(path) << i_Text;
        return path.string();
    }
    std::filesystem::path Log(const char* i_Name = "analytics.jsonl") const { return dataDir / i_Name; }
};

TEST_F(ArenaAnalytics, AutoplayWritesTheLevelRowsOfEveryLevelInOrder)
{
    const RunResult r =
        RunArena("--headless --autoplay --levels 3 --seed 1 --analytics-log " + Log().string() + Data());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::vector<std::string> expected;
    for (int level = 1; level <= 3; ++level)
    {
        ASSERT_NE(r.out.find("level " + std::to_string(level) + " won"), std::string::npos) << r.out;
        // The two services write the level differently: for level 1 the GameAnalytics rows carry
        // "01" and the AppMetrica rows "1".
        const std::string id = (level < 10 ? "0" : "") + std::to_string(level);
        const std::string n = std::to_string(level);
        // Eight rows a level, 24 in all. The buffer rows end in a space because that call has an
        // empty name and the rows below are joined as service, call, name.
        for (const std::string& row : std::vector<std::string>{
                 "GameAnalytics NewDesignEvent LevelStarted:LevelId:" + id, "GameAnalytics NewProgressionEvent Start " + id,
              "AppMetrica ReportEvent level_start level=" + n, std::string("AppMetrica SendEventsBuffer "),
              "GameAnalytics NewDesignEvent LevelCompleted:LevelId:" + id,
              "GameAnalytics NewProgressionEvent Complete " + id, "AppMetrica ReportEvent level_finish level=" + n,
              "AppMetrica SendEventsBuffer "})
            expected.push_back(row);
    }
    std::vector<std::string> rows;
    bool started = false;
    bool skipBuffer = false;
    double lastTime = 0.0;
    for (const nlohmann::json& call : ReadLog(Log()))
    {
        const std::string service = call["service"], name = call["name"], what = call["call"];
        // Checked before any filtering, so it covers the calls of every service.
        EXPECT_GE(call["time"].get<double>(), lastTime) << "game time only moves forward";
        lastTime = call["time"];
        // Calls made at launch, before the first LevelStarted, are left out; once set, the flag
        // stays set.
        started = started || name.rfind("LevelStarted", 0) == 0;
        if (!started || (service != "GameAnalytics" && service != "AppMetrica")) continue;
        // The autopilot also watches reward videos; their rows (and the buffer send that closes them)
        // belong to the ad occurrences, not to the levels.
        const bool adRow = name.rfind("ad_", 0) == 0 || name == "video_ads_watch";
        // An ad row arms skipBuffer; the next buffer send is dropped and disarms it. Of ad_show,
        // SendEventsBuffer, SendEventsBuffer only the last becomes a row. A level row in between
        // disarms it too, and then the buffer send counts.
        if (adRow || (skipBuffer && what == "SendEventsBuffer"))
        {
            skipBuffer = adRow;
            continue;
        }
        skipBuffer = false;
        std::string row = service + " " + what + " " + name;
        // Adds the first parameter, a padded text for progression and a number for ReportEvent,
        // which gives "Start 01" and "level=1".
        if (what == "NewProgressionEvent") row += " " + call["params"][0]["value"].get<std::string>();
        if (what == "ReportEvent") row += " level=" + std::to_string(call["params"][0]["value"].get<int>());
        rows.push_back(row);
    }
    // Compares whole lists, so an extra, missing or misplaced row fails.
    EXPECT_EQ(rows, expected);
}

TEST_F(ArenaAnalytics, ServedRemoteSettingsStayInForceInLaterRuns)
{
    const std::string config = Write("remote.json", R"({"IsBannerEnabled": true, "MaxContinueAmount": 2})");
    const RunResult first = RunArena("--headless --frames 200 --remote-config " + config + " --analytics-log " +
                                     Log().string() + Data());
    ASSERT_EQ(first.exitCode, 0) << first.out;
    std::vector<std::string> calls;
    for (const nlohmann::json& call : ReadLog(Log()))
        calls.push_back(call["service"].get<std::string>() + "." + call["call"].get<std::string>() + "(" +
                        call["name"].get<std::string>() + ")");
    // Matches the whole text; a call with an empty name ends in "()".
    const auto has = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); };
    EXPECT_TRUE(has("Firebase.Initialize()"));
    EXPECT_TRUE(has("RemoteConfig.Fetch()"));
    EXPECT_TRUE(has("GameAnalytics.SetCustomDimension01(ConfigVersion_0.1)")) << "the update was reported";
    EXPECT_TRUE(has("GameAnalytics.NewDesignEvent(LogAppLaunchEvent:GameLaunchCount:1)")) << "the launch followed";

    // This run gets no --remote-config but the same data folder, so the values read below must
    // have survived in the store.
    const RunResult later = RunArena("--headless --frames 10" + Data());
    ASSERT_EQ(later.exitCode, 0) << later.out;
    auto store = engine::SqliteKeyValueStore::Open(dataDir / "settings.db");
    // The default of -1 tells a missing key from a stored 0 or 1; true is stored as 1.
    EXPECT_EQ(store->GetInt("IsBannerEnabled", -1), 1);
    EXPECT_EQ(store->GetInt("MaxContinueAmount", -1), 2);
}

TEST_F(ArenaAnalytics, ABadRemoteConfigFileIsOneLineExitTwoAndAWrongValueIsSkipped)
{
    // Three ways to fail: no such file, text cut short, and valid JSON that is not an object.
    for (const std::string& file : {(dataDir / "missing.json").string(), Write("broken.json", "{\"IsAdsEnabled\": "),
                                    Write("list.json", "[1, 2]")})
    {
        const RunResult r = RunArena("--headless --frames 5 --remote-config " + file + Data());
        EXPECT_EQ(r.exitCode, 2) << file;
        EXPECT_NE(r.out.find(file), std::string::npos) << r.out;
        EXPECT_EQ(test::Lines(r.out).size(), 1u) << r.out;
    }
    // Has to come before the run below, which creates the store.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "settings.db"));

    const std::string wrong = Write("wrong.json", R"({"MaxContinueAmount": "three", "IsRateUsEnabled": false})");
    const RunResult r = RunArena("--headless --frames 120 --remote-config " + wrong + Data());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("\"MaxContinueAmount\""), std::string::npos) << r.out;
    auto store = engine::SqliteKeyValueStore::Open(dataDir / "settings.db");
    EXPECT_FALSE(store->HasKey("MaxContinueAmount")) << "nothing of the wrong type is written";
    EXPECT_EQ(store->GetInt("IsRateUsEnabled", -1), 0) << "the good value still applies";
}

} // namespace
