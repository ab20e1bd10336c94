/*
 * Checks that work queued from any thread runs on the thread that ticks the engine. A dispatcher
 * component registers itself when added to the scene, Enqueue stores actions, and the next tick
 * drains them. Tests join their worker threads before ticking, so what is queued at that point is
 * known exactly.
 */
#include "core/MainThreadDispatcher.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using TavrinSDKSlim::MainThreadDispatcher;

// The engine alone, without the services of the usual fixture: this file also builds into the
// ThreadSanitizer run, which compiles only the engine core.
struct CoreEngine
{
    engine::Engine engine;
    engine::Scene& Scene() { return engine.GetScene(); }
    engine::Clock& Clock() { return engine.GetClock(); }
    void Tick(double i_Dt = 1.0 / 60.0) { engine.Tick(i_Dt); }
};

// With no dispatcher component in the scene, asking for one throws instead of creating it.
TEST(MainThreadDispatcher, MissingDispatcherIsAClearError)
{
    CoreEngine t;
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    try
    {
        MainThreadDispatcher::Instance();
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("no dispatcher"), std::string::npos);
    }
}

TEST(MainThreadDispatcher, ActionsFromSeveralThreadsRunOnTheGameThreadInOrderPerThread)
{
    CoreEngine t;
    t.Scene().CreateObject("dispatcher").AddComponent<MainThreadDispatcher>();
    const auto gameThread = std::this_thread::get_id();

    constexpr int k_Threads = 4, k_PerThread = 200;
    // Sized up front, one list per thread, so the outer vector does not reallocate while actions
    // append.
    std::vector<std::vector<int>> seen(k_Threads); // touched only on the game thread
    std::atomic<int> wrongThread{0};
    std::vector<std::thread> threads;
    for (int th = 0; th < k_Threads; ++th)
        threads.emplace_back([&, th] {
            for (int i = 0; i < k_PerThread; ++i)
                MainThreadDispatcher::Instance().Enqueue([&, th, i] {
                    if (std::this_thread::get_id() != gameThread) ++wrongThread;
                    seen[static_cast<std::size_t>(th)].push_back(i);
                });
        });
    // Only the registration is read from other threads; it was set before they started.
    for (auto& th : threads) th.join();
    // All 4 * 200 = 800 actions are queued and none has run, because joining the threads does not
    // drain anything.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), static_cast<std::size_t>(k_Threads * k_PerThread));
    t.Tick();
    EXPECT_EQ(wrongThread.load(), 0);
    // Order is promised within one thread's actions; how the threads interleave is left open.
    for (const auto& list : seen)
    {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(k_PerThread));
        for (int i = 0; i < k_PerThread; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], i);
    }
}

TEST(MainThreadDispatcher, SameActionTwiceRunsTwiceAndGameThreadEnqueueJoinsTheDrain)
{
    CoreEngine t;
    auto& dispatcher = t.Scene().CreateObject("dispatcher").AddComponent<MainThreadDispatcher>();
    std::vector<std::string> log;
    auto action = [&] { log.push_back("a"); };
    std::thread([&] {
        dispatcher.Enqueue(action);
        dispatcher.Enqueue(action);
    }).join();
    // The inner action is queued while the drain is running and still runs in the same tick, after
    // everything queued before it.
    dispatcher.Enqueue([&] {
        log.push_back("outer");
        dispatcher.Enqueue([&] { log.push_back("inner"); });
    });
    t.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "outer", "inner"}));
}

TEST(MainThreadDispatcher, DelayedActionWaitsRealTimeEvenWhilePaused)
{
    CoreEngine t;
    auto& dispatcher = t.Scene().CreateObject("dispatcher").AddComponent<MainThreadDispatcher>();
    t.Clock().SetTimeScale(0.0f);
    // Negative means not run yet; the wait below gives up after one second of real time.
    double ranAt = -1;
    std::thread([&] { dispatcher.Enqueue([&] { ranAt = t.Clock().UnscaledTime(); }, 0.05f); }).join();
    t.Tick(0.01); // the drain starts the wait at real time 0.01
    const double drainedAt = t.Clock().UnscaledTime();
    while (ranAt < 0 && t.Clock().UnscaledTime() < 1.0) t.Tick(0.01);
    ASSERT_GE(ranAt, 0);
    // Drained at 0.01, the action is due at 0.06 and must run before 0.07. The tiny margins absorb
    // rounding in the summed frame times.
    EXPECT_GE(ranAt + 1e-9, drainedAt + 0.05);
    EXPECT_LT(ranAt, drainedAt + 0.05 + 0.01 + 1e-9) << "the first frame at or past the delay";
}

} // namespace
