/*
 * Plays a splash screen in simulated time and checks when it starts, reports itself finished,
 * fades its background and runs its end step. RunSplash builds the scene, ticks through five
 * seconds and returns the recorded times, which the tests compare with the expected schedule.
 * Callbacks and switches are set before construction finishes, so that the first start is not
 * missed.
 */
#include "core/SplashScreenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
using TavrinSDKSlim::SplashScreenManager;

struct SplashRun
{
    std::vector<double> starts, finishes;
    std::optional<double> finishedAt; // first time IsFinished read true
    // Negative until a fade is seen, since real times start at zero.
    double backgroundFadeStart = -1;
};

/// Builds a splash (optionally without a logo), runs five seconds at 1/60 s and records the timings.
SplashRun RunSplash(bool i_ShowSplash, bool i_WithLogo)
{
    test::TestEngine t;
    engine::Scene& scene = t.Scene();
    auto& root = scene.CreateUnderConstruction("Splash");
    auto& splash = root.AddComponent<SplashScreenManager>();
    splash.ShowSplash = i_ShowSplash;
    auto& canvas = scene.CreateObject("Canvas", &root);
    canvas.AddComponent<engine::Canvas>();
    auto& background = scene.CreateObject("SplashBackground", &canvas).AddComponent<engine::Image>();
    engine::Image* logo = i_WithLogo ? &scene.CreateObject("SplashLogo", &canvas).AddComponent<engine::Image>() : nullptr;

    SplashRun run;
    splash.OnSplashScreenShownStart = [&] { run.starts.push_back(t.Clock().Time()); };
    splash.OnSplashScreenShownFinished = [&] { run.finishes.push_back(t.Clock().Time()); };
    scene.FinishConstruction(root);
    if (!i_ShowSplash)
    {
        // With the splash switched off it must be finished before the first tick, so nothing waits
        // for it.
        EXPECT_TRUE(splash.IsFinished);
    }

    while (t.Clock().Time() < 5.0)
    {
        t.Tick(1.0 / 60.0);
        if (splash.IsFinished && !run.finishedAt) run.finishedAt = t.Clock().Time();
        // Keeps the first tick on which the alpha has dropped below 1; later ticks leave the value
        // alone.
        if (background.GetColor().w < 1.0f && run.backgroundFadeStart < 0) run.backgroundFadeStart = t.Clock().Time();
        if (logo && t.Clock().Time() < 1.0)
        {
            EXPECT_EQ(logo->GetColor().w, 1.0f) << "the logo stays until its delay";
        }
    }
    if (i_ShowSplash)
    {
        EXPECT_FALSE(canvas.ActiveSelf()) << "the end step hides the canvas";
    }
    return run;
}

// Events land on whole ticks, so a time can be off by up to a frame. For example 0.025 s lies
// between the ticks at 0.0167 and 0.0333.
constexpr double k_Frame = 1.0 / 60.0;

TEST(SplashScreen, DefaultTimings)
{
    const SplashRun run = RunSplash(true, true);
    ASSERT_EQ(run.starts.size(), 1u);
    EXPECT_NEAR(run.starts[0], 0.025, k_Frame);
    ASSERT_TRUE(run.finishedAt);
    EXPECT_NEAR(*run.finishedAt, 3.375, k_Frame);
    // Two frames are allowed because a fade shows only once the alpha has dropped, which may be a
    // tick after it began.
    EXPECT_NEAR(run.backgroundFadeStart, 3.375, 2 * k_Frame) << "the background fades from the moment IsFinished turns";
    ASSERT_EQ(run.finishes.size(), 2u) << "completion and disposal both run the end step";
    EXPECT_NEAR(run.finishes[0], 4.625, k_Frame);
    // Exact equality holds because both calls read the clock within the same tick.
    EXPECT_EQ(run.finishes[0], run.finishes[1]);
}

TEST(SplashScreen, WithoutLogoTheBackgroundStillWaitsForTheLogoTime)
{
    const SplashRun run = RunSplash(true, false);
    ASSERT_TRUE(run.finishedAt);
    // The same times as with a logo: leaving it out must not shorten the schedule.
    EXPECT_NEAR(*run.finishedAt, 3.375, k_Frame);
    EXPECT_NEAR(run.backgroundFadeStart, 3.375, 2 * k_Frame);
    ASSERT_EQ(run.finishes.size(), 2u);
    EXPECT_NEAR(run.finishes[0], 4.625, k_Frame);
}

TEST(SplashScreen, NotShownWhenSwitchedOff)
{
    const SplashRun run = RunSplash(false, true);
    EXPECT_TRUE(run.starts.empty());
    EXPECT_TRUE(run.finishes.empty());
    EXPECT_TRUE(run.finishedAt);
}

} // namespace
