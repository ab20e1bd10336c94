/*
 * Translates each GameAnalytics call into one ServiceHub record, made of the call's name, a main
 * text and a parameter list. Whatever best identifies the event, such as its id, status or
 * message, goes in the main text, and the rest become parameters. Only the initialised flag and
 * the error allowance are also kept here, so that queries can be answered without the hub.
 */
#include "analytics/services/GameAnalyticsService.h"

#include "analytics/services/ServiceHub.h"

namespace TavrinSDKSlim::StandIns
{

namespace
{

void SendToGameAnalytics(std::string_view i_Call, std::string_view i_Name, std::vector<ServiceParam> i_Params = {})
{
    ServiceHub::Current().Submit(std::string(GameAnalyticsService::k_Name), std::string(i_Call), std::string(i_Name),
                                 std::move(i_Params));
}

// Every entry gets the same key, so order and duplicates survive: {"a","b"} becomes value=a,
// value=b. An empty list gives a record without parameters.
std::vector<ServiceParam> ListParams(const std::vector<std::string>& i_Values)
{
    std::vector<ServiceParam> params;
    for (const std::string& value : i_Values) params.push_back(ServiceParam::Text("value", value));
    return params;
}

} // namespace

GameAnalyticsService& GameAnalyticsService::Instance()
{
    static GameAnalyticsService s_Instance;
    return s_Instance;
}

void GameAnalyticsService::SetAvailableCustomDimensions01(const std::vector<std::string>& i_Values)
{
    SendToGameAnalytics("SetAvailableCustomDimensions01", "", ListParams(i_Values));
}

void GameAnalyticsService::SetAvailableCustomDimensions02(const std::vector<std::string>& i_Values)
{
    SendToGameAnalytics("SetAvailableCustomDimensions02", "", ListParams(i_Values));
}

void GameAnalyticsService::SetAvailableCustomDimensions03(const std::vector<std::string>& i_Values)
{
    SendToGameAnalytics("SetAvailableCustomDimensions03", "", ListParams(i_Values));
}

void GameAnalyticsService::Initialize()
{
    // There is no guard against repeats: a second call leaves the flag true and submits another
    // record.
    m_Initialized = true;
    SendToGameAnalytics("Initialize", "");
}

void GameAnalyticsService::SetMaxAllowedErrorCount(int i_Count)
{
    // Stored as given, with no range check; until the first call the query returns 10.
    m_MaxAllowedErrorCount = i_Count;
    SendToGameAnalytics("SetMaxAllowedErrorCount", "", {ServiceParam::Integer("count", i_Count)});
}

void GameAnalyticsService::NewDesignEvent(std::string_view i_EventId, float i_Value)
{
    // A value of 0 is still sent as a parameter, so this record differs from that of the overload
    // without a value.
    SendToGameAnalytics("NewDesignEvent", i_EventId, {ServiceParam::Float("value", i_Value)});
}

void GameAnalyticsService::NewDesignEvent(std::string_view i_EventId) { SendToGameAnalytics("NewDesignEvent", i_EventId); }

void GameAnalyticsService::NewProgressionEvent(std::string_view i_Status, std::string_view i_Progression01)
{
    // The status is passed on unchecked as the main text: "Start" with "Level_3" is recorded as
    // name "Start" and progression01=Level_3.
    SendToGameAnalytics("NewProgressionEvent", i_Status, {ServiceParam::Text("progression01", std::string(i_Progression01))});
}

void GameAnalyticsService::SetCustomDimension01(std::string_view i_Dimension)
{
    SendToGameAnalytics("SetCustomDimension01", i_Dimension);
}

void GameAnalyticsService::ReportException(std::string_view i_Message, std::string_view i_StackTrace)
{
    SendToGameAnalytics("ReportException", i_Message, {ServiceParam::Text("stackTrace", std::string(i_StackTrace))});
}

} // namespace TavrinSDKSlim::StandIns
