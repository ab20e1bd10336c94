// The configuration records: the shipped assets, constructor defaults, the accessor rules that turn
// stored values into game numbers, validation and the loader's errors and warnings.

#include "support/ShippedAssets.h"
#include "core/GameConfig.h"
#include "core/GameSettings.h"
#include "core/StorageManager.h"
#include "core/config/ConfigLoader.h"
#include "support/TempAssets.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

using TavrinSDKSlim::ConfigError;
using TavrinSDKSlim::ConfigIssue;
using TavrinSDKSlim::Pair;
using testing::HasSubstr;

// Enumerations are stored by number (or by name) in the assets: their numbers are the data format.
static_assert(static_cast<int>(eAttackType::Push) == 0 && static_cast<int>(eAttackType::Kick) == 1 &&
              static_cast<int>(eAttackType::None) == 2);
// Reordering one of these enumerations stops the build here, before an asset can be read with a
// changed meaning.
static_assert(static_cast<int>(eMode::Circular) == 0 && static_cast<int>(eMode::Quad) == 1 &&
              static_cast<int>(eMode::CircularClamp) == 2);
static_assert(static_cast<int>(TavrinSDKSlim::eButtonScaleAnim::ScaleInOut) == 0 &&
              static_cast<int>(TavrinSDKSlim::eButtonScaleAnim::Punch) == 1);
static_assert(static_cast<int>(eCoinSenderType::Default) == 0 &&
              static_cast<int>(eCoinSenderType::LevelComplete_Claim) == 1 &&
              static_cast<int>(eCoinSenderType::LevelComplete_NoThanks) == 2 &&
              static_cast<int>(eCoinSenderType::Override) == 3);
static_assert(static_cast<int>(TavrinSDKSlim::Animation::eEarnObjectSpawnMode::Linear) == 0 &&
              static_cast<int>(TavrinSDKSlim::Animation::eEarnObjectSpawnMode::Burst) == 1);
// These two members are pinned at 1 and 2, so a stored 0 is neither of them.
static_assert(static_cast<int>(TavrinSDKSlim::ePopupMode::LevelLoad) == 1 &&
              static_cast<int>(TavrinSDKSlim::ePopupMode::LevelComplete) == 2);
// Only OnDown and NotPressing are pinned. A swap of the members between them would still compile.
static_assert(static_cast<int>(TavrinSDKSlim::eShortcutKeyState::OnDown) == 0 &&
              static_cast<int>(TavrinSDKSlim::eShortcutKeyState::NotPressing) == 3);

