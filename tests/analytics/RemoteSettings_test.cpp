/*
 * Checks the remotely controlled settings from the single value up to the whole refresh. Values
 * are cached in the engine's key-value store and fall back to defaults, and a changed flush
 * generation deletes the cached ones at wake. The refresh tests raise the Firebase signal by hand
 * and watch for one closing update, true after a fetch or false after the time-out. The last part
 * lays JSON over a settings block, where bad text must leave the block as it was.
 */
#include "analytics/AnalyticsManager.h"
#include "analytics/FirebaseRemoteConfig.h"
#include "analytics/GameDataRemoteSettingsBase.h"
#include "analytics/RemoteSettingsManager.h"
#include "analytics/services/StandIns.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
using TavrinSDKSlim::AnalyticsManagerBase;
using TavrinSDKSlim::FirebaseRemoteConfig;
using TavrinSDKSlim::RemoteSettingsManager;
namespace StandIns = TavrinSDKSlim::StandIns;

// The configuration is not woken by the fixture, so tests that do not call Awake see plain reads
// and writes without a flush. It is declared after the engine, so it is built later and destroyed
// earlier than the store it works on.
class RemoteValuesTest : public ::testing::Test
{
  protected:
    // Looking at the store directly tells a written value from a default, which Value() alone
    // cannot do.
    engine::KeyValueStore& Store() { return t.engine.Store(); }
    test::TestEngine t;
    FirebaseRemoteConfig config;
};

TEST_F(RemoteValuesTest, BoolsAreStoredAsOneOrZeroAndOnlyOneReadsTrue)
{
    EXPECT_TRUE(config.IsAdsEnabled.Value()) << "nothing stored: the default";
    EXPECT_FALSE(config.IsBannerEnabled.Value());
    config.IsBannerEnabled.SetValue(true);
    // The fallback -7 is neither 0 nor 1, so a key that was never written cannot pass for a stored
    // bool.
    EXPECT_EQ(Store().GetInt("IsBannerEnabled", -7), 1);
    config.IsAdsEnabled.SetValue(false);
    EXPECT_EQ(Store().GetInt("IsAdsEnabled", -7), 0);
    // This setting defaults to true, so reading false proves that the stored number was used. Just
    // 1 means true; 2 and -1 do not count as "non-zero, therefore true".
    for (int stored : {2, -1, 0})
    {
        Store().SetInt("IsRateUsEnabled", stored);
        EXPECT_FALSE(config.IsRateUsEnabled.Value()) << stored;
    }
    Store().SetInt("IsRateUsEnabled", 1);
    EXPECT_TRUE(config.IsRateUsEnabled.Value());
}

// No conversion is attempted: text "3" is not read as the number 3, and Value() returns the
// default 1 instead.
TEST_F(RemoteValuesTest, AValueOfAnotherTypeInTheStoreReadsAsTheDefault)
{
    Store().SetString("MaxContinueAmount", "3");
    Store().SetFloat("IsAdsEnabled", 1.0f);
    Store().SetInt("ConfigVersion", 2);
    EXPECT_EQ(config.MaxContinueAmount.Value(), 1);
    EXPECT_TRUE(config.IsAdsEnabled.Value());
    EXPECT_EQ(config.ConfigVersion.Value(), "0.1");
}

// With false, only the default held in memory changes: 30 is read because nothing is stored. With
// true, 45 is also written to the store.
TEST_F(RemoteValuesTest, SetToDefaultValueReplacesTheDefaultAndWritesItOnlyWhenAsked)
{
    config.InterstitialCoolDown.SetToDefaultValue(30, false);
    EXPECT_EQ(config.InterstitialCoolDown.Value(), 30);
    EXPECT_FALSE(Store().HasKey("InterstitialCoolDown"));
    config.InterstitialCoolDown.SetToDefaultValue(45, true);
    EXPECT_EQ(Store().GetInt("InterstitialCoolDown", 0), 45);
}

