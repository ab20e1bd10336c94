#pragma once
// Stand-in for the AppsFlyer SDK: attribution start-up, named events with text values, and its log.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TavrinSDKSlim::StandIns
{

/// Receives AppsFlyer's conversion-data and attribution callbacks.
class IAppsFlyerConversionData
{
  public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& i_ConversionData) = 0;
    virtual void onConversionDataFail(const std::string& i_Error) = 0;
    virtual void onAppOpenAttribution(const std::string& i_AttributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& i_Error) = 0;
};

class AppsFlyerService
{
  public:
    static constexpr std::string_view k_Name = "AppsFlyer";
    /// Event values: text keys and text values, in the order given.
    using EventValues = std::vector<std::pair<std::string, std::string>>;

    static AppsFlyerService& Instance();

    void SetIsDebug(bool i_IsDebug);
    /// The developer key is a secret: it is recorded only as present or absent, never in clear.
    void InitSDK(std::string_view i_DevKey, std::string_view i_AppId, IAppsFlyerConversionData* i_Listener);
    void StartSDK();
    void SendEvent(std::string_view i_EventName, const EventValues& i_EventValues);
    void AFLog(std::string_view i_MethodName, std::string_view i_Text);

    /// Test control: AppsFlyer reports conversion data (or a failure) to the listener given to InitSDK.
    void DeliverConversionData(const std::string& i_Data);
    void DeliverConversionDataFailure(const std::string& i_Error);
    void DeliverAppOpenAttribution(const std::string& i_Data);
    void DeliverAppOpenAttributionFailure(const std::string& i_Error);

    bool IsStarted() const { return m_Started; }
    void Reset() { *this = AppsFlyerService{}; }

  private:
    IAppsFlyerConversionData* m_Listener = nullptr;
    bool m_Started = false;
};

} // namespace TavrinSDKSlim::StandIns
