#pragma once
// The SDK settings asset, next to the game configuration: the store identifier, the rate-us popup's
// moments, the ad network's keys and the developer key bindings. Reached as GameSettings::Instance();
// the shipped one is assets/config/GameSettings.json.

#include "core/Singleton.h"
#include "core/config/ConfigError.h"
#include "engine/assets/Reflector.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim
{

/// The moment at which the rate-us popup may appear.
enum class ePopupMode : int
{
    /// When a level loads.
    LevelLoad = 1,
    /// When a level is completed.
    LevelComplete = 2,
};

} // namespace TavrinSDKSlim

ENGINE_ENUM_NAMES(TavrinSDKSlim::ePopupMode, {TavrinSDKSlim::ePopupMode::LevelLoad, "LevelLoad"},
                  {TavrinSDKSlim::ePopupMode::LevelComplete, "LevelComplete"});

namespace TavrinSDKSlim
{

/// When the rate-us popup may ask for a rating.
struct RateUsEditor
{
    /// Level numbers at which the popup may appear.
    std::vector<int> RateUsLevels{6, 15, 25};
    ePopupMode RateUsPopupMode = ePopupMode::LevelComplete;

    /// The remote switch "IsRateUsEnabled" (true unless the remote configuration turned it off).
    static bool IsRateUsEnabled();

    void Reflect(engine::Reflector& r)
    {
        r.Field("RateUsLevels", RateUsLevels);
        r.Field("RateUsPopupMode", RateUsPopupMode);
    }
};

/// The app's identity in the stores and its analytics accounts.
struct GameSettings_GeneralEditor
{
    /// The product name, as the launch details report it.
    std::string ProductName = "arena";
    /// The Google Play identifier of the app; empty: no store page to open.
    std::string GooglePlayId;
    /// The App Store identifier of the app.
    std::string AppStoreId;
    /// The AppsFlyer developer key (a secret: never logged); empty: AppsFlyer is not enabled.
    std::string AppsFlyerId;
    std::string AdjustId;
    std::string AppMetricaId;

    void Reflect(engine::Reflector& r)
    {
        r.Field("ProductName", ProductName);
        r.Field("GooglePlayId", GooglePlayId);
        r.Field("AppStoreId", AppStoreId);
        r.Field("AppsFlyerId", AppsFlyerId);
        r.Field("AdjustId", AdjustId);
        r.Field("AppMetricaId", AppMetricaId);
    }
};

/// The values GameAnalytics may receive for its three custom dimensions.
struct GameSettings_AnalyticsEditor
{
    std::vector<std::string> GameAnalyticsCustomDimensions01;
    std::vector<std::string> GameAnalyticsCustomDimensions02;
    std::vector<std::string> GameAnalyticsCustomDimensions03;

    void Reflect(engine::Reflector& r)
    {
        r.Field("GameAnalyticsCustomDimensions01", GameAnalyticsCustomDimensions01);
        r.Field("GameAnalyticsCustomDimensions02", GameAnalyticsCustomDimensions02);
        r.Field("GameAnalyticsCustomDimensions03", GameAnalyticsCustomDimensions03);
    }
};

/// Keys of the MAX mediation network. Each ad component uses the Android identifier on Android and
/// the iOS one anywhere else.
struct AdsMediationEditor
{
    /// The SDK key: 86 letters, digits, hyphens and underscores.
    std::string MAXSDKKey;
    std::string MAXBannerAdUnitIdAndroid = "[Please Set]";
    std::string MAXBannerAdUnitIdIOS = "[Please Set]";
    std::string MAXInterstitialAdUnitIdAndroid = "[Please Set]";
    std::string MAXInterstitialAdUnitIdIOS = "[Please Set]";
    std::string MAXRewardVideoAdUnitIdAndroid = "[Please Set]";
    std::string MAXRewardVideoAdUnitIdIOS = "[Please Set]";