namespace
{

// Both paths are computed during static initialisation, ahead of any fixture's set-up, so
// ShippedAssetDir must not depend on what a test prepares.
const std::string k_ShippedConfig = test::ShippedAssetDir() + "/config/GameConfig.json";
const std::string k_ShippedSettings = test::ShippedAssetDir() + "/config/GameSettings.json";

// Parses the file anew on each call, so a test can patch its copy without affecting the next one.
engine::Json ShippedConfigJson()
{
    return engine::ReadJsonFile(k_ShippedConfig);
}

/// A configuration read from JSON text, without validation: for the accessor and default tests.
GameConfig ConfigFrom(const std::string& i_Json)
{
    GameConfig config;
    // Reads over a default-constructed record, which is why keys left out of the text keep their
    // constructor values.
    engine::ReadRecord(engine::ParseJson(i_Json, "test"), config);
    return config;
}

/// Keys a record writes that the authored JSON leaves out, as field paths. Arrays of records are
/// compared element by element; dictionaries by the entries the file has.
void CollectMissing(const engine::Json& i_Written, const engine::Json& i_File, const std::string& i_Path,
                    std::vector<std::string>& o_Missing)
{
    // Only pairs of the same shape are walked. Where one side is an object and the other is not,
    // or both are plain values, nothing is reported, as this looks for absent keys and not for
    // differing values.
    if (i_Written.is_object() && i_File.is_object())
    {
        for (const auto& [key, value] : i_Written.items())
        {
            const std::string path = i_Path.empty() ? key : i_Path + "." + key;
            // An absent key is reported once and not entered: with "Bot" missing from the file the
            // result is "Bot", not one line for each field below it.
            if (!i_File.contains(key))
                o_Missing.push_back(path);
            else
                CollectMissing(value, i_File.at(key), path, o_Missing);
        }
    }
    else if (i_Written.is_array() && i_File.is_array())
    {
        // Stops at the shorter array, so a difference in length is not reported. Element 1 of
        // Nicks under GamePlay.Enemy gets the path "GamePlay.Enemy.Nicks[1]".
        for (std::size_t i = 0; i < std::min(i_Written.size(), i_File.size()); ++i)
            CollectMissing(i_Written[i], i_File[i], i_Path + "[" + std::to_string(i) + "]", o_Missing);
    }
}

// Shared by the tests below because many of them replace process-wide state: the installed
// configuration, its loader and the development build override. Undoing that in TearDown keeps the
// tests independent of their order, even when one stops at a failed assertion.
class GameConfigTest : public testing::Test
{
  protected:
    void TearDown() override
    {
        // Back to the test binary's shipped configuration (see support/TestEnvironment.cpp).
        GameConfig::SetInstance(nullptr);
        // Without an instance but with a loader, the next call of GameConfig::Instance loads the
        // configuration again, so later tests do not see one installed here.
        InstallGameConfigLoader();
        // An empty optional lifts the override, where true or false would force a kind of build on
        // the tests that follow.
        TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(std::nullopt);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The shipped assets
// ---------------------------------------------------------------------------------------------

TEST_F(GameConfigTest, ShippedConfigLoadsWithoutErrorsOrWarnings)
{
    std::vector<std::string> warnings;
    std::shared_ptr<GameConfig> config;
    // Passing a list collects the warnings in it. Without one they go to the error stream, where
    // this test would not see them.
    ASSERT_NO_THROW(config = LoadGameConfig(k_ShippedConfig, &warnings));
    EXPECT_THAT(warnings, testing::IsEmpty());
    // Validate returns its findings instead of throwing, so a failure here prints them.
    EXPECT_THAT(config->Validate(), testing::IsEmpty());
}

TEST_F(GameConfigTest, ShippedAssetsAuthorEveryField)
{
    // Writing a loaded record lists every field it declares; each must be in the file, so no value
    // of the shipped game silently falls back to a constructor default.
    auto check = [](auto& i_Record, const std::string& i_File)
    {
        engine::Json written;
        engine::WriteRecord(i_Record, written);
        std::vector<std::string> missing;
        // The order of the arguments matters: the written record comes first, so keys the file
        // lacks are found. Swapped, the call would look for keys in the file that the record does
        // not declare.
        CollectMissing(written, engine::ReadJsonFile(i_File), "", missing);
        EXPECT_THAT(missing, testing::IsEmpty()) << i_File;
    };
    check(*LoadGameConfig(k_ShippedConfig), k_ShippedConfig);
    check(*TavrinSDKSlim::LoadGameSettings(k_ShippedSettings), k_ShippedSettings);
}

TEST_F(GameConfigTest, ShippedContentMakesAPlayableProgression)
{
    const auto config = LoadGameConfig(k_ShippedConfig);

    // Ten entries, so difficulty keeps rising past the five arenas (later levels revisit them with
    // fuller rosters and scarcer energy).
    ASSERT_EQ(config->Levels.Levels.size(), 10u);
    ASSERT_EQ(config->Levels.PlayerNumber.size(), 10u);
    // Equal neighbours pass: the number of characters may stay the same from one level to the next
    // but may not fall.
    EXPECT_TRUE(std::is_sorted(config->Levels.PlayerNumber.begin(), config->Levels.PlayerNumber.end()));
    // The number counts the player too, so 2 means the player and one bot.
    EXPECT_GE(config->Levels.PlayerNumber.front(), 2) << "the first level needs at least one bot";
    // Per-level energy tables are indexed by the level itself, so they need one entry more.
    EXPECT_EQ(config->Player.Energy.EnergyInitialNumber.size(), config->Levels.PlayerNumber.size() + 1);
    // For ten levels that makes eleven entries: level 1 reads index 1, level 10 reads index 10,
    // and index 0 serves no level counted from 1.
    EXPECT_EQ(config->Player.Energy.EnergySpawnPeriod.size(), config->Levels.PlayerNumber.size() + 1);
    // Every character of the fullest level gets a colour set of its own.
    const int most =
        *std::max_element(config->Levels.PlayerNumber.begin(), config->Levels.PlayerNumber.end());
    // GetPlayerVisuals starts over when the sets run out, so with too few of them two characters
    // in one level would share their colours.
    EXPECT_GE(static_cast<int>(config->Player.Customization.PlayerVisuals.size()), most);

    const auto& nicks = config->GamePlay.Enemy.Nicks;
    EXPECT_GE(nicks.size(), 3u);
    std::set<std::string> flags;
    for (const NickData& group : nicks)
    {
        EXPECT_EQ(group.Flag.size(), 2u) << group.Flag;
        EXPECT_TRUE(std::all_of(group.Flag.begin(), group.Flag.end(), [](char c) { return std::isupper(c); }))
            << group.Flag;
        // Inserting into a set reports false for a value it already holds, which is how a flag
        // used by two groups is caught.
        EXPECT_TRUE(flags.insert(group.Flag).second) << "flag " << group.Flag << " used twice";
        EXPECT_GE(group.Names.size(), 20u) << group.Flag;
        // A set drops repeats, so the two sizes agree only when the names within the group all
        // differ. The same name in two groups is allowed.
        EXPECT_EQ(std::set<std::string>(group.Names.begin(), group.Names.end()).size(), group.Names.size())
            << group.Flag << " repeats a name";
    }
    // Find gives null for a type without data, so a missing coin entry shows up as a failed check
    // and not as an exception.
    EXPECT_NE(config->HUD.CollectableData.Find(TavrinSDKSlim::Collectable::eCollectableType::Coin), nullptr);
    // The default flight must exist because senders without an entry of their own fall back to it,
    // and without it they would get null.
    EXPECT_NE(config->HUD.EarnObject.DefaultEarnObjectUIAnimData(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Constructor defaults
// ---------------------------------------------------------------------------------------------

TEST_F(GameConfigTest, AbsentFieldsKeepTheirConstructorDefaults)
{
    // Sibling fields are present so that each record is read, not merely default-constructed.
    const GameConfig config = ConfigFrom(R"({
        "Input": {"IsUseJoystick": true, "Joystick": {"IsStatic": true}},
        "Player": {"Move": {"MoveSpeedMainBody": 5}, "Fight": {"PlayerHealth": 100},
                   "Energy": {"EnergyCapacity": 100}, "Customization": {"HealthOffset": [1, 2]}},
        "Bot": {"CollectPeriod": [1, 2]},
        "Menus": {"UseScreenSettings": true, "GDPR": {"IsGDPRRequired": true, "Text": {}}},
        "HUD": {"IsUseCollectables": true, "EarnObject": {}, "CollectableData": {"Coin": {}}},
        "Haptics": {"Kick": 5}
    })");
    const auto& menus = config.Menus;
    // The coin record exists only because the text above names it with an empty object. Its fields
    // were left out and so show their defaults.
    const auto& coin = config.HUD.GetCollectableData(TavrinSDKSlim::Collectable::eCollectableType::Coin);
    // Floats, integers, enumerations and switches share one table by being widened to double. An
    // enumeration appears as its stored number and a switch as 0 or 1.
    struct Case
    {
        const char* field;
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"Input.DragSensitivity.x", config.Input.DragSensitivity.x, 1.0},
        {"Input.DragSensitivity.y", config.Input.DragSensitivity.y, 1.0},
        {"Input.Joystick.Radius", config.Input.Joystick.Radius, 120.0},
        {"Player.Move.MoveDragValue", config.Player.Move.MoveDragValue, 1.0},
        {"Player.Move.MoveAngularDragValue", config.Player.Move.MoveAngularDragValue, 1.0},
        {"Player.Move.StandDragValue", config.Player.Move.StandDragValue, 1.0},
        {"Player.Move.StandAngularDragValue", config.Player.Move.StandAngularDragValue, 1.0},
        {"Player.Move.StandToMoveTransitionDuration", config.Player.Move.StandToMoveTransitionDuration, 2.0},
        {"Player.MoveEnemy.StandToMoveTransitionDuration",
         config.Player.MoveEnemy.StandToMoveTransitionDuration, 2.0},
        {"Player.Fight.AttackType", static_cast<double>(config.Player.Fight.AttackType), 0.0},
        {"Player.Fight.KickTransitionDuration", config.Player.Fight.KickTransitionDuration, 0.5},
        {"Player.Energy.BlockSpawnRadius", config.Player.Energy.BlockSpawnRadius, 10.0},
        {"Player.Customization.OutlineWidth", config.Player.Customization.OutlineWidth, 1.5},
        {"Bot.RandomKickProbability", config.Bot.RandomKickProbability, 0.4},
        {"Menus.TimeToShowNoThanks", menus.TimeToShowNoThanks, 2.0},
        {"Menus.ShowNoThanksDuration", menus.ShowNoThanksDuration, 1.0},
        {"Menus.ShowNoThanksEase", static_cast<double>(menus.ShowNoThanksEase), 7.0},
        {"Menus.RV_NeedleRotationDuration", menus.RV_NeedleRotationDuration, 1.3},
        {"Menus.RV_NeedleRotationEase", static_cast<double>(menus.RV_NeedleRotationEase), 2.0},
        {"Menus.RV_ButtonBlockDuration", menus.RV_ButtonBlockDuration, 3.0},
        {"Menus.ExtendedButtonScaleAnimType", static_cast<double>(menus.ExtendedButtonScaleAnimType), 1.0},
        {"Menus.ExtendedButtonPunchScale", menus.ExtendedButtonPunchScale, 0.2},
        {"Menus.ExtendedButtonPunchScaleDuration", menus.ExtendedButtonPunchScaleDuration, 0.25},
        {"Menus.ExtendedButtonPunchScaleVibrato", static_cast<double>(menus.ExtendedButtonPunchScaleVibrato),
         7.0},
        {"Menus.ExtendedButtonPunchScaleElasticity", menus.ExtendedButtonPunchScaleElasticity, 0.66},
        {"Menus.ExtendedButtonPunchScaleEaseIn", static_cast<double>(menus.ExtendedButtonPunchScaleEaseIn),
         27.0},
        {"Menus.ExtendedButtonPunchScaleEaseOut", static_cast<double>(menus.ExtendedButtonPunchScaleEaseOut),
         9.0},
        {"Menus.TimeToAllowRevive", menus.TimeToAllowRevive, 10.0},
        {"Menus.LevelCompeleteDelay", menus.LevelCompeleteDelay, 1.0},
        {"Menus.ScreenFadeInDuration", menus.ScreenFadeInDuration, 0.25},
        {"Menus.ScreenFadeOutDuration", menus.ScreenFadeOutDuration, 0.15},
        {"HUD.EarnObject.IsPlayHapticsOnReceive", config.HUD.EarnObject.IsPlayHapticsOnReceive ? 1.0 : 0.0,
         1.0},
        {"HUD.EarnObject.ReceivedHaptics", static_cast<double>(config.HUD.EarnObject.ReceivedHaptics), 0.0},
        {"HUD.EarnObject.EarningCompleteHaptics",
         static_cast<double>(config.HUD.EarnObject.EarningCompleteHaptics), 5.0},
        {"HUD.EarnObject.HapticsCooldown", config.HUD.EarnObject.HapticsCooldown, 0.3},
        {"HUD.CollectableData.Coin.InitialValue", static_cast<double>(coin.InitialValue), 0.0},
        {"HUD.CollectableData.Coin.ParticlesSize.x", coin.ParticlesSize.x, 1.0},
        {"HUD.CollectableData.Coin.ParticlesSize.z", coin.ParticlesSize.z, 1.0},
        {"Haptics.m_DelayBetweenHaptics", config.Haptics.m_DelayBetweenHaptics, 0.1},
        {"Haptics.m_IsHapticReady", config.Haptics.m_IsHapticReady ? 1.0 : 0.0, 1.0},
    };
    // The tolerance absorbs the widening from float: 1.3 held as a float is about 1.29999995 as a
    // double, so an exact comparison would fail.
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-6) << c.field;

    // The text gives an empty EarnObject, and no entry is made up for it: a dictionary without
    // authored entries stays empty.
    EXPECT_TRUE(config.HUD.EarnObject.EarnObjectUIAnimData.Empty());
    const auto& text = menus.GDPR.Text;
    EXPECT_EQ(text.TitleText, "We've updated our Terms");
    EXPECT_EQ(text.TermsOfServiceLinkText, "Terms of Service");
    EXPECT_EQ(text.PrivacyPolicyLinkText, "Privacy Policy");
    EXPECT_EQ(text.AgreeConditionText, "By tapping \"Accept\" you agree to them");
    EXPECT_EQ(text.AcceptButtonText, "Accept");
    EXPECT_EQ(menus.GDPR.PrivacyPolicyURL, "");
}

TEST_F(GameConfigTest, GameSettingsDefaults)
{
    // The text opens RateUs and AdsMediation but sets just one key in them, so the values checked
    // below come from the constructors of records that were really read.
    TavrinSDKSlim::GameSettings settings;
    engine::ReadRecord(engine::ParseJson(R"({"RateUs": {}, "AdsMediation": {"MAXSDKKey": "k"}})", "test"),
                       settings);
    EXPECT_EQ(settings.RateUs.RateUsLevels, (std::vector<int>{6, 15, 25}));
    EXPECT_EQ(settings.RateUs.RateUsPopupMode, TavrinSDKSlim::ePopupMode::LevelComplete);
    EXPECT_EQ(settings.AdsMediation.MAXInterstitialAdUnitIdAndroid, "[Please Set]");
    EXPECT_EQ(settings.AdsMediation.MAXRewardVideoAdUnitIdIOS, "[Please Set]");
    EXPECT_EQ(settings.General.GooglePlayId, "");
}

// ---------------------------------------------------------------------------------------------
// Accessor rules
// ---------------------------------------------------------------------------------------------

TEST_F(GameConfigTest, PairLerpsByAClampedCoefficientAndDrawsInItsRange)
{
    struct Case
    {
        Pair pair;
        float coef;
        float expected;
    };
    // At 0.25 the pair (2, 10) gives 2 + 8 * 0.25 = 4, and the reversed pair (10, 2) gives 10 - 8
    // * 0.25 = 8. Coefficients of 1.5 and -1 are held at 1 and 0, so the result never leaves the
    // pair.
    const Case cases[] = {
        {{2, 10}, 0.0f, 2.0f},  {{2, 10}, 1.0f, 10.0f}, {{2, 10}, 0.25f, 4.0f},
        {{2, 10}, 1.5f, 10.0f}, {{2, 10}, -1.0f, 2.0f}, {{10, 2}, 0.25f, 8.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.pair.Lerp(c.coef), c.expected)
            << "(" << c.pair.x << ", " << c.pair.y << ") at " << c.coef;

    // A fixed seed makes the run draw the same values each time, so a failure can be repeated.
    engine::Random::Global().Seed(7);
    // A pair need not be in ascending order, and equal ends are allowed too. The bounds are
    // therefore taken with min and max instead of from x and y.
    for (const Pair range : {Pair{1, 3}, Pair{3, 1}, Pair{2, 2}})
        for (int i = 0; i < 100; ++i)
        {
            const float v = range.RandomValue();
            EXPECT_GE(v, std::min(range.x, range.y));
            EXPECT_LE(v, std::max(range.x, range.y));
        }
}

TEST_F(GameConfigTest, LevelListsClampToTheirLastEntry)
{
    const GameConfig config = ConfigFrom(R"({
        "Levels": {"Levels": ["levels/A.json", "levels/B.json", "levels/C.json"], "PlayerNumber": [3, 4, 5]},
        "Player": {"Energy": {"EnergyInitialNumber": [2, 4, 6]}}
    })");
    struct Case
    {
        int level;
        int players;
        const char* level_template;
        int energy_items;
    };
    // PlayerNumber and Levels are read at level - 1, EnergyInitialNumber at the level itself.
    const Case cases[] = {
        {1, 3, "levels/A.json", 4},
        {2, 4, "levels/B.json", 6},
        {3, 5, "levels/C.json", 6},
        {10, 5, "levels/C.json", 6},
    };
    // Level 1 takes index 0 of PlayerNumber (3) but index 1 of EnergyInitialNumber (4). At level 3
    // the energy index 3 is already past the end and is held at 2, giving 6, while the player
    // index 2 still fits. Level 10 is held at the last entry in all three lists.
    for (const Case& c : cases)
    {
        EXPECT_EQ(config.Levels.GetPlayerNumber(c.level), c.players) << "level " << c.level;
        EXPECT_EQ(config.Levels.GetLevelTemplate(c.level).Path(), c.level_template) << "level " << c.level;
        EXPECT_EQ(config.Player.Energy.GetEnergyInitialNumber(c.level), c.energy_items)
            << "level " << c.level;
    }
}

TEST_F(GameConfigTest, EnergySpawnPeriodDrawsFromTheLevelsRange)
{
    const GameConfig config =
        ConfigFrom(R"({"Player": {"Energy": {"EnergySpawnPeriod": [[0, 0], [1, 1], [2, 3]]}}})");
    // Level 1 reads index 1, whose ends are equal, so the draw has a single possible result.
    // Reading index 0 would give 0.
    EXPECT_FLOAT_EQ(config.Player.Energy.GetEnergySpawnPeriod(1), 1.0f);
    for (int i = 0; i < 50; ++i)
    {
        // Level 7 lies past the three entries and draws from the last one, (2, 3). The draw is
        // random, hence the repeats and the bounds.
        const float period = config.Player.Energy.GetEnergySpawnPeriod(7);
        EXPECT_GE(period, 2.0f);
        EXPECT_LE(period, 3.0f);
    }
}

TEST_F(GameConfigTest, AccessorsWithoutALevelReadTheStoredCurrentLevel)
{
    // Set up before StorageManager is used below. The tests that pass a level themselves do
    // without an engine.
    test::TestEngine engine;
    const GameConfig config = ConfigFrom(R"({
        "Levels": {"Levels": ["levels/A.json", "levels/B.json"], "PlayerNumber": [3, 4, 5]},
        "Player": {"Energy": {"EnergyInitialNumber": [2, 4, 6], "EnergySpawnPeriod": [[0, 0], [1, 1], [9, 9]]}}
    })");
    // Every accessor below is called without a level and must act as if given 2: index 1 of
    // PlayerNumber (4) and of Levels (B), but index 2 of the two energy tables (6 and 9). Each
    // expected value differs from the one level 1 would give.
    TavrinSDKSlim::StorageManager::Instance().SetCurrentLevel(2);
    EXPECT_EQ(config.Levels.GetPlayerNumber(), 4);
    EXPECT_EQ(config.Levels.GetLevelTemplate().Path(), "levels/B.json");
    EXPECT_EQ(config.Player.Energy.GetEnergyInitialNumber(), 6);
    EXPECT_FLOAT_EQ(config.Player.Energy.GetEnergySpawnPeriod(), 9.0f);
}

TEST_F(GameConfigTest, EnergyAmountsAreFreshDrawsTimesCapacity)
{
    const GameConfig config = ConfigFrom(R"({"Player": {"Energy": {
        "EnergyCapacity": 100, "EnergyPerItemRange": [0.1, 0.2], "EnergyPerKillRange": [0.5, 0.5]}}})");
    // The ranges are fractions of the capacity. With a capacity of 100, an item gives 0.1 to 0.2
    // of it, so 10 to 20, and a kill gives exactly 50 because both ends of its range are 0.5.
    const EnergyData& energy = config.Player.Energy;
    engine::Random::Global().Seed(3);
    // Collects the distinct amounts. An amount drawn once and kept would leave a single entry
    // after 200 calls, so the count shows that callers get a new value each time and must store it
    // if they need it twice.
    std::set<float> seen;
    for (int i = 0; i < 200; ++i)
    {
        const float gain = energy.EnergyPerItem();
        EXPECT_GE(gain, 10.0f);
        EXPECT_LE(gain, 20.0f);
        seen.insert(gain);
    }
    EXPECT_GT(seen.size(), 100u) << "each call draws anew";
    EXPECT_FLOAT_EQ(energy.EnergyPerKill(), 50.0f);

    // The coefficient is the energy divided by the capacity, held between 0 and 1: 50 of 100 is
    // 0.5, 150 is cut to 1 and -5 is raised to 0.
    EXPECT_FLOAT_EQ(energy.GetEnergyCoef(50.0f), 0.5f);
    EXPECT_FLOAT_EQ(energy.GetEnergyCoef(150.0f), 1.0f);
    EXPECT_FLOAT_EQ(energy.GetEnergyCoef(-5.0f), 0.0f);
    // Plain division by a capacity of 0 would give infinity, which the clamp would turn into a
    // full 1. The expected answer is 0.
    EXPECT_FLOAT_EQ(EnergyData{}.GetEnergyCoef(5.0f), 0.0f) << "no capacity";
}

