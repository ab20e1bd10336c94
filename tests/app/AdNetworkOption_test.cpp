// The executable's ad options: a bad --ad-network file is one line naming the file and field, exit 2;
// a seeded headless run with network ads shows what the remote settings allow, the same each time.

#include "support/ArenaProcess.h"
#include "support/ShippedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

class AdNetworkRun : public test::ArenaRun
{
  protected:
    // The stream is a temporary that closes at the end of its statement, so the text is written
    // out before the executable starts. The folder is created here because no run may have made it
    // yet.
    std::string Write(const char* i_Name, const char* i_Text)
    {
        std::filesystem::create_directories(dataDir);
        const auto path = dataDir / i_Name;
        std::ofstream(path) << i_Text;
        return path.string();
    }
};

TEST_F(AdNetworkRun, ABadSettingsFileIsOneLineNamingFileAndField)
{
    const std::string bad = Write("ads.json", R"({"fillRate": "high"})");
    // Data() follows the file name directly, so it has to begin with a space.
    const test::RunResult r = test::RunArena("--headless --frames 5 --ad-network " + bad + Data());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(bad + ": fillRate: expected a number from 0 to 1"), std::string::npos) << r.out;
    EXPECT_EQ(test::Lines(r.out).size(), 1u) << r.out;
    // A relative name is reported just as it was given.
    const test::RunResult missing = test::RunArena("--headless --frames 5 --ad-network nowhere.json" + Data());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.out.find("nowhere.json: cannot read the file"), std::string::npos) << missing.out;
}

TEST_F(AdNetworkRun, ALaunchInterstitialAndTheBannerReachTheEventLinesAndRepeat)
{
    const std::string remote =
        Write("remote.json", R"({"IsInterstitialEnabled": true, "IsBannerEnabled": true, "InterstitalSessionStartEnabled": true})");
    // Network ads rather than the dummy ones of development builds.
    std::ifstream shipped(test::ShippedAssetDir() + "/config/GameConfig.json");
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    const std::string from = "\"m_UseDummyAdsOnDevice\": true";
    // The replacement depends on this exact spelling and spacing. replace() at npos would throw,
    // so the test stops here with a plain failure if the shipped text changes.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "\"m_UseDummyAdsOnDevice\": false");
    const std::string config = Write("config.json", text.c_str());
    const std::string args = "--headless --frames 900 --events --remote-config " + remote + " --config " + config;
    const test::RunResult r = test::RunArena(args + Data());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find(R"("outcome":"Shown","placement":"None","state":"Idle")"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"("result":"Preview")"), std::string::npos) << "the launch interstitial counts down first";
    EXPECT_NE(r.out.find(R"("outcome":"Closed")"), std::string::npos);
    // Only the store goes: the config files written above lie in the same folder and are needed
    // again. Left in place, the store would let the second run start from what the first one
    // saved.
    std::filesystem::remove_all(dataDir / "settings.db");
    EXPECT_EQ(test::RunArena(args + Data()).out, r.out) << "a seeded run repeats";
}

} // namespace
