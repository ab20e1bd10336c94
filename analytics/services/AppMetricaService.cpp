/*
 * Turns each AppMetrica call into a record submitted to the current ServiceHub, keeping no state
 * of its own; a buffer flush is just another record, with an empty name and no values.
 */
#include "analytics/services/AppMetricaService.h"

#include "analytics/services/ServiceHub.h"

namespace TavrinSDKSlim::StandIns
{

AppMetricaService& AppMetricaService::Instance()
{
    static AppMetricaService s_Instance;
    return s_Instance;
}

void AppMetricaService::ReportEvent(std::string_view i_EventName, std::vector<ServiceParam> i_Values)
{
    ServiceHub::Current().Submit(std::string(k_Name), "ReportEvent", std::string(i_EventName), std::move(i_Values));
}

void AppMetricaService::SendEventsBuffer() { ServiceHub::Current().Submit(std::string(k_Name), "SendEventsBuffer", "", {}); }

} // namespace TavrinSDKSlim::StandIns