TEST_F(GameConfigTest, FallApartDropsWhileTheCountIsBelowTheDrawnNumber)
{
    struct Case
    {
        Pair number;
        int items;
    };
    // Counting from 0, an item drops while its index is below the number, which rounds fractions
    // up: 2.3 lets 0, 1 and 2 through, so 3 items, while exactly 2 stops after 0 and 1. Equal ends
    // fix the draw, so each count is certain.
    const Case cases[] = {{{2, 2}, 2}, {{2.5f, 2.5f}, 3}, {{2.3f, 2.3f}, 3}, {{0, 0}, 0}, {{0.1f, 0.1f}, 1}};
    for (const Case& c : cases)
    {
        FightData fight;
        fight.FallApartNumber = c.number;
        EXPECT_EQ(fight.FallApartItemCount(), c.items) << "n = " << c.number.x;
    }
}

TEST_F(GameConfigTest, CharactersBeyondTheColourSetsReuseThemInTurn)
{
    CustomizationData looks;
    for (int i = 0; i < 5; ++i)
        looks.PlayerVisuals.push_back(VisualsData{"materials/" + std::to_string(i) + ".json"});
    // With five sets, characters 0 to 4 get their own, and 5, 6 and 7 start again at sets 0, 1 and
    // 2.
    for (int id = 0; id < 8; ++id)
        EXPECT_EQ(looks.GetPlayerVisuals(id).PlayerMaterial.Path(),
                  "materials/" + std::to_string(id % 5) + ".json")
            << "character " << id;
}

