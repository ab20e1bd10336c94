/*
 * These tests pin down the event's rule for handlers that change the list while it is being
 * raised, and the seeded random source's repeatability, ranges and fair shuffling.
 */
#include "engine/core/Event.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise)
{
    engine::Event<int> event;
    event.Raise(1); // no handlers: fine
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0;
    // During the first raise this handler removes b and adds c, yet the log is a1, b1: the raise
    // works through the handlers it began with.
    event.Add(&a, [&](int v) {
        log.push_back("a" + std::to_string(v));
        event.Remove(&b);
        event.Add(&c, [&](int w) { log.push_back("c" + std::to_string(w)); });
    });
    event.Add(&b, [&](int v) { log.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    // Without this, the second raise would run a again and add another c.
    event.Remove(&a);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c2"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Random, SeededSourceRepeatsAndStaysInRange)
{
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i)
    {
        const float f = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(f, b.Range(-2.0f, 3.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        const int n = a.Range(3, 7);
        // Both generators must make the same calls in the same order, or their sequences drift
        // apart.
        b.Range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        EXPECT_LE(glm::length(a.InsideUnitSphere()), 1.0f);
        b.InsideUnitSphere();
    }
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Random, ShuffleIsAPermutationAndEveryOrderIsReachable)
{
    engine::Random r(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i)
    {
        std::vector<int> v{0, 1, 2};
        r.Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    // 6000 shuffles over 6 orders average 1000 each; 150 is about five standard deviations.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

} // namespace
