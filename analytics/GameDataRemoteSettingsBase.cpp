#include "analytics/GameDataRemoteSettingsBase.h"

#include "engine/assets/JsonAsset.h"

namespace TavrinSDKSlim
{

void GameDataRemoteSettingsBase::Init(std::string_view i_JsonString, const std::function<void()>&)
{
    LoadFromGameConfiguration();
    if (!i_JsonString.empty()) SetJson(i_JsonString);
}

void GameDataRemoteSettingsBase::SetJson(std::string_view i_JsonString)
{
    engine::Json before;
    engine::WriteRecord(*this, before);
    try
    {
        const engine::Json json = engine::Json::parse(i_JsonString);
        engine::ReadRecord(json, *this, "remote game settings");
    }
    catch (const std::exception&)
    {
        // A field may already have been overwritten when a later one failed: put every field back, so
        // a bad text never leaves a half-applied block.
        engine::ReadRecord(before, *this, "remote game settings");
    }
}

std::string GameDataRemoteSettingsBase::SettingsJsonParsedPretty()
{
    engine::Json json;
    engine::WriteRecord(*this, json);
    return json.dump(4, ' ', false, engine::Json::error_handler_t::replace);
}

std::string GameDataRemoteSettingsBase::SettingsJsonParsedNonPretty()
{
    engine::Json json;
    engine::WriteRecord(*this, json);
    return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

} // namespace TavrinSDKSlim