TEST_F(GameConfigTest, NicknamesComeFromTheGroups)
{
    const GameConfig config = ConfigFrom(R"({"GamePlay": {"Enemy": {"Nicks": [
        {"Flag": "DE", "Names": ["Anna", "Ben"]}, {"Flag": "JP", "Names": ["Kenji"]}]}}})");
    engine::Random::Global().Seed(11);
    std::set<std::string> flags;
    for (int i = 0; i < 100; ++i)
    {
        // The group is kept by reference and the name is then drawn from that same group, so a
        // flag and the name shown with it belong together.
        const NickData& group = config.GamePlay.Enemy.RandomNick();
        flags.insert(group.Flag);
        const std::string& name = group.GetRandomName();
        EXPECT_NE(std::find(group.Names.begin(), group.Names.end(), name), group.Names.end());
    }
    // Both groups must turn up in the hundred draws. The seed set above makes that outcome the
    // same in every run.
    EXPECT_EQ(flags, (std::set<std::string>{"DE", "JP"}));
}

TEST_F(GameConfigTest, PointerModePredicates)
{
    struct Case
    {
        eMode mode;
        bool circular, quad, clamp, clampOrCircular, clampOrQuad;
    };
    // CircularClamp answers neither the plain circular nor the plain quad question, yet it
    // satisfies both combined ones. Code that must include it has to ask a combined predicate.
    const Case cases[] = {
        {eMode::Circular, true, false, false, true, false},
        {eMode::Quad, false, true, false, false, true},
        {eMode::CircularClamp, false, false, true, true, true},
    };
    for (const Case& c : cases)
    {
        PointerData pointer;
        pointer.Mode = c.mode;
        // The failure messages print the mode as its stored number, so a broken row can be found
        // in the table.
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(pointer.isCircular(), c.circular) << mode;
        EXPECT_EQ(pointer.isQuad(), c.quad) << mode;
        EXPECT_EQ(pointer.isCircularClamp(), c.clamp) << mode;
        EXPECT_EQ(pointer.isCircularClampOrIsCircular(), c.clampOrCircular) << mode;
        EXPECT_EQ(pointer.isCircularClampOrIsQuad(), c.clampOrQuad) << mode;
    }
}

