/*
 * Records AppsFlyer calls with the current ServiceHub through one helper, and carries results the
 * other way, to a listener. InitSDK stores that listener and the Deliver methods forward to it, so
 * they do nothing before InitSDK, after Reset, or when InitSDK was given null. Delivered results
 * are not recorded in the hub here.
 */
#include "analytics/services/AppsFlyerService.h"

#include "analytics/services/ServiceHub.h"

namespace TavrinSDKSlim::StandIns
{

namespace
{

// Copies the views into strings, so the caller's text need only last for the call.
void SendToAppsFlyer(std::string_view i_Call, std::string_view i_Name, std::vector<ServiceParam> i_Params = {})
{
    ServiceHub::Current().Submit(std::string(AppsFlyerService::k_Name), std::string(i_Call), std::string(i_Name),
                                 std::move(i_Params));
}

} // namespace

AppsFlyerService& AppsFlyerService::Instance()
{
    static AppsFlyerService s_Instance;
    return s_Instance;
}

void AppsFlyerService::SetIsDebug(bool i_IsDebug) { SendToAppsFlyer("SetIsDebug", "", {ServiceParam::Bool("isDebug", i_IsDebug)}); }

void AppsFlyerService::InitSDK(std::string_view i_DevKey, std::string_view i_AppId,
                               IAppsFlyerConversionData* i_Listener)
{
    // The pointer is not owned: the listener must stay alive until another InitSDK replaces it or
    // Reset drops it.
    m_Listener = i_Listener;
    // The record ends up in the outbox and the analytics log: the key itself must not.
    SendToAppsFlyer("InitSDK", "",
         {ServiceParam::Text("devKey", i_DevKey.empty() ? "" : "<redacted>"),
          ServiceParam::Text("appId", std::string(i_AppId)), ServiceParam::Bool("listener", i_Listener != nullptr)});
}

void AppsFlyerService::StartSDK()
{
    // Set whether or not InitSDK came first; the order is left to the caller.
    m_Started = true;
    SendToAppsFlyer("StartSDK", "");
}

void AppsFlyerService::SendEvent(std::string_view i_EventName, const EventValues& i_EventValues)
{
    // Pairs keep their order and are not merged: ("a","1") then ("a","2") gives two parameters
    // named "a".
    std::vector<ServiceParam> params;
    for (const auto& [key, value] : i_EventValues) params.push_back(ServiceParam::Text(key, value));
    SendToAppsFlyer("SendEvent", i_EventName, std::move(params));
}

void AppsFlyerService::AFLog(std::string_view i_MethodName, std::string_view i_Text)
{
    // The method name fills the record's name slot, and the text travels as a parameter.
    SendToAppsFlyer("AFLog", i_MethodName, {ServiceParam::Text("text", std::string(i_Text))});
}

void AppsFlyerService::DeliverConversionData(const std::string& i_Data)
{
    if (m_Listener) m_Listener->onConversionDataSuccess(i_Data);
}

void AppsFlyerService::DeliverConversionDataFailure(const std::string& i_Error)
{
    if (m_Listener) m_Listener->onConversionDataFail(i_Error);
}

void AppsFlyerService::DeliverAppOpenAttribution(const std::string& i_Data)
{
    if (m_Listener) m_Listener->onAppOpenAttribution(i_Data);
}

void AppsFlyerService::DeliverAppOpenAttributionFailure(const std::string& i_Error)
{
    if (m_Listener) m_Listener->onAppOpenAttributionFailure(i_Error);
}

} // namespace TavrinSDKSlim::StandIns
