// The arena executable with a window: screenshots, window sizes, and the headless fallback when no
// display is there.

#include "engine/gles3/PngFile.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

struct ArenaRun
{
    int exitCode;
    std::string out;
};

/// Runs the executable through the shell with `i_Env` in front (e.g. "env -u DISPLAY").
ArenaRun Arena(const std::string& i_Args, const std::string& i_Env = "")
{
    const std::string command = i_Env + " SDL_AUDIODRIVER=dummy " + ARENA_BINARY + " " + i_Args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

struct ArenaWindow : ::testing::Test
{
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("arena-window-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Data() const { return " --data-dir " + (dir / "data").string(); }
    std::filesystem::path dir;
};

TEST_F(ArenaWindow, ScreenshotIsTheLastFrameAtTheWindowSizeAndRepeatsExactly)
{
    ARENA_REQUIRE_DISPLAY();
    const auto shot = [&](const std::string& i_Name) {
        const std::filesystem::path file = dir / i_Name;
        const ArenaRun run = Arena("--window 270x480 --frames 3 --seed 5 --screenshot " + file.string() + Data());
        EXPECT_EQ(run.exitCode, 0) << run.out;
        std::string error;
        engine::RgbaImage image = engine::ReadPng(file, &error);
        EXPECT_FALSE(image.Empty()) << error;
        return image;
    };
    const engine::RgbaImage first = shot("first.png");
    EXPECT_EQ(first.width, 270);
    EXPECT_EQ(first.height, 480);
    // A fixed frame duration and seed make the same picture every time.
    const engine::RgbaImage second = shot("second.png");
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(ArenaWindow, WithoutADisplayItSaysSoInOneLineAndRunsHeadless)
{
    const std::filesystem::path file = dir / "shot.png";
    const ArenaRun run = Arena("--frames 2 --screenshot " + file.string() + Data(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("arena: no display"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("running headless, no screenshot is written"), std::string::npos) << run.out;
    // One line of its own (what the game itself reports is another matter).
    std::size_t lines = 0;
    for (std::size_t at = run.out.find("arena: "); at != std::string::npos; at = run.out.find("arena: ", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << run.out;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ArenaWindow, BadWindowOptionsAreUsageErrors)
{
    for (const char* size : {"720", "0x100", "720x", "axb", "720x1280x3"})
    {
        const ArenaRun run = Arena(std::string("--headless --frames 1 --window ") + size + Data());
        EXPECT_EQ(run.exitCode, 2) << size;
        EXPECT_NE(run.out.find("expected WIDTHxHEIGHT"), std::string::npos) << run.out;
    }
    const ArenaRun both = Arena("--headless --screenshot x.png" + Data());
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.out.find("cannot be combined with --headless"), std::string::npos) << both.out;
}

} // namespace