// The store holds no flush generation yet, so this counts as a new one: Awake flushes and records
// "1".
TEST_F(RemoteValuesTest, FirstRunFlushesAndEveryValueReadsAsItsDefault)
{
    config.Awake();
    EXPECT_EQ(Store().GetString("FlushDeviceConfig"), "1");
    EXPECT_TRUE(config.IsAdsEnabled.Value());
    EXPECT_FALSE(config.IsBannerEnabled.Value());
    EXPECT_FALSE(config.IsInterstitialEnabled.Value());
    EXPECT_TRUE(config.IsRewardVideosEnabled.Value());
    EXPECT_EQ(config.MaxContinueAmount.Value(), 1);
    EXPECT_TRUE(config.IsRateUsEnabled.Value());
    EXPECT_FALSE(config.IsTestSuiteEnabled.Value());
    for (const auto* value : {&config.InterstitialLevelCompleteCounter, &config.InterstitialLevelFailedCounter,
                              &config.InterstitialMinLevel, &config.RewardVideoCoolDown, &config.InterstitialCoolDown})
        EXPECT_EQ(value->Value(), 0) << value->Key;

    std::vector<std::string> keys;
    for (const auto& entry : config.ConfigDefaults) keys.push_back(entry.first);
    // The order is checked because entries are also reached by position: index 4 is
    // IsBannerEnabled, which the flush test relies on.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "ConfigVersion", "MaxContinueAmount", "ABTestVersion", "IsAdsEnabled", "IsBannerEnabled",
                        "IsInterstitialEnabled", "InterstitalSessionStartEnabled", "InterstitialLevelCompleteCounter",
                        "InterstitialLevelFailedCounter", "InterstitialMinLevel", "IsRewardVideosEnabled",
                        "RewardVideoCoolDown", "InterstitialCoolDown", "IsTestSuiteEnabled", "IsRateUsEnabled"}));
}

// Several configurations share one store, each standing for a later run of the game. The banner
// setting defaults to false, so a true can only come from the cache.
TEST_F(RemoteValuesTest, StoredValuesLastUntilANewFlushGenerationDeletesThemOnce)
{
    config.Awake();
    config.IsBannerEnabled.SetValue(true);
    Store().SetInt("Coins", 40); // not a remote setting: no flush touches it

    FirebaseRemoteConfig nextRun;
    nextRun.Awake();
    EXPECT_TRUE(nextRun.IsBannerEnabled.Value()) << "the same generation keeps the cache";
    EXPECT_EQ(std::get<bool>(nextRun.ConfigDefaults[4].second), true) << "ConfigDefaults holds the value at wake";

    FirebaseRemoteConfig newBuild;
    // Has to be set before Awake, which compares it with the recorded "1". Since "2" differs, the
    // cached settings are deleted and "2" is recorded.
    newBuild.FlushDeviceConfig = "2";
    newBuild.Awake();
    EXPECT_FALSE(newBuild.IsBannerEnabled.Value());
    EXPECT_FALSE(Store().HasKey("IsBannerEnabled"));
    EXPECT_EQ(Store().GetString("FlushDeviceConfig"), "2");
    EXPECT_EQ(Store().GetInt("Coins", 0), 40);
    EXPECT_EQ(std::get<bool>(newBuild.ConfigDefaults[4].second), false) << "defaults again after the flush";

    // Written after the flush, so it survives only if the next run with generation "2" does not
    // flush again.
    newBuild.IsBannerEnabled.SetValue(true);
    FirebaseRemoteConfig laterRun;
    laterRun.FlushDeviceConfig = "2";
    laterRun.Awake();
    EXPECT_TRUE(laterRun.IsBannerEnabled.Value()) << "the flush runs once per generation";
}

// One positive cool-down is enough for time-based interstitials, while the second check is false
// just when both are positive, as with 5 and 5. The pair -1 and 0 shows that a negative cool-down
// does not switch the timing on.
TEST_F(RemoteValuesTest, InterstitialsAreTimeBasedAsSoonAsEitherCoolDownIsPositive)
{
    struct Case
    {
        int rewardVideo, interstitial;
        bool timeBased, eitherOff;
    };
    for (const Case& c : {Case{0, 0, false, true}, Case{5, 0, true, true}, Case{0, 5, true, true},
                          Case{5, 5, true, false}, Case{-1, 0, false, true}})
    {
        config.RewardVideoCoolDown.SetValue(c.rewardVideo);
        config.InterstitialCoolDown.SetValue(c.interstitial);
        EXPECT_EQ(config.IsInterstitialTimeBased(), c.timeBased) << c.rewardVideo << "/" << c.interstitial;
        EXPECT_EQ(config.IsInterstitialOrRewardVideoDisabled(), c.eitherOff) << c.rewardVideo << "/" << c.interstitial;
    }
}