    void Reflect(engine::Reflector& r)
    {
        r.Field("MAXSDKKey", MAXSDKKey);
        r.Field("MAXBannerAdUnitIdAndroid", MAXBannerAdUnitIdAndroid);
        r.Field("MAXBannerAdUnitIdIOS", MAXBannerAdUnitIdIOS);
        r.Field("MAXInterstitialAdUnitIdAndroid", MAXInterstitialAdUnitIdAndroid);
        r.Field("MAXInterstitialAdUnitIdIOS", MAXInterstitialAdUnitIdIOS);
        r.Field("MAXRewardVideoAdUnitIdAndroid", MAXRewardVideoAdUnitIdAndroid);
        r.Field("MAXRewardVideoAdUnitIdIOS", MAXRewardVideoAdUnitIdIOS);
    }
};

/// When a key of a developer shortcut counts as pressed.
enum class eShortcutKeyState : int
{
    OnDown = 0,
    OnUp = 1,
    Pressing = 2,
    NotPressing = 3,
};

} // namespace TavrinSDKSlim

ENGINE_ENUM_NAMES(TavrinSDKSlim::eShortcutKeyState, {TavrinSDKSlim::eShortcutKeyState::OnDown, "OnDown"},
                  {TavrinSDKSlim::eShortcutKeyState::OnUp, "OnUp"},
                  {TavrinSDKSlim::eShortcutKeyState::Pressing, "Pressing"},
                  {TavrinSDKSlim::eShortcutKeyState::NotPressing, "NotPressing"});

namespace TavrinSDKSlim
{

struct ShortcutKey
{
    /// A keyboard key code.
    int Key = 0;
    eShortcutKeyState State = eShortcutKeyState::OnDown;

    void Reflect(engine::Reflector& r)
    {
        r.Field("Key", Key);
        r.Field("State", State);
    }
};

/// Keys that together trigger one developer shortcut.
struct ShortcutsKeysCombination
{
    std::vector<ShortcutKey> Keys;
    /// The shortcut's name ("Level Complete", ...).
    std::string Action;

    void Reflect(engine::Reflector& r)
    {
        r.Field("Keys", Keys);
        r.Field("Action", Action);
    }
};

struct ShortcutsGroup
{
    std::string GroupName;
    std::vector<ShortcutsKeysCombination> Shortcuts;

    void Reflect(engine::Reflector& r)
    {
        r.Field("GroupName", GroupName);
        r.Field("Shortcuts", Shortcuts);
    }
};

/// Authoring data of the developer key bindings; the game itself does not act on them.
struct GameSettings_ShortcutsEditor
{
    bool EditMode = false;
    std::vector<TavrinSDKSlim::ShortcutsGroup> ShortcutsGroup;

    void Reflect(engine::Reflector& r)
    {
        r.Field("EditMode", EditMode);
        r.Field("ShortcutsGroup", ShortcutsGroup);
    }
};

class GameSettings : public SingletonAsset<GameSettings>
{
  public:
    GameSettings_GeneralEditor General;
    GameSettings_AnalyticsEditor Analytics;
    RateUsEditor RateUs;
    AdsMediationEditor AdsMediation;
    GameSettings_ShortcutsEditor Shortcuts;

    void Reflect(engine::Reflector& r)
    {
        r.Field("General", General);
        r.Field("Analytics", Analytics);
        r.Field("RateUs", RateUs);
        r.Field("AdsMediation", AdsMediation);
        r.Field("Shortcuts", Shortcuts);
    }
};

/// Where the shipped settings live, relative to the asset root.
inline constexpr std::string_view k_GameSettingsAssetPath = "config/GameSettings.json";

/// Reads and returns the settings at an asset path; warnings and errors as LoadGameConfig.
std::shared_ptr<GameSettings> LoadGameSettings(std::string_view i_AssetPath,
                                               std::vector<std::string>* o_Warnings = nullptr);
/// Makes GameSettings::Instance() load `i_AssetPath` when no settings are installed.
void InstallGameSettingsLoader(std::string i_AssetPath = std::string(k_GameSettingsAssetPath));

} // namespace TavrinSDKSlim