TEST_F(GameConfigTest, CoinSendersFallBackToTheDefaultFlight)
{
    const GameConfig config = ConfigFrom(R"({"HUD": {"EarnObject": {"EarnObjectUIAnimData": {
        "Default": {"SpawnMode": "Linear", "LinearMode": {"CoinsNumber": 10}},
        "LevelComplete_NoThanks": {"SpawnMode": "Burst", "BurstMode": {"CoinsNumber": 4}}}}}})");
    const TavrinSDKSlim::EarnObjectData& earn = config.HUD.EarnObject;
    TavrinSDKSlim::Animation::EarnObjectUIAnimData own;
    // A value that neither configured flight uses, to tell the caller's own data from the others.
    own.LinearMode.CoinsNumber = 99;

    const auto* claim = earn.GetEarnObjectUIAnimData(eCoinSenderType::LevelComplete_Claim);
    ASSERT_NE(claim, nullptr);
    // The pointers are compared, not the contents: a sender without an entry gets the default
    // entry itself.
    EXPECT_EQ(claim, earn.DefaultEarnObjectUIAnimData());
    EXPECT_TRUE(claim->isLinearMode());
    EXPECT_EQ(claim->LinearMode.CoinsNumber, 10);

    // This sender has its own entry, which replaces the default as a whole, including the choice
    // between the linear and the burst mode.
    const auto* noThanks = earn.GetEarnObjectUIAnimData(eCoinSenderType::LevelComplete_NoThanks);
    ASSERT_NE(noThanks, nullptr);
    EXPECT_TRUE(noThanks->isBurstCircularMode());
    EXPECT_EQ(noThanks->BurstMode.CoinsNumber, 4);

    // For Override the caller supplies the data and gets the same pointer back, so that data must
    // outlive its use.
    EXPECT_EQ(earn.GetEarnObjectUIAnimData(eCoinSenderType::Override, &own), &own);
    // With no default to fall back to the result is null, so a caller has to be ready for that.
    EXPECT_EQ(TavrinSDKSlim::EarnObjectData{}.GetEarnObjectUIAnimData(eCoinSenderType::LevelComplete_Claim),
              nullptr);
}