TEST_F(RemoteValuesTest, AServedValueOfTheWrongTypeLeavesTheStoreAndIsReportedOncePerKey)
{
    // Two differs from the default 1, so finding it again afterwards shows that the bad values
    // neither overwrote the entry nor removed it.
    config.MaxContinueAmount.SetValue(2);
    struct Case
    {
        const char* key;
        nlohmann::json value;
    };
    // Near misses are refused as well: 2.5 is not rounded, 1 is not taken as a bool, and
    // 4294967296, which is 2 to the power of 32, does not fit a 32-bit int and would become 0 if
    // it were cut down.
    const std::vector<Case> bad{{"MaxContinueAmount", "3"},
                                {"MaxContinueAmount", 2.5},
                                {"MaxContinueAmount", nlohmann::json::array({1})},
                                {"MaxContinueAmount", 4294967296LL},
                                {"IsBannerEnabled", 1},
                                {"IsBannerEnabled", "true"},
                                {"ConfigVersion", 3},
                                {"NoSuchSetting", 1}};
    testing::internal::CaptureStderr();
    for (const Case& c : bad) EXPECT_FALSE(config.ApplyRemoteValue(c.key, c.value)) << c.key << " " << c.value;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(config.MaxContinueAmount.Value(), 2);
    EXPECT_FALSE(Store().HasKey("IsBannerEnabled"));
    EXPECT_FALSE(Store().HasKey("ConfigVersion"));
    EXPECT_FALSE(Store().HasKey("NoSuchSetting"));
    // Eight attempts on four different keys give four lines: MaxContinueAmount fails four times
    // and IsBannerEnabled twice, yet each is reported once.
    std::size_t lines = 0;
    for (char c : err) lines += c == '\n';
    EXPECT_EQ(lines, 4u) << "one line per key:\n" << err;

    // An earlier refusal does not block a key. The same three settings accept values of the right
    // type afterwards.
    EXPECT_TRUE(config.ApplyRemoteValue("MaxContinueAmount", 3));
    EXPECT_TRUE(config.ApplyRemoteValue("IsBannerEnabled", true));
    EXPECT_TRUE(config.ApplyRemoteValue("ConfigVersion", "0.2"));
    EXPECT_EQ(config.MaxContinueAmount.Value(), 3);
    EXPECT_TRUE(config.IsBannerEnabled.Value());
    EXPECT_EQ(config.ConfigVersion.Value(), "0.2");
}

// -- the refresh cycle -------------------------------------------------------------------------------------

class RefreshCycleTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        StandIns::ResetAll();
        manager = &t.Scene().CreateObject("RemoteSettings").AddComponent<RemoteSettingsManager>();
        RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Add(this, [this](bool u) { updates.push_back(u); });
        // One frame runs before the test body, so the manager has started when a test raises the
        // signal.
        t.Tick();
    }
    void TearDown() override
    {
        RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Remove(this);
        StandIns::ResetAll();
    }
    test::TestEngine t;
    // The scene owns the component. After a test destroys its object, this pointer must not be
    // used again.
    RemoteSettingsManager* manager = nullptr;
    // One entry per update raised, so comparing the whole vector also catches a second update.
    std::vector<bool> updates;
};

// Values are waiting at the service, but the refresh starts with the signal. Even after ten
// seconds there is neither a fetch nor a time-out, and the setting keeps its default 1.
TEST_F(RefreshCycleTest, WithoutTheFirebaseSignalNothingIsFetchedAndNothingRaised)
{
    StandIns::RemoteConfigService::Instance().SetValues({{"MaxContinueAmount", 2}});
    t.TickUntil(10.0);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(manager->FirebaseRemoteConfig.MaxContinueAmount.Value(), 1);
}

TEST_F(RefreshCycleTest, AFetchWritesTheValuesAndEndsTheRefreshWithOneUpdate)
{
    StandIns::RemoteConfigService::Instance().SetValues({{"MaxContinueAmount", 2}, {"IsBannerEnabled", true}});
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
    // Checked without a tick: with no fetch delay set, the fetch completes inside Raise.
    EXPECT_EQ(updates, std::vector<bool>{true});
    EXPECT_EQ(manager->FirebaseRemoteConfig.MaxContinueAmount.Value(), 2);
    EXPECT_TRUE(manager->FirebaseRemoteConfig.IsBannerEnabled.Value());
    t.TickUntil(10.0);
    EXPECT_EQ(updates, std::vector<bool>{true}) << "the time-out does not raise it again";
}

TEST_F(RefreshCycleTest, NoServiceEndsTheRefreshByTheTimeOutWithFalse)
{
    // Set before the signal, so that the refresh runs with two seconds. The checks at 1.9 and 2.1
    // enclose the time-out.
    manager->FirebaseRemoteConfigTimeout = 2.0f;
    const double start = t.Clock().Time();
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
    t.TickUntil(start + 1.9);
    EXPECT_TRUE(updates.empty());
    t.TickUntil(start + 2.1);
    EXPECT_EQ(updates, std::vector<bool>{false});
    // True although no values came: it says that the refresh is over, not that it succeeded.
    EXPECT_TRUE(manager->IsFirebaseRemoteCalled());
}

