// The simulated ad network's settings file and its own behaviour: fill, display failures, repeatable
// draws.

#include "ads/maxsdk/SimulatedAdNetwork.h"
#include "support/AdsScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
using TavrinSDKSlim::StandIns::LoadAdNetworkSettings;

// Checks how network settings are read from JSON and whether the network's random draws repeat.
// The file tests write small documents to the temporary folder, load them and look at either the
// error text or the resulting fields. The seed test instead plays the same scene twice and
// compares its fill history. The process id in the file name keeps test processes running side by
// side apart.
std::filesystem::path WriteFile(const std::string& i_Name, const std::string& i_Text)
{
    const auto path = std::filesystem::temp_directory_path() / ("arena_adnet_" + std::to_string(::getpid()) + "_" + i_Name + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test loads it.
    std::ofstream(path) << i_Text;
    return path;
}

TEST(AdNetworkSettingsFile, BadFilesNameTheFileAndTheField)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* says;
    };
    // Values are refused, not adjusted: 1.5 is not clamped to 1 and 2.5 is not rounded. Names are
    // case-sensitive, so "fillrate" is reported as unknown instead of silently leaving fillRate at
    // its default.
    const Case cases[] = {
        {"notjson", "{fillRate: 1", "not valid JSON"},
        {"array", "[1, 2]", "expected a JSON object"},
        {"rate", R"({"fillRate": 1.5})", "fillRate: expected a number from 0 to 1"},
        {"time", R"({"loadLatencySeconds": -1})", "loadLatencySeconds: expected seconds"},
        {"consent", R"({"consentDialogState": "Maybe"})", "consentDialogState: expected"},
        {"code", R"({"noFillErrorCode": 2.5})", "noFillErrorCode: expected an integer"},
        {"unknown", R"({"fillrate": 0.5})", "fillrate: unknown setting"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto path = WriteFile(c.name, c.text);
        std::string error;
        EXPECT_FALSE(LoadAdNetworkSettings(path, error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        std::filesystem::remove(path);
    }
    std::string error;
    EXPECT_FALSE(LoadAdNetworkSettings("/nonexistent/ad.json", error));
    EXPECT_NE(error.find("/nonexistent/ad.json: cannot read"), std::string::npos) << error;
}

TEST(AdNetworkSettingsFile, TheShippedFileLoadsAndFieldsAreOptional)
{
    std::string error;
    const auto shipped = LoadAdNetworkSettings(test::ShippedAssetDir() + "/config/AdNetwork.json", error);
    ASSERT_TRUE(shipped) << error;
    const auto path = WriteFile("partial", R"({"fillRate": 0.25, "consentDialogState": "Applies"})");
    const auto partial = LoadAdNetworkSettings(path, error);
    ASSERT_TRUE(partial) << error;
    // 0.25 has an exact binary form, so comparing the floats for equality is sound.
    EXPECT_EQ(partial->fillRate, 0.25f);
    EXPECT_EQ(partial->consentDialogState, MaxSdk::ConsentDialogState::Applies);
    // A field left out of the file keeps the value of a default-constructed settings object.
    EXPECT_EQ(partial->rewardedSeconds, TavrinSDKSlim::StandIns::AdNetworkSettings{}.rewardedSeconds);
    std::filesystem::remove(path);
}

TEST(SimulatedAdNetwork, TheSameSeedDrawsTheSameFills)
{
    auto run = [](std::uint64_t i_Seed) {
        TavrinSDKSlim::StandIns::AdNetworkSettings settings = test::QuickNetwork();
        settings.fillRate = 0.5f;
        test::AdsScene s(test::AdsScene::eNetwork::Max, settings);
        // The seed is set before start-up so that the very first load already draws from it.
        s.Network().Seed(i_Seed);
        s.StartAndLoad();
        std::string fills;
        for (int i = 0; i < 12; ++i)
        {
            fills += s.max->m_MAXRewardVideo->IsRewardVideoAvailable() ? 'F' : '.';
            // Twenty seconds exceed the longest back-off of 16, so a failed load has been tried
            // again by the next sample.
            s.Run(20.0);
        }
        return fills;
    };
    EXPECT_EQ(run(3), run(3));
}

} // namespace
