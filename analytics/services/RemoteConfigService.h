#pragma once
// Stand-in for the remote-configuration service: it serves a JSON object of keys and values (from a
// test or the --remote-config file). A fetch hands each value to the caller's setter and then calls the
// completion once with true.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace TavrinSDKSlim::StandIns
{

class RemoteConfigService
{
  public:
    static constexpr std::string_view k_Name = "RemoteConfig";
    /// Receives one served value under its key.
    using Setter = std::function<void(const std::string& i_Key, const nlohmann::json& i_Value)>;

    static RemoteConfigService& Instance();

    /// Serves `i_Values` (a JSON object) from now on; the service counts as attached.
    void SetValues(nlohmann::json i_Values);
    bool IsAttached() const { return m_Attached; }
    const nlohmann::json& Values() const { return m_Values; }
    /// Test control: the completion comes this many seconds of game time after the fetch (default 0:
    /// before Fetch returns).
    void SetFetchDelay(float i_Seconds) { m_FetchDelaySeconds = i_Seconds; }

    /// `i_CacheExpirationHours` is the least time between two fetches the caller asks for; this stand-in
    /// keeps no cache and always serves its values.
    void Fetch(int i_CacheExpirationHours, const Setter& i_Setter, std::function<void(bool)> i_Completion);

    void Reset() { *this = RemoteConfigService{}; }

  private:
    nlohmann::json m_Values = nlohmann::json::object();
    bool m_Attached = false;
    float m_FetchDelaySeconds = 0.0f;
};

/// The JSON object in `i_File`, or nothing with `o_Error` set ("cannot read it", "not JSON: ...",
/// "not a JSON object").
std::optional<nlohmann::json> LoadRemoteConfigFile(const std::filesystem::path& i_File, std::string& o_Error);

} // namespace TavrinSDKSlim::StandIns
