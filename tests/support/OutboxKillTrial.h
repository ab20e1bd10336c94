#pragma once
// One kill trial of the analytics outbox, shared by the test suite and the benchmarks: a child process
// makes analytics calls through the service hub over an on-disk store, with delivery switched off for
// random stretches (a device offline), and acknowledges each call on a pipe once the call has returned.
// The parent kills it with SIGKILL after a random number of acknowledgements, then plays the next run:
// the same store and log file, the leftovers delivered. The log must then hold every acknowledged call,
// none twice, in the order made.

#include "analytics/services/AnalyticsLogFile.h"
#include "analytics/services/ServiceHub.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/SqliteKeyValueStore.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace test
{

struct OutboxTrialResult
{
    int acknowledged = 0; // calls known to have returned before the kill
    int delivered = 0;    // distinct calls in the log after the next run
    int missing = 0;      // acknowledged calls not in the log
    int duplicates = 0;   // log lines repeating a call
    int outOfOrder = 0;   // log lines of a call older than the line before
    bool Sound() const { return missing == 0 && duplicates == 0 && outOfOrder == 0; }
};

namespace detail
{

/// One run of the analytics side over the trial folder: a reset hub, an engine over the folder's
/// store, and the log file the hub writes to (null when it cannot be opened).
struct OutboxRun
{
    TavrinSDKSlim::StandIns::ServiceHub& hub;
    engine::Engine engine;
    std::unique_ptr<TavrinSDKSlim::StandIns::AnalyticsLogFile> log;

    OutboxRun(const std::filesystem::path& i_Dir, std::uint64_t i_Seed)
        : hub(Resetting(TavrinSDKSlim::StandIns::ServiceHub::Current())), engine(engine::EngineSettings{0.02f, 8, i_Seed})
    {
        engine.SetStore(engine::SqliteKeyValueStore::Open(i_Dir / "settings.db"));
        std::string error;
        log = TavrinSDKSlim::StandIns::AnalyticsLogFile::Open(i_Dir / "analytics.jsonl", hub, error);
    }

  private:
    static TavrinSDKSlim::StandIns::ServiceHub& Resetting(TavrinSDKSlim::StandIns::ServiceHub& io_Hub)
    {
        io_Hub.Reset();
        return io_Hub;
    }
};

[[noreturn]] inline void OutboxTrialChild(const std::filesystem::path& i_Dir, std::uint64_t i_Seed, int i_AckFd)
{
    OutboxRun run(i_Dir, i_Seed);
    auto& hub = run.hub;
    if (!run.log) _exit(3);
    std::mt19937_64 random(i_Seed);
    for (int i = 0;; ++i)
    {
        if (random() % 8 == 0) hub.SetDelivering(random() % 2 == 0);
        hub.Submit("GameAnalytics", "NewDesignEvent", "call:" + std::to_string(i), {});
        if (::write(i_AckFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}

} // namespace detail

/// Runs one trial in `i_Dir` (created empty); the same seed repeats the same kill point as near as the
/// scheduler allows.
inline OutboxTrialResult RunOutboxKillTrial(const std::filesystem::path& i_Dir, std::uint64_t i_Seed)
{
    std::filesystem::remove_all(i_Dir);
    std::filesystem::create_directories(i_Dir);
    std::mt19937_64 random(i_Seed * 7919 + 1);
    const int killAfter = static_cast<int>(random() % 120);
    const unsigned waitBeforeKillUs = static_cast<unsigned>(random() % 400);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {-1};
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(pipeFds[0]);
        detail::OutboxTrialChild(i_Dir, i_Seed, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    OutboxTrialResult result;
    int last = -1;
    while (result.acknowledged <= killAfter && ::read(pipeFds[0], &last, sizeof last) == sizeof last)
        ++result.acknowledged;
    // Somewhere inside a later call: the child keeps running meanwhile.
    if (waitBeforeKillUs > 0) ::usleep(waitBeforeKillUs);
    ::kill(child, SIGKILL);
    // Acknowledgements already in the pipe were written by calls that had returned.
    while (::read(pipeFds[0], &last, sizeof last) == sizeof last) ++result.acknowledged;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    {
        // The next run: leftovers first.
        detail::OutboxRun run(i_Dir, i_Seed);
        run.hub.DeliverPending();
        run.log.reset();
        run.hub.Reset();
    }

    std::ifstream in(i_Dir / "analytics.jsonl");
    std::set<int> seen;
    int previous = -1;
    for (std::string line; std::getline(in, line);)
    {
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.contains("name") || !json["name"].is_string()) continue;
        if (json["name"].get<std::string>().rfind("call:", 0) != 0) continue;
        const int call = std::stoi(json["name"].get<std::string>().substr(5));
        if (!seen.insert(call).second) ++result.duplicates;
        if (call < previous) ++result.outOfOrder;
        previous = call;
    }
    result.delivered = static_cast<int>(seen.size());
    for (int i = 0; i < result.acknowledged; ++i)
        if (!seen.count(i)) ++result.missing;
    return result;
}

} // namespace test