// The fetch takes five seconds. After four the time-out has already closed the refresh with false,
// and after six the fetch has completed and must not raise a second update.
TEST_F(RefreshCycleTest, ACompletionAfterTheTimeOutIsIgnored)
{
    StandIns::RemoteConfigService& service = StandIns::RemoteConfigService::Instance();
    service.SetValues({{"MaxContinueAmount", 2}});
    service.SetFetchDelay(5.0f);
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
    t.TickUntil(t.Clock().Time() + 4.0);
    EXPECT_EQ(updates, std::vector<bool>{false});
    t.TickUntil(t.Clock().Time() + 2.0);
    EXPECT_EQ(updates, std::vector<bool>{false}) << "the late completion raises nothing";
}

// The manager is destroyed while the fetch is still under way, so the completion arrives with
// nobody left to serve. The result is read from the store, since the manager's own settings are
// gone.
TEST_F(RefreshCycleTest, AFetchOutlivingItsManagerWritesNothingAndRaisesNothing)
{
    StandIns::RemoteConfigService& service = StandIns::RemoteConfigService::Instance();
    service.SetValues({{"MaxContinueAmount", 2}});
    service.SetFetchDelay(1.0f);
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
    t.Scene().Destroy(manager->GetGameObject());
    t.TickUntil(t.Clock().Time() + 5.0);
    EXPECT_TRUE(updates.empty());
    EXPECT_FALSE(t.engine.Store().HasKey("MaxContinueAmount"));
}

TEST_F(RefreshCycleTest, ADisabledManagerNoLongerListensForTheSignal)
{
    manager->SetEnabled(false);
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
    // Ten seconds also rule out a late false: the disabled manager never began a refresh that
    // could time out.
    t.TickUntil(10.0);
    EXPECT_TRUE(updates.empty());
}

// -- a block of game settings overwritten by JSON ------------------------------------------------------

class TuningBlock : public TavrinSDKSlim::GameDataRemoteSettingsBase
{
  public:
    // The initial values differ from the configuration values below, so a test can tell whether
    // the configuration was loaded.
    int Lives = 0;
    float Speed = 0.0f;
    std::string Title;

    // Supplies the values that Init starts from before it lays the JSON over them.
    void LoadFromGameConfiguration() override
    {
        Lives = 3;
        Speed = 1.5f;
        Title = "Arena";
    }
    // The names given here are the JSON keys, for reading as well as for writing. A field left out
    // could be neither overwritten nor exported.
    void Reflect(engine::Reflector& r) override
    {
        r.Field("Lives", Lives);
        r.Field("Speed", Speed);
        r.Field("Title", Title);
    }
};

TEST(GameDataRemoteSettings, JsonOverwritesTheNamedFieldsOnlyAndBadTextChangesNothing)
{
    TuningBlock block;
    // Lives goes from the configured 3 to 5, while the two fields not named in the text keep 1.5
    // and "Arena".
    block.Init(R"({"Lives": 5})");
    EXPECT_EQ(block.Lives, 5);
    EXPECT_EQ(block.Speed, 1.5f);
    EXPECT_EQ(block.Title, "Arena");

    // The second text has a valid Title beside a Lives of the wrong type. Title must stay "Arena",
    // so a text is applied as a whole or not at all. The third is valid JSON but not an object.
    for (const char* bad : {"{not json", R"({"Title": "X", "Lives": "many"})", "[1, 2]"})
    {
        block.SetJson(bad);
        EXPECT_EQ(block.Lives, 5) << bad;
        EXPECT_EQ(block.Title, "Arena") << bad;
    }

    block.SetSettingsJsonParsedPretty(R"({"Title": "Brawl"})");
    // Compares parsed values rather than text, so key order does not matter. Lives is still 5,
    // which shows that the new Title was laid over the current values and not over a fresh load.
    // The float 1.5 is exact in binary and equals the double.
    EXPECT_EQ(nlohmann::json::parse(block.SettingsJsonParsedNonPretty()),
              (nlohmann::json{{"Lives", 5}, {"Speed", 1.5}, {"Title", "Brawl"}}));
    EXPECT_EQ(block.SettingsJsonParsedNonPretty().find('\n'), std::string::npos);
    // The readable form puts each field on its own line, indented by four spaces.
    EXPECT_NE(block.SettingsJsonParsedPretty().find("\n    \"Lives\": 5"), std::string::npos);

    TuningBlock fresh;
    fresh.Init("");
    EXPECT_EQ(fresh.Lives, 3) << "no text: the configuration values";
}

} // namespace