TEST_F(GameConfigTest, CurvesJoinTheirKeysAndHoldBeyondThem)
{
    TavrinSDKSlim::Curve curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.3f), 1.0f) << "no keys: a neutral factor";
    // Each key is a time and a value. At 0.5, halfway between 1.0 and 0.5, the result is 0.75.
    // Before the first key its value 1.0 holds, and after the last one 0.5 holds, so the curve is
    // never extended past its ends.
    curve.Keys = {{0.0f, 1.0f}, {1.0f, 0.5f}, {2.0f, 0.5f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 0.5f);
}

TEST_F(GameConfigTest, StorageReadsTheInitialCollectableAmountFromTheInstalledConfig)
{
    using TavrinSDKSlim::Collectable::eCollectableType;
    auto config = std::make_shared<GameConfig>();
    // Indexing creates the coin entry, since a default configuration has none.
    config->HUD.CollectableData[eCollectableType::Coin].InitialValue = 250;
    GameConfig::SetInstance(config);
    EXPECT_EQ(TavrinSDKSlim::InitialCollectableValue(eCollectableType::Coin), 250);

    // The installed configuration is this same object, not a copy, so clearing it here changes
    // what the next lookup finds.
    config->HUD.CollectableData.Clear();
    try
    {
        // A type without data must throw instead of counting as 0, and the error names the missing
        // entry by its full path.
        TavrinSDKSlim::InitialCollectableValue(eCollectableType::Coin);
        ADD_FAILURE() << "a type without data must be a configuration error";
    }
    catch (const ConfigError& e)
    {
        EXPECT_EQ(e.Field(), "HUD.CollectableData.Coin");
    }
}

TEST_F(GameConfigTest, DeveloperSwitchesNeedADevelopmentBuildAndDebugMode)
{
    struct Case
    {
        bool development, debug;
        bool expectDebug;
    };
    // The switches work only with both conditions met. The first row has debug mode without a
    // development build, the second the reverse, and the third has both.
    const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases)
    {
        TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(c.development);
        DebugVariablesEditor debug;
        debug.m_DebugMode = c.debug;
        // All the switches are stored as on in every row, so a false answer can only come from the
        // accessors' check of the build and of debug mode.
        debug.m_GodMode = debug.m_EmulateLowFPS = debug.m_ShowFPSCounter = debug.m_ShowGameLoopButtons = true;
        SCOPED_TRACE(testing::Message() << "development " << c.development << ", debug " << c.debug);
        EXPECT_EQ(debug.DebugMode(), c.expectDebug);
        EXPECT_EQ(debug.GodMode(), c.expectDebug);
        EXPECT_EQ(debug.EmulateLowFPS(), c.expectDebug);
        EXPECT_EQ(debug.ShowFPSCounter(), c.expectDebug);
        EXPECT_EQ(debug.ShowGameLoopButtons(), c.expectDebug);
    }
    TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(true);
    DebugVariablesEditor debug;
    debug.m_DebugMode = true;
    debug.m_ShowFPSCounter = true;
    // Build and debug mode both allow it here, but m_GodMode was left at its default, and one
    // switch being on does not turn on another.
    EXPECT_FALSE(debug.GodMode()) << "each switch also needs its own field";
    EXPECT_TRUE(debug.ShowFPSCounter());
}

TEST_F(GameConfigTest, DeveloperAidsAreCreatedOnlyWhenTheirSwitchesAllow)
{
    test::TempAssets assets;
    assets.Write("ui/FPSCounter.json", R"({"name": "FPS Counter"})");
    assets.Write("ui/GameLoopButtons.json", R"({"name": "Game Loop Buttons"})");
    DebugVariablesEditor debug;
    // Everything stored allows both aids, so in the first block below only the kind of build can
    // hold them back.
    debug.m_DebugMode = debug.m_ShowFPSCounter = debug.m_ShowGameLoopButtons = true;
    debug.FPSCounterTemplate = "ui/FPSCounter.json";
    debug.GameLoopButtonsTemplate = "ui/GameLoopButtons.json";

    {
        // Each block has an engine of its own, so objects made in one scene cannot be found in the
        // other.
        test::TestEngine engine;
        TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(false);
        debug.InitOnGameManagerAwakeEvent();
        EXPECT_EQ(engine.Scene().Find("FPS Counter"), nullptr) << "a release build creates no aid";
        EXPECT_EQ(engine.Scene().Find("Game Loop Buttons"), nullptr);
    }
    {
        test::TestEngine engine;
        TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(true);
        // One switch is turned off to show that each aid depends on its own. The FPS counter must
        // still appear while the buttons stay away.
        debug.m_ShowGameLoopButtons = false;
        debug.InitOnGameManagerAwakeEvent();
        EXPECT_NE(engine.Scene().Find("FPS Counter"), nullptr);
        EXPECT_EQ(engine.Scene().Find("Game Loop Buttons"), nullptr);
    }
}

TEST_F(GameConfigTest, LowFrameRateEmulationEndsAtTheDefaultFrameRate)
{
    test::TestEngine engine;
    TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(true);
    DebugVariablesEditor debug;
    debug.m_DebugMode = true;
    // A rate other than 60, so that a rate left alone can be told from one that was reset.
    engine.Clock().SetTargetFrameRate(20);
    debug.SetEmulateLowFPS(true);
    EXPECT_EQ(engine.Clock().TargetFrameRate(), 20)
        << "switching emulation on leaves the rate to the emulator";
    // Switching off sets the default of 60 and does not bring back the 20 that applied before.
    debug.SetEmulateLowFPS(false);
    EXPECT_EQ(engine.Clock().TargetFrameRate(), 60);
}

