// Record and replay: a recorded, seeded level played back ends with the same level events, results
// and score; broken recordings are one line naming the file, exit code 2.

#include "app/Replay.h"
#include "support/ArenaProcess.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using test::ArenaRun;
using test::RunArena;

/// The level events of a run: (event, frame, state, level), in order.
std::vector<std::string> LevelEvents(const std::string& i_Out)
{
    // Two runs are compared through these strings, so a field the event lacks becomes a fixed
    // filler (-1 or an empty text) instead of an exception.
    std::vector<std::string> events;
    for (const nlohmann::json& e : test::EventLines(i_Out))
    {
        const std::string name = e.value("event", "");
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. An OnLevelStarted event at frame 12 of level 1 becomes "OnLevelStarted@12", then
        // its state, then "1".
        if (name.rfind("OnLevel", 0) == 0 || name == "OnGameReset")
            events.push_back(name + "@" + std::to_string(e.value("frame", -1)) + " " + e.value("state", "") + " " +
                             std::to_string(e.value("level", -1)));
    }
    return events;
}

/// The summary line's numbers ("N frames, level L, score S, high score H").
std::string Summary(const std::string& i_Out, const std::string& i_Kind)
{
    // Cuts off the kind, the colon and the space, so a "record: " line and a "replay: " line with
    // the same numbers come out equal.
    for (const std::string& line : test::Lines(i_Out))
        if (line.rfind(i_Kind + ": ", 0) == 0) return line.substr(i_Kind.size() + 2);
    return "no summary";
}

TEST_F(ArenaRun, AReplayOfARecordedLevelEndsTheSameWay)
{
    std::filesystem::create_directories(dataDir);
    const std::string file = (dataDir / "level.replay").string();
    const test::RunResult recorded =
        RunArena("--headless --autoplay --levels 1 --seed 5 --events --record " + file + Data());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
    // The second process gets no seed, no level count and no autoplay flag, so whatever it plays
    // has to come from the recording.
    const test::RunResult replayed = RunArena("--replay " + file + " --events" + Data());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.out;

    const std::vector<std::string> events = LevelEvents(recorded.out);
    // Two empty lists would compare equal further down, so the recording must first be shown to
    // hold level events.
    ASSERT_FALSE(events.empty());
    // The level must also have reached an end. The prefix OnLevelFailed covers
    // OnLevelFailedNoContinue as well.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& e) {
        return e.rfind("OnLevelCompleted", 0) == 0 || e.rfind("OnLevelFailed", 0) == 0;
    }));
    EXPECT_EQ(LevelEvents(replayed.out), events);
    EXPECT_EQ(Summary(replayed.out, "replay"), Summary(recorded.out, "record"));
}

TEST_F(ArenaRun, ABrokenRecordingIsOneLineNamingTheFile)
{
    std::filesystem::create_directories(dataDir);
    // Each text departs from the format in one way: no closing "end" line, a version number of 99,
    // no header, and a pointer line of kind "x". The number after "end" matches the count of "f"
    // lines before it.
    const struct
    {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"truncated.replay", "arena-replay 1\nseed 1\nscreen 540 960\nf 0.016\np d 1 2\n", "truncated"},
        {"future.replay", "arena-replay 99\nseed 1\nscreen 540 960\nend 0\n", "version 99"},
        {"other.replay", "<html>\n", "not a replay file"},
        {"garbled.replay", "arena-replay 1\nseed 1\nscreen 540 960\nf 0.016\np x 1 2\nend 1\n", "unknown pointer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = dataDir / c.name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the process reads it.
        std::ofstream(path) << c.text;
        const test::RunResult run = RunArena("--replay " + path.string() + Data());
        EXPECT_EQ(run.exitCode, 2);
        const auto lines = test::Lines(run.out);
        ASSERT_EQ(lines.size(), 1u) << run.out;
        EXPECT_NE(lines[0].find(path.string()), std::string::npos);
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

TEST(Replay, ReadsWhatTheRecorderWrites)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "arena_recorder_roundtrip.replay";
    {
        // The recorder lives in its own block, so its destructor has run before LoadReplay opens
        // the same file.
        app::InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(file, 42, 540, 960, error)) << error;
        recorder.BeginFrame(1.0 / 60.0);
        recorder.OnPointerEvent({engine::PointerEvent::eKind::Down, {10.25f, 20.5f}});
        // Events belong to the frame begun last, giving one in the first frame and two in this
        // one. The step has many digits because it is compared exactly after the round trip, so a
        // rounded number in the file would fail.
        recorder.BeginFrame(0.0123456789);
        recorder.OnPointerEvent({engine::PointerEvent::eKind::Move, {11.0f, 21.0f}});
        recorder.OnPointerEvent({engine::PointerEvent::eKind::Up, {11.0f, 21.0f}});
    }
    std::string error;
    const auto replay = app::LoadReplay(file, error);
    // Removed before the assertion, so that a failed load leaves no file in the temporary folder.
    std::filesystem::remove(file);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->seed, 42u);
    EXPECT_EQ(replay->width, 540);
    ASSERT_EQ(replay->frames.size(), 2u);
    EXPECT_EQ(replay->frames[0].dt, 1.0 / 60.0);
    EXPECT_EQ(replay->frames[1].dt, 0.0123456789);
    ASSERT_EQ(replay->frames[1].events.size(), 2u);
    EXPECT_EQ(replay->frames[0].events[0].position, glm::vec2(10.25f, 20.5f));
    EXPECT_EQ(replay->frames[1].events[1].kind, engine::PointerEvent::eKind::Up);
}

} // namespace
