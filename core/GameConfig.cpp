/*
 * Ties the configuration root to its JSON fields, gathers validation issues from its records and
 * supplies the loader behind the singleton. Get relies on Instance, which can run the callback
 * stored by InstallGameConfigLoader; that callback goes through LoadGameConfig to LoadConfigAsset.
 */
#include "core/GameConfig.h"

#include "core/config/ConfigLoader.h"
#include "engine/tween/Ease.h"

// Ease fields store the tweening library's numbers; the defaults below rely on them.
static_assert(TavrinSDKSlim::k_EaseIdCount == engine::k_EaseCount);
// The count alone would still match if two easings swapped places, and a stored 27 would then
// select a curve other than OutBack.
static_assert(static_cast<int>(engine::Ease::InSine) == 2);
static_assert(static_cast<int>(engine::Ease::InOutQuad) == 7);
static_assert(static_cast<int>(engine::Ease::OutCubic) == 9);
static_assert(static_cast<int>(engine::Ease::OutBack) == 27);
static_assert(static_cast<int>(engine::Ease::InOutFlash) == 35);

namespace TavrinSDKSlim
{

void GameConfigBase::Reflect(engine::Reflector& r)
{
    r.Field("IsIOSATT", IsIOSATT);
    r.Field("ATTPrivacyPolicy", ATTPrivacyPolicy);
    r.Field("MAXControlsLocalizations", MAXControlsLocalizations);
    r.Field("AdsMediation", AdsMediation);
    r.Field("ResolutionsData", ResolutionsData);
}

} // namespace TavrinSDKSlim

GameConfig& GameConfig::Get(const char* i_Field)
{
    if (GameConfig* config = Instance()) return *config;
    throw TavrinSDKSlim::ConfigError("", i_Field, "no game configuration is loaded");
}

void GameConfig::Reflect(engine::Reflector& r)
{
    // Passes the same reflector on without opening a record, so AdsMediation sits beside Debug in
    // the JSON object, not nested under a base entry.
    GameConfigBase::Reflect(r);
    r.Field("Debug", Debug);
    r.Field("Input", Input);
    r.Field("GamePlay", GamePlay);
    r.Field("Levels", Levels);
    r.Field("HUD", HUD);
    r.Field("Menus", Menus);
    r.Field("Player", Player);
    r.Field("Camera", Camera);
    r.Field("Bot", Bot);
    r.Field("Haptics", Haptics);
}

std::vector<TavrinSDKSlim::ConfigIssue> GameConfig::Validate() const
{
    // The records append to one shared list, so a single call reports problems from several areas.
    // The prefixes repeat the names used in Reflect, which lets an issue's path lead to its JSON
    // key.
    std::vector<TavrinSDKSlim::ConfigIssue> issues;
    Levels.Validate("Levels", issues);
    GamePlay.Validate("GamePlay", issues);
    Player.Validate("Player", issues);
    HUD.Validate("HUD", issues);
    TavrinSDKSlim::RequirePositive(Input.Joystick.Radius, "Input.Joystick.Radius", issues);
    return issues;
}

std::shared_ptr<GameConfig> LoadGameConfig(std::string_view i_AssetPath, std::vector<std::string>* o_Warnings)
{
    return TavrinSDKSlim::LoadConfigAsset<GameConfig>(i_AssetPath, o_Warnings);
}

void InstallGameConfigLoader(std::string i_AssetPath)
{
    // The closure owns its copy of the path because it runs after this function's parameter is
    // gone.
    GameConfig::SetLoader([path = std::move(i_AssetPath)] { return LoadGameConfig(path); });
}