TEST_F(GameConfigTest, DummyAdsSwitchTogglesAndReports)
{
    TavrinSDKSlim::AdsMediation ads;
    std::vector<bool> raised;
    // Its address serves as the key under which the handler is added and later removed. The value
    // is not used.
    int owner = 0;
    TavrinSDKSlim::AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Add(
        &owner, [&](bool i_Value) { raised.push_back(i_Value); });
    ads.ToggleForceUseDummyAdsOnDevice();
    ads.ToggleForceUseDummyAdsOnDevice();
    // The event is static and outlives this test, while the handler refers to the local list. It
    // has to be removed before the test returns, or a later raise would write into a destroyed
    // vector.
    TavrinSDKSlim::AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Remove(&owner);
    // The switch starts off, so two toggles report true and then false and leave the field as it
    // was.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ads.m_UseDummyAdsOnDevice);

    // The stored field stays on from here. Only the kind of build changes between the next two
    // checks, so it is the accessor that decides and not the setter.
    ads.SetForceUseDummyAdsOnDevice(true);
    TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(false);
    EXPECT_FALSE(ads.UseDummyAdsOnDevice()) << "never in a release build";
    TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(true);
    EXPECT_TRUE(ads.UseDummyAdsOnDevice());
}

// ---------------------------------------------------------------------------------------------
// Validation and loading errors
// ---------------------------------------------------------------------------------------------

TEST_F(GameConfigTest, ValidateNamesEveryEmptyListAndMissingEntry)
{
    const std::vector<ConfigIssue> issues = GameConfig{}.Validate();
    std::vector<std::string> fields;
    for (const ConfigIssue& issue : issues)
        fields.push_back(issue.Field);
    // The match is exact in both directions. A new rule that a default configuration breaks must
    // be added to this list as well.
    EXPECT_THAT(fields, testing::UnorderedElementsAre(
                            "Levels.Levels", "Levels.PlayerNumber", "GamePlay.Enemy.Nicks",
                            "Player.Customization.PlayerVisuals", "Player.Energy.EnergyInitialNumber",
                            "Player.Energy.EnergySpawnPeriod", "Player.Energy.EnergyCapacity",
                            "HUD.CollectableData.Coin"));

    const GameConfig config = ConfigFrom(R"({
        "Levels": {"Levels": ["levels/A.json", ""], "PlayerNumber": [3, 0]},
        "GamePlay": {"Enemy": {"Nicks": [{"Flag": "DE", "Names": ["Anna"]}, {"Flag": "FR", "Names": []}]}}
    })");
    fields.clear();
    for (const ConfigIssue& issue : config.Validate())
        fields.push_back(issue.Field);
    // This text leaves out most records, so other findings are expected too, and only these three
    // are required. The indices count from 0: the empty path is Levels[1] and the 0 characters are
    // PlayerNumber[1].
    EXPECT_THAT(fields, testing::IsSupersetOf(
                            {"Levels.Levels[1]", "Levels.PlayerNumber[1]", "GamePlay.Enemy.Nicks[1].Names"}));
    // A list that has entries is not reported as empty, even when one of its entries is at fault.
    EXPECT_THAT(fields, testing::Not(testing::Contains("GamePlay.Enemy.Nicks")));
}

TEST_F(GameConfigTest, EmptyListsFailAtTheAccessorToo)
{
    const GameConfig config;
    // Turns a call into the field its error names, so that each check fits on one line. A call
    // that does not throw gives a text that matches no field, so it fails the comparison visibly.
    auto fieldOf = [](auto i_Call) -> std::string
    {
        try
        {
            i_Call();
        }
        catch (const ConfigError& e)
        {
            return e.Field();
        }
        return "(no error)";
    };
    // Holding an index at the last entry needs a last entry, so an empty list has to be an error.
    // The accessors name the same paths as Validate, which lets a message lead to the same place
    // in the file from either side.
    EXPECT_EQ(fieldOf([&] { config.Levels.GetPlayerNumber(1); }), "Levels.PlayerNumber");
    EXPECT_EQ(fieldOf([&] { config.Levels.GetLevelTemplate(1); }), "Levels.Levels");
    EXPECT_EQ(fieldOf([&] { config.Player.Energy.GetEnergyInitialNumber(1); }),
              "Player.Energy.EnergyInitialNumber");
    EXPECT_EQ(fieldOf([&] { config.Player.Energy.GetEnergySpawnPeriod(1); }),
              "Player.Energy.EnergySpawnPeriod");
    EXPECT_EQ(fieldOf([&] { config.Player.Customization.GetPlayerVisuals(0); }),
              "Player.Customization.PlayerVisuals");
    EXPECT_EQ(fieldOf([&] { config.GamePlay.Enemy.RandomNick(); }), "GamePlay.Enemy.Nicks");
}

TEST_F(GameConfigTest, BadFilesGiveAConfigErrorNamingFileAndField)
{
    test::TempAssets assets;
    // The patched copies still name the shipped levels. With those in reach, each copy has only
    // its own fault to report.
    assets.LinkShipped("levels");
    engine::Json noPlayers = ShippedConfigJson();
    noPlayers["Levels"]["PlayerNumber"] = engine::Json::array();
    engine::Json noNames = ShippedConfigJson();
    noNames["GamePlay"]["Enemy"]["Nicks"][1]["Names"] = engine::Json::array();
    engine::Json unknownType = ShippedConfigJson();
    unknownType["HUD"]["CollectableData"]["Coins"] = engine::Json::object(); // keys name collectable types
    // Values that read as well-formed JSON but would break play.
    const auto patched = [](const char* i_Pointer, engine::Json i_Value)
    {
        engine::Json json = ShippedConfigJson();
        // Indexing with a JSON pointer creates a key that does not exist. A mistyped path would
        // therefore add a new field and leave the intended value unchanged.
        json[engine::Json::json_pointer(i_Pointer)] = std::move(i_Value);
        return json.dump();
    };

    struct Case
    {
        const char* file;
        std::string text; // empty: the file is not written
        std::string field;
        std::string problem;
    };
    // An empty field means that the fault concerns the file as a whole, as when it is absent or
    // cut off in the middle of a list. The problem is matched as a part of the message, so an
    // empty one accepts any wording. The capacity of 1e39 is valid JSON but exceeds the largest
    // float, about 3.4e38.
    const Case cases[] = {
        {"config/Missing.json", "", "", ""},
        {"config/NotJson.json", R"({"Levels": {"PlayerNumber": [3, 4})", "", "line"},
        {"config/WrongItem.json", R"({"Levels": {"PlayerNumber": [3, "four"]}})", "Levels.PlayerNumber[1]",
         "integer"},
        {"config/WrongEnum.json", R"({"Player": {"Fight": {"AttackType": "Smash"}}})",
         "Player.Fight.AttackType", "Smash"},
        {"config/WrongRecord.json", R"({"Bot": [0.4]})", "Bot", "object"},
        {"config/NoPlayers.json", noPlayers.dump(), "Levels.PlayerNumber", "at least one"},
        {"config/NoNames.json", noNames.dump(), "GamePlay.Enemy.Nicks[1].Names", "at least one"},
        {"config/UnknownType.json", unknownType.dump(), "HUD.CollectableData.Coins", "unknown key"},
        {"config/NoCapacity.json", patched("/Player/Energy/EnergyCapacity", 0), "Player.Energy.EnergyCapacity",
         "above 0"},
        {"config/HugeCapacity.json", patched("/Player/Energy/EnergyCapacity", 1e39), "Player.Energy.EnergyCapacity",
         "range of a float"},
        {"config/NoRadius.json", patched("/Input/Joystick/Radius", -1), "Input.Joystick.Radius", "above 0"},
        {"config/Chance.json", patched("/Bot/RandomKickProbability", 1.5), "Bot.RandomKickProbability",
         "from 0 to 1"},
        {"config/Ease.json", patched("/Player/Energy/ChangeEnergyEase", 36), "Player.Energy.ChangeEnergyEase",
         "from 0 to 35"},
        {"config/Haptic.json", patched("/Haptics/Kick", 42), "Haptics.Kick", "one of Selection (0)"},
        {"config/Twice.json", R"({"Bot": {"CollectPeriod": [1, 2], "CollectPeriod": [3, 4]}})", "Bot.CollectPeriod",
         "given twice"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        if (!c.text.empty()) assets.Write(c.file, c.text);
        try
        {
            LoadGameConfig(c.file);
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        }
        catch (const ConfigError& e)
        {
            // The file is reported as it was passed in, not as a resolved path, so the message
            // shows the name the caller knows.
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.Field(), c.field);
            EXPECT_THAT(e.Problem(), HasSubstr(c.problem));
            EXPECT_THAT(e.what(), HasSubstr(c.file));
            // An error about the whole file has no field to look for in the message.
            if (!c.field.empty())
            {
                EXPECT_THAT(e.what(), HasSubstr(c.field));
            }
        }
    }
}

