/*
 * Exercises a queue that keeps analytics calls in the key-value store until they are delivered,
 * and the log file that writes them down. Services hand their calls to the current ServiceHub:
 * with delivery off they wait in its Outbox(), with it on they end up in Received(), whose order
 * and content the tests compare. Hub().Reset() stands for the end of a process, after which the
 * store still holds the waiting entries. The hub and services are shared state, so each fixture
 * test begins and ends with ResetAll().
 */
#include "analytics/services/AnalyticsLogFile.h"
#include "analytics/services/GameAnalyticsService.h"
#include "analytics/services/ServiceOutbox.h"
#include "analytics/services/StandIns.h"
#include "engine/storage/KeyValueStore.h"
#include "support/OutboxKillTrial.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace StandIns = TavrinSDKSlim::StandIns;
using StandIns::ServiceHub;

// Reduces calls to short texts for comparing. A call whose service is Outbox carries a drop count
// in its first parameter, so a count of 2 reads "dropped 2"; at(0) throws if it has no parameter.
std::vector<std::string> Names(const std::vector<StandIns::ServiceCall>& i_Calls)
{
    std::vector<std::string> names;
    for (const auto& c : i_Calls)
        names.push_back(c.service == "Outbox" ? "dropped " + std::to_string(c.params.at(0).integer) : c.name);
    return names;
}

class OutboxTest : public ::testing::Test
{
  protected:
    void SetUp() override { StandIns::ResetAll(); }
    void TearDown() override { StandIns::ResetAll(); }
    void Send(const std::string& i_Name) { StandIns::GameAnalyticsService::Instance().NewDesignEvent(i_Name); }
    ServiceHub& Hub() { return ServiceHub::Current(); }
    test::TestEngine t;
};

