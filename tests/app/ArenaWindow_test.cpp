// The arena executable with a window: screenshots, window sizes, and the headless fallback when no
// display is there.

#include "engine/gles3/PngFile.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <set>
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
        // Each shot from a fresh install: a later launch may show more (the cross-promotion window).
        const ArenaRun run = Arena("--window 270x480 --frames 3 --seed 5 --screenshot " + file.string() +
                                   " --data-dir " + (dir / ("data-" + i_Name)).string());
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

TEST_F(ArenaWindow, AScreenshotWithoutADisplaySaysSoInOneLineAndFails)
{
    const std::filesystem::path file = dir / "shot.png";
    const ArenaRun run = Arena("--frames 2 --screenshot " + file.string() + Data(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("arena: no display"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no screenshot is written"), std::string::npos) << run.out;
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

namespace
{
float Luma(const engine::Rgba8& i_P) { return 0.2126f * i_P.r + 0.7152f * i_P.g + 0.0722f * i_P.b; }
} // namespace

TEST_F(ArenaWindow, TheFightFrameShowsTheFloorsCellsAndTheShadowsUnderTheCharacters)
{
    ARENA_REQUIRE_DISPLAY();
    const std::filesystem::path file = dir / "fight.png";
    const ArenaRun run = Arena("--window 270x480 --frames 120 --seed 3 --autoplay --levels 1 --screenshot " +
                               file.string() + Data());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::string error;
    const engine::RgbaImage image = engine::ReadPng(file, &error);
    ASSERT_FALSE(image.Empty()) << error;

    // The cells: along rows of the lower floor, the light cells and the darker grout between them
    // alternate, several times across the screen.
    int bestEdges = 0;
    for (int row = image.height * 55 / 100; row < image.height * 80 / 100; row += 8)
    {
        int edges = 0;
        bool light = Luma(image.PixelAtScreen(0, row)) > 0.0f;
        float reference = Luma(image.PixelAtScreen(0, row));
        for (int x = 1; x < image.width; ++x)
        {
            const float l = Luma(image.PixelAtScreen(x, row));
            if (std::abs(l - reference) > 6.0f)
            {
                const bool nowLight = l > reference;
                if (nowLight != light) ++edges;
                light = nowLight;
                reference = l;
            }
        }
        bestEdges = std::max(bestEdges, edges);
    }
    EXPECT_GE(bestEdges, 3) << "no cells pattern on the floor";

    // The shadows: somewhere on screen the floor is darker than any of its grout, a soft patch
    // under a character (darker than the darkest pixel of an empty row's pattern).
    float floorDarkest = 255.0f;
    for (int x = 0; x < image.width; ++x)
        floorDarkest = std::min(floorDarkest, Luma(image.PixelAtScreen(x, image.height / 3)));
    int shadowed = 0;
    for (int y = image.height / 5; y < image.height * 4 / 5; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const engine::Rgba8 p = image.PixelAtScreen(x, y);
            // Dark and grey (a shadow darkens the navy floor without tinting it like an outline).
            if (Luma(p) < floorDarkest * 0.75f && std::abs(p.r - p.g) < 12) ++shadowed;
        }
    EXPECT_GT(shadowed, 20) << "no blob shadow darker than the floor";
}

TEST_F(ArenaWindow, TheSettingsIconIsDrawnAsAShapeNotAPlainSquare)
{
    ARENA_REQUIRE_DISPLAY();
    const std::filesystem::path file = dir / "welcome.png";
    const ArenaRun run = Arena("--window 270x480 --frames 30 --seed 3 --screenshot " + file.string() + Data());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::string error;
    const engine::RgbaImage image = engine::ReadPng(file, &error);
    ASSERT_FALSE(image.Empty()) << error;
    // The gear button sits in the top-left corner: 30 to 150 canvas units of a 1080-wide layout,
    // a quarter of that here. Inside it: the button's face, the gear's teeth and the hole show.
    std::set<std::uint32_t> colours;
    for (int y = 8; y < 37; ++y)
        for (int x = 8; x < 37; ++x)
        {
            const engine::Rgba8 p = image.At(x, y);
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 2u);
    // A gear, not a square: its hole shows the button's face at the centre, its top tooth is white.
    const engine::Rgba8 face = image.At(10, 22), hole = image.At(22, 22), tooth = image.At(22, 15);
    EXPECT_NEAR(Luma(hole), Luma(face), 15.0f) << "the centre shows through";
    EXPECT_GT(Luma(tooth), Luma(face) + 60.0f) << "the teeth are drawn";
}
