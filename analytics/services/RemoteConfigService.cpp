/*
 * Serves a stored JSON object to callers that fetch, and can read such an object from a file.
 * SetValues replaces what is served; Fetch records the request, then passes each pair to the
 * setter before it calls the completion. That order lets the completion rely on the new values
 * having been handed over.
 */
#include "analytics/services/RemoteConfigService.h"

#include "analytics/services/ServiceHub.h"
#include "core/GameEvents.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonAsset.h"
#include "engine/tween/Tween.h"

#include <fstream>
#include <sstream>

namespace TavrinSDKSlim::StandIns
{

RemoteConfigService& RemoteConfigService::Instance()
{
    static RemoteConfigService s_Instance;
    return s_Instance;
}

void RemoteConfigService::SetValues(nlohmann::json i_Values)
{
    // Anything but an object, such as an array or null, becomes an empty object, yet the service
    // still counts as attached.
    m_Values = i_Values.is_object() ? std::move(i_Values) : nlohmann::json::object();
    m_Attached = true;
}

void RemoteConfigService::Fetch(int i_CacheExpirationHours, const Setter& i_Setter,
                                std::function<void(bool)> i_Completion)
{
    ServiceHub::Current().Submit(std::string(k_Name), "Fetch", "",
                                 {ServiceParam::Integer("cacheExpirationHours", i_CacheExpirationHours)});
    // Values and setter are captured by copy, so a delayed fetch delivers what was served when it
    // was requested, even if SetValues or Reset runs meanwhile.
    auto finish = [values = m_Values, i_Setter, completion = std::move(i_Completion)] {
        if (i_Setter)
            for (const auto& [key, value] : values.items()) i_Setter(key, value);
        // Reported as true even when nothing is attached or the object is empty; the setter is
        // then simply not called.
        if (completion) completion(true);
    };
    // With zero or a negative delay the caller is re-entered here, before Fetch returns.
    if (m_FetchDelaySeconds <= 0.0f)
        finish();
    else
        engine::Tweens()
            .DelayedCall(m_FetchDelaySeconds, std::move(finish), false)
            .SetId(GameManagerV1::TweenIDs::NoKillOnReset);
}

std::optional<nlohmann::json> LoadRemoteConfigFile(const std::filesystem::path& i_File, std::string& o_Error)
{
    std::ifstream in(i_File, std::ios::binary);
    if (!in)
    {
        o_Error = "cannot read it";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try
    {
        // The asset reader: it refuses what would break a plain parse or a later walk of the tree
        // (numbers beyond a double, deep nesting, a key given twice).
        nlohmann::json values(engine::ParseJson(text.str(), i_File.string()));
        // Valid JSON may still be the wrong shape: [1, 2] parses but has no keys to serve.
        if (!values.is_object())
        {
            o_Error = "not a JSON object of keys and values";
            return std::nullopt;
        }
        return values;
    }
    catch (const engine::AssetError& e)
    {
        // Only the reader's own error type becomes a message; other exceptions pass through to the
        // caller.
        o_Error = e.Problem();
        return std::nullopt;
    }
}

} // namespace TavrinSDKSlim::StandIns