TEST_F(OutboxTest, CallsWaitWhileOfflineAndAreDeliveredInOrderOnce)
{
    Hub().SetDelivering(false);
    Send("a");
    Send("b");
    EXPECT_TRUE(Hub().Received().empty());
    EXPECT_EQ(Hub().Outbox().Size(), 2);
    Hub().SetDelivering(true);
    Send("c");
    EXPECT_EQ(Names(Hub().Received()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Hub().Outbox().Size(), 0);
    Hub().DeliverPending();
    EXPECT_EQ(Hub().Received().size(), 3u);
}

TEST_F(OutboxTest, ANewRunDeliversTheLeftoversOfTheLastOneFirst)
{
    Hub().SetDelivering(false);
    Send("left 1");
    Send("left 2");
    Hub().Reset(); // the process ended; the store (the outbox) stays
    Send("new");
    // Reset() also turns delivery back on: nothing calls SetDelivering(true) here, yet all three
    // calls arrive.
    EXPECT_EQ(Names(Hub().Received()), (std::vector<std::string>{"left 1", "left 2", "new"}));
    const auto& calls = Hub().Received();
    // The sequence number keeps rising across the restart and the epoch stays the same, so an id
    // from the old run still sorts before a new one.
    EXPECT_LT(calls[1].id.seq, calls[2].id.seq);
    EXPECT_EQ(calls[0].id.epoch, calls[2].id.epoch);
}

TEST_F(OutboxTest, AFullOutboxDropsTheOldestAndReportsHowManyInOneCall)
{
    Hub().SetCapacity(3);
    Hub().SetDelivering(false);
    for (const char* name : {"1", "2", "3", "4", "5"}) Send(name);
    Hub().SetDelivering(true);
    // Of five calls the three newest fit, so 1 and 2 are gone and their count arrives ahead of the
    // survivors. Turning delivery on is enough to send them; no further call is needed.
    EXPECT_EQ(Names(Hub().Received()), (std::vector<std::string>{"dropped 2", "3", "4", "5"}));
    Send("6");
    EXPECT_EQ(Names(Hub().Received()).back(), "6") << "the count was reported once";
    EXPECT_EQ(Hub().Received().size(), 5u);
}

TEST_F(OutboxTest, AnUnreadableEntryIsSkippedWithAMessageAndBlocksNothing)
{
    Hub().SetDelivering(false);
    Send("a");
    Send("b");
    // Overwrites the stored entry of "a", the first call, which has sequence number 0 in this
    // store.
    t.engine.Store().SetString("AnalyticsOutbox.0", "{not a call");
    // The capture has to start before delivery is turned on, because the message is printed during
    // that call.
    testing::internal::CaptureStderr();
    Hub().SetDelivering(true);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unreadable"), std::string::npos);
    EXPECT_EQ(Names(Hub().Received()), std::vector<std::string>{"b"});
}

TEST_F(OutboxTest, NoTextBreaksALogLineAndARepeatedCallIsWrittenOnce)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("arena-outbox-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "log.jsonl";
    std::string error;
    {
        auto log = StandIns::AnalyticsLogFile::Open(file, Hub(), error);
        ASSERT_TRUE(log) << error;
        StandIns::AppsFlyerService::Instance().SendEvent("ad_show", {{"Placement", "a\"b\nc\\d\xff\xfe"}});
    }
    // The same call offered again (delivered just before a kill, still in the outbox): the next run's
    // log knows it and drops the repeat.
    const StandIns::ServiceCall call = Hub().Received().at(0);
    Hub().Reset();
    {
        auto log = StandIns::AnalyticsLogFile::Open(file, Hub(), error);
        ASSERT_TRUE(log) << error;
        StandIns::ServiceOutbox& outbox = Hub().Outbox();
        // Puts the delivered call back under its own number and moves the head to it, so the
        // outbox counts one waiting entry again.
        t.engine.Store().SetString("AnalyticsOutbox." + std::to_string(call.id.seq), StandIns::ToJsonLine(call));
        t.engine.Store().SetInt("AnalyticsOutbox.Head", static_cast<int>(call.id.seq));
        EXPECT_EQ(outbox.Size(), 1);
        Hub().DeliverPending();
        EXPECT_EQ(outbox.Size(), 0);
    }
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["service"], "AppsFlyer");
    EXPECT_EQ(lines[0]["params"][0]["value"].get<std::string>(), "a\"b\nc\\d\xEF\xBF\xBD\xEF\xBF\xBD")
        << "bytes that are not UTF-8 become replacement characters";
    EXPECT_FALSE(StandIns::AnalyticsLogFile::Open(file / "log.jsonl", Hub(), error)) << "a file in the way";
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

TEST_F(OutboxTest, TheDeveloperKeyNeverReachesTheLog)
{
    StandIns::AppsFlyerService::Instance().InitSDK("secret-dev-key", "com.x", nullptr);
    // at(0) throws when no call was recorded, so a missing call cannot pass for a hidden key.
    const std::string line = StandIns::ToJsonLine(Hub().Received().at(0));
    EXPECT_EQ(line.find("secret-dev-key"), std::string::npos);
}

// A child makes calls and is killed with SIGKILL at a random point; the next run must deliver every
// call that had returned, none twice, in order.
TEST(OutboxKill, EveryReturnedCallIsDeliveredOnceAfterAKill)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("arena-outbox-kill-" + std::to_string(::getpid()));
    int acknowledged = 0;
    for (std::uint64_t round = 1; round <= 40; ++round)
    {
        const test::OutboxTrialResult r = test::RunOutboxKillTrial(dir, round);
        ASSERT_GE(r.acknowledged, 0) << "round " << round;
        EXPECT_TRUE(r.Sound()) << "round " << round << ": acknowledged " << r.acknowledged << ", delivered "
                               << r.delivered << ", missing " << r.missing << ", duplicates " << r.duplicates
                               << ", out of order " << r.outOfOrder;
        // A call can be stored just before the kill without its return being acknowledged: with 7
        // acknowledged, 8 delivered is still right and 9 is not.
        EXPECT_LE(r.delivered, r.acknowledged + 1) << "at most the call in flight beyond the acknowledged ones";
        acknowledged += r.acknowledged;
    }
    // Guards against kills that all land before the first call returns, when the checks above
    // would hold without proving anything.
    EXPECT_GT(acknowledged, 0);
    std::filesystem::remove_all(dir);
    StandIns::ResetAll();
}

} // namespace
