/*
 * Checks the default screen metrics, then follows a series of changes through the change event,
 * which passes each listener the complete new metrics.
 */
#include "engine/platform/Screen.h"

#include "support/ScopedScreen.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using engine::Screen;
using engine::ScreenMetrics;

TEST(Screen, HeadlessDefaultIsAPhoneHeldUpright)
{
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 420.0f);
}

TEST(Screen, ChangesAreAnnouncedOnceAndOnlyWhenSomethingDiffers)
{
    test::ScopedScreen scope(800, 600, 160.0f);
    std::vector<ScreenMetrics> seen;
    // Only the address matters: it is the key under which the listener is added and removed.
    const int owner = 0;
    Screen::OnChanged().Add(&owner, [&](const ScreenMetrics& m) { seen.push_back(m); });

    Screen::SetResolution(800, 600); // same as now
    Screen::SetResolution(600, 800);
    Screen::SetDpi(-5.0f);               // an unknown density reads as 0
    Screen::SetMetrics({0, -3, 320.0f}); // degenerate sizes are held at one pixel
    // The listener captures a local vector by reference, so it must be gone before the test
    // returns.
    Screen::OnChanged().Remove(&owner);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (ScreenMetrics{600, 800, 160.0f}));
    EXPECT_EQ(seen[1], (ScreenMetrics{600, 800, 0.0f}));
    EXPECT_EQ(seen[2], (ScreenMetrics{1, 1, 320.0f}));
    EXPECT_FLOAT_EQ(Screen::Aspect(), 1.0f);
}

} // namespace
