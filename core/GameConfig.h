#pragma once
// The game configuration asset: every tuning value of the game, one record per area, reached
// anywhere as GameConfig::Get(). Records are read at the moment of use, never cached, so a
// reloaded or edited configuration takes effect at once.
//
//   GameConfig::SetInstance(LoadGameConfig("config/GameConfig.json"));   // or InstallGameConfigLoader()
//   int characters = GameConfig::Get().Levels.GetPlayerNumber();
//
// Get() treats a missing configuration as the set-up error it is and throws ConfigError. Only code
// that means something by running without one (a new player's empty purse in tools, debug shortcuts
// off) asks Instance() and checks for null.
//
// The asset is a JSON object whose keys are the field names below, nested as the records nest
// (assets/config/GameConfig.json is the shipped one). A field the file leaves out keeps the default
// its record's constructor gives it.
//
// Where each area lives:
//   Input             core/config/InputConfig.h    touch input and joystick
//   Levels, GamePlay  core/config/LevelsConfig.h   level templates, character counts, walls, nicknames
//   Player            core/config/PlayerConfig.h   movement, fight, energy, looks, pointers
//   Bot, Camera       core/config/BotConfig.h      bot timing; the (empty) camera record
//   Menus             core/config/MenuConfig.h     screens, buttons, consent texts
//   HUD               core/config/HUDConfig.h      coin and collectable feedback
//   Haptics           core/config/HapticsConfig.h  haptic pattern per game moment
//   Debug             core/config/DebugConfig.h    developer switches
//   AdsMediation,     core/config/AdsMediation.h   dummy-ads switch; developer resolutions
//   ResolutionsData

#include "core/Singleton.h"
#include "core/config/AdsMediation.h"
#include "core/config/BotConfig.h"
#include "core/config/ConfigError.h"
#include "core/config/DebugConfig.h"
#include "core/config/HUDConfig.h"
#include "core/config/HapticsConfig.h"
#include "core/config/InputConfig.h"
#include "core/config/LevelsConfig.h"
#include "core/config/MenuConfig.h"
#include "core/config/PlayerConfig.h"
#include "engine/assets/Reflector.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim
{

/// The SDK's part of the configuration root.
class GameConfigBase
{
  public:
    /// Not read.
    bool IsIOSATT = false;
    /// Not read.
    std::string ATTPrivacyPolicy = "https://www.example.com/privacy-policy";
    /// Not read.
    bool MAXControlsLocalizations = false;
    TavrinSDKSlim::AdsMediation AdsMediation;
    /// Not used by the game.
    TavrinSDKSlim::ResolutionsData ResolutionsData;

    void Reflect(engine::Reflector& r);

  protected:
    GameConfigBase() = default;
    ~GameConfigBase() = default;
};

} // namespace TavrinSDKSlim

class GameConfig : public TavrinSDKSlim::GameConfigBase, public TavrinSDKSlim::SingletonAsset<GameConfig>
{
  public:
    DebugVariablesEditor Debug;
    /// DragSensitivity defaults to (1, 1).
    InputVariablesEditor Input;
    GamePlayVariablesEditor GamePlay;
    LevelsVariablesEditor Levels;
    HUDVariablesEditor HUD;
    MenuVariablesEditor Menus;
    PlayerVariablesEditor Player;
    CameraVariablesEditor Camera;
    BotParametersEditor Bot;
    /// Delay 0.1 s, gate open.
    HapticsVariableEditor Haptics;

    /// The loaded configuration (asking the installed loader when none is loaded yet). Throws
    /// TavrinSDKSlim::ConfigError "no game configuration is loaded" when there is none, naming
    /// `i_Field` (the record the caller reads, as "Input"; "" for the whole configuration).
    static GameConfig& Get(const char* i_Field = "");

    void Reflect(engine::Reflector& r);

    /// The configuration errors of the current values, each naming its field path: the lists read by
    /// index that are empty (Levels.Levels, Levels.PlayerNumber, Player.Energy.EnergyInitialNumber,
    /// Player.Energy.EnergySpawnPeriod, GamePlay.Enemy.Nicks and each of its Names,
    /// Player.Customization.PlayerVisuals), a level without its template or its player, and a
    /// collectable type without its HUD.CollectableData entry. Empty when the configuration is usable.
    std::vector<TavrinSDKSlim::ConfigIssue> Validate() const;
};

/// Where the shipped configuration lives, relative to the asset root.
inline constexpr std::string_view k_GameConfigAssetPath = "config/GameConfig.json";

/// Reads, validates and returns the configuration at an asset path (or an absolute path). Unknown keys
/// are appended to `o_Warnings` as "<file>: unknown field <path>", or printed to stderr as
/// "warning: <file>: unknown field <path>" when `o_Warnings` is null. Throws TavrinSDKSlim::ConfigError
/// naming the file and the field for a missing file, invalid JSON, a value of the wrong type or a
/// failed validation. Does not load the templates and images the configuration names.
std::shared_ptr<GameConfig> LoadGameConfig(std::string_view i_AssetPath,
                                           std::vector<std::string>* o_Warnings = nullptr);

/// Makes GameConfig::Get() (and Instance()) load `i_AssetPath` the first time it is asked while no
/// configuration is installed (warnings go to stderr; errors propagate as ConfigError).
void InstallGameConfigLoader(std::string i_AssetPath = std::string(k_GameConfigAssetPath));
