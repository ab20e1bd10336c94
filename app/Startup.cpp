/*
 * Loads the start-up data in dependency order and turns a configuration or asset error into one
 * stderr line and a false result.
 */
#include "app/Startup.h"

#include "core/GameConfig.h"
#include "core/GameSettings.h"
#include "core/config/ConfigError.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Template.h"
#include "flow/GameBootstrap.h"

#include <cstdio>

namespace app
{

bool LoadStartupFiles(const std::string& i_ConfigPath)
{
    try
    {
        // The configuration is installed first because the arena list is read back from it below.
        // A later failure leaves the instances already set in place.
        GameConfig::SetInstance(LoadGameConfig(i_ConfigPath));
        TavrinSDKSlim::GameSettings::SetInstance(TavrinSDKSlim::LoadGameSettings(TavrinSDKSlim::k_GameSettingsAssetPath));
        engine::LoadTemplate(TavrinSDKSlim::k_GameSceneAssetPath);
        TavrinSDKSlim::LoadLevelTemplates(GameConfig::Get().Levels);
        return true;
    }
    catch (const TavrinSDKSlim::ConfigError& e)
    {
        std::fprintf(stderr, "arena: %s\n", e.what());
    }
    catch (const engine::AssetError& e)
    {
        std::fprintf(stderr, "arena: %s\n", e.what());
    }
    return false;
}

} // namespace app
