#include "analytics/RemoteSettingsManager.h"

#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace TavrinSDKSlim
{

int RemoteSettingsManager::GetInt(std::string_view i_Key, int i_Default)
{
    return engine::Engine::Current().Store().GetInt(i_Key, i_Default);
}

void RemoteSettingsManager::SetInt(std::string_view i_Key, int i_Value)
{
    engine::Engine::Current().Store().SetInt(i_Key, i_Value);
}

int RemoteSettingsManager::MaxContinueAmount() { return GetInt("MaxContinueAmount", 1); }
void RemoteSettingsManager::SetMaxContinueAmount(int i_Value) { SetInt("MaxContinueAmount", i_Value); }

} // namespace TavrinSDKSlim
