// The autoplay end to end: the executable plays seeded level cycles headless through the input manager
// and the screens, and what it prints must account for itself: the summary against the events, every
// death against a kill, the win against the roster, and a second run of the same seed against the first.

#include "support/ShippedAssets.h"
#include "support/ArenaProcess.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

/// The shipped number of characters of level `i_Level` (the last entry serves every later level).
int ShippedPlayerNumber(int i_Level)
{
    std::ifstream in(test::ShippedAssetDir() + "/config/GameConfig.json");
    const nlohmann::json numbers = nlohmann::json::parse(in)["Levels"]["PlayerNumber"];
    return numbers[std::min<std::size_t>(static_cast<std::size_t>(i_Level - 1), numbers.size() - 1)];
}

struct Summary
{
    int level;
    bool won;
    double seconds;
    int kills;
    double energy;
};

std::vector<Summary> Summaries(const std::string& i_Out)
{
    std::vector<Summary> out;
    for (const std::string& line : test::Lines(i_Out))
    {
        Summary s{};
        char outcome[8] = {};
        int consumed = 0;
        if (std::sscanf(line.c_str(), "level %d %7s time=%lf kills=%d energy=%lf%n", &s.level, outcome, &s.seconds,
                        &s.kills, &s.energy, &consumed) != 5 ||
            consumed != static_cast<int>(line.size()))
            continue;
        EXPECT_TRUE(std::string(outcome) == "won" || std::string(outcome) == "lost") << line;
        s.won = std::string(outcome) == "won";
        out.push_back(s);
    }
    return out;
}

/// The events of one level cycle: from its start to the event that ended it, with the kill lines
/// printed in the same frame as the end.
struct Cycle
{
    nlohmann::json started, ended;
    std::vector<nlohmann::json> deaths, kills;
};

std::vector<Cycle> Cycles(const std::vector<nlohmann::json>& i_Events)
{
    std::vector<Cycle> cycles;
    bool open = false;
    for (const nlohmann::json& e : i_Events)
    {
        const std::string name = e["event"];
        if (name == "OnLevelStarted")
        {
            cycles.push_back({e, {}, {}, {}});
            open = true;
            continue;
        }
        if (cycles.empty()) continue;
        Cycle& c = cycles.back();
        const bool sameFrameAsEnd = !open && !c.ended.is_null() && e["frame"] == c.ended["frame"];
        if (!open && !sameFrameAsEnd) continue;
        if (name == "Death") c.deaths.push_back(e);
        if (name == "Kill") c.kills.push_back(e);
        if (name == "OnLevelCompleted" || name == "OnLevelFailedNoContinue")
        {
            c.ended = e;
            open = false;
        }
    }
    return cycles;
}

class AutoplayRun : public test::ArenaRun
{
};

TEST_F(AutoplayRun, SeededLevelCyclesPlayToTheirEndAndTheirEventsAccountForTheOutcome)
{
    const std::string args = "--headless --autoplay --levels 2 --seed 4 --events";
    const test::RunResult run = test::RunArena(args + Data());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<Summary> summaries = Summaries(run.out);
    const std::vector<Cycle> cycles = Cycles(test::EventLines(run.out));
    ASSERT_EQ(summaries.size(), 2u) << run.out;
    ASSERT_EQ(cycles.size(), 2u) << "the second cycle starts after the first one's screen is tapped";

    for (std::size_t i = 0; i < cycles.size(); ++i)
    {
        SCOPED_TRACE("cycle " + std::to_string(i + 1));
        const Summary& s = summaries[i];
        const Cycle& c = cycles[i];
        ASSERT_FALSE(c.ended.is_null()) << "the level ended";
        EXPECT_EQ(s.won, c.ended["event"] == "OnLevelCompleted");
        EXPECT_EQ(s.level, c.started["level"].get<int>());
        const double measured = c.ended["time"].get<double>() - c.started["time"].get<double>();
        EXPECT_NEAR(s.seconds, measured, 0.05 + 1.0 / 60.0);
        EXPECT_GT(s.energy, 0.0) << "the autopilot gathers energy";

        // Every death is one kill of that character, in the same frame, and the player's kills are
        // the summary's.
        std::set<int> dead;
        int playerKills = 0;
        for (const nlohmann::json& death : c.deaths)
        {
            const int id = death["id"];
            EXPECT_TRUE(dead.insert(id).second) << "died twice: " << id;
            int matching = 0;
            for (const nlohmann::json& kill : c.kills)
                if (kill["victim"] == id)
                {
                    ++matching;
                    EXPECT_EQ(kill["frame"], death["frame"]);
                    EXPECT_NE(kill["killer"], id) << "nobody kills itself";
                }
            EXPECT_EQ(matching, 1) << "character " << id;
        }
        for (const nlohmann::json& kill : c.kills) playerKills += kill["killer"] == 0;
        EXPECT_EQ(s.kills, playerKills);

        // A win is every bot dead and the player alive, the last death ending the level; a loss is
        // the player's death ending it.
        const int characters = ShippedPlayerNumber(s.level);
        ASSERT_FALSE(c.deaths.empty());
        EXPECT_EQ(c.deaths.back()["frame"], c.ended["frame"]);
        if (s.won)
        {
            std::set<int> bots;
            for (int id = 1; id < characters; ++id) bots.insert(id);
            EXPECT_EQ(dead, bots);
        }
        else
        {
            EXPECT_EQ(c.deaths.back()["id"], 0);
            EXPECT_LT(static_cast<int>(dead.size()), characters);
        }
    }
    EXPECT_EQ(summaries[1].level, summaries[0].level + (summaries[0].won ? 1 : 0))
        << "a win moves on to the next level, a loss plays the same one again";

    // The same seed in a fresh data folder plays the same game, event for event.
    std::filesystem::remove_all(dataDir);
    const test::RunResult again = test::RunArena(args + Data());
    EXPECT_EQ(again.out, run.out);
}

} // namespace