TEST_F(GameConfigTest, UnknownFieldsAreWarningsNotErrors)
{
    test::TempAssets assets;
    assets.LinkShipped("levels"); // the copied configuration names the shipped levels
    engine::Json json = ShippedConfigJson();
    // The correctly spelt key stays in the file beside this one, since the shipped configuration
    // gives every field.
    json["Bot"]["RandomKickProbabilty"] = 0.9; // misspelt field
    json["Debug"]["m_ShowConsole"] = true;     // a field this build does not have
    assets.Write("config/Typo.json", json.dump());

    std::vector<std::string> warnings;
    std::shared_ptr<GameConfig> config;
    ASSERT_NO_THROW(config = LoadGameConfig("config/Typo.json", &warnings));
    EXPECT_THAT(warnings,
                testing::UnorderedElementsAre("config/Typo.json: unknown field Bot.RandomKickProbabilty",
                                              "config/Typo.json: unknown field Debug.m_ShowConsole"));
    // The 0.9 under the misspelt key must not reach the real field, which keeps the value of its
    // own key.
    EXPECT_FLOAT_EQ(config->Bot.RandomKickProbability, 0.4f);

    // Without a list the loader prints its warnings. The capture must start before the load and is
    // ended by GetCapturedStderr, which also returns the text.
    testing::internal::CaptureStderr();
    LoadGameConfig("config/Typo.json");
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("warning: config/Typo.json: unknown field Bot.RandomKickProbabilty\n"));
}

TEST_F(GameConfigTest, InstanceLoadsThroughTheInstalledLoader)
{
    GameConfig::SetInstance(nullptr);
    // Both have to be cleared: with a loader still in place, the next line would load a
    // configuration instead of returning null.
    GameConfig::SetLoader(nullptr);
    EXPECT_EQ(GameConfig::Instance(), nullptr);
    InstallGameConfigLoader(k_ShippedConfig);
    // Installing the loader is enough, and this first request makes it read the file. The second
    // request below must return the same address, as a new load would create another object.
    const GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Levels.PlayerNumber.size(), 10u);
    EXPECT_EQ(GameConfig::Instance(), config) << "loaded once";
}

TEST_F(GameConfigTest, GetThrowsWithoutAConfigurationAndReturnsTheLoadedOne)
{
    GameConfig::SetInstance(nullptr);
    GameConfig::SetLoader(nullptr);
    try
    {
        // The argument is the field the caller wanted. It ends up in the error, so the message
        // tells what was being read when no configuration was there.
        GameConfig::Get("Input");
        ADD_FAILURE() << "no configuration is loaded";
    }
    catch (const ConfigError& e)
    {
        EXPECT_EQ(e.Field(), "Input");
        EXPECT_THAT(e.what(), HasSubstr("no game configuration is loaded"));
    }

    auto installed = std::make_shared<GameConfig>();
    GameConfig::SetInstance(installed);
    // Comparing addresses shows that Get hands out the installed object and not a copy of it.
    EXPECT_EQ(&GameConfig::Get(), installed.get());
}

TEST_F(GameConfigTest, FieldPathsFromJsonPointers)
{
    // The empty pointer means the whole document, so its path is empty too, with no dot in front.
    EXPECT_EQ(TavrinSDKSlim::FieldPathOf(""), "");
    EXPECT_EQ(TavrinSDKSlim::FieldPathOf("/Levels/PlayerNumber/2"), "Levels.PlayerNumber[2]");
    EXPECT_EQ(TavrinSDKSlim::FieldPathOf("/GamePlay/Enemy/Nicks/0/Names"), "GamePlay.Enemy.Nicks[0].Names");
    // Numbers become indices in brackets and names are joined by dots, so two numbers in a row
    // give two brackets with nothing between them.
    EXPECT_EQ(TavrinSDKSlim::FieldPathOf("/Player/Energy/EnergySpawnPeriod/3/1"),
              "Player.Energy.EnergySpawnPeriod[3][1]");
    // A JSON pointer writes a slash inside a key as ~1 and a tilde as ~0. Both are turned back,
    // and the slash restored in "a/b" does not split the key in two.
    EXPECT_EQ(TavrinSDKSlim::FieldPathOf("/a~1b/c~0d"), "a/b.c~d");
}
