#include "core/GameSettings.h"

#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "core/config/ConfigLoader.h"

namespace TavrinSDKSlim
{

bool RateUsEditor::IsRateUsEnabled()
{
    // The remote settings keep their values in the settings store under their keys, a boolean as 1 or
    // 0; this one's built-in default is true. Reading the store itself keeps the settings asset below
    // the remote-settings module, which builds on the foundation.
    return engine::Engine::Current().Store().GetInt("IsRateUsEnabled", 1) == 1;
}

std::shared_ptr<GameSettings> LoadGameSettings(std::string_view i_AssetPath,
                                               std::vector<std::string>* o_Warnings)
{
    return LoadConfigAsset<GameSettings>(i_AssetPath, o_Warnings);
}

void InstallGameSettingsLoader(std::string i_AssetPath)
{
    GameSettings::SetLoader([path = std::move(i_AssetPath)] { return LoadGameSettings(path); });
}

} // namespace TavrinSDKSlim
