#include "core/GameSettings.h"

#include "analytics/RemoteSettingsManager.h"
#include "core/config/ConfigLoader.h"

namespace TavrinSDKSlim
{

bool RateUsEditor::IsRateUsEnabled()
{
    // A remote boolean is stored as 1 or 0 under its key; its built-in default is true.
    return RemoteSettingsManager::GetInt("IsRateUsEnabled", 1) == 1;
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
