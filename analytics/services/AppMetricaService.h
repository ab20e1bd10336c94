#pragma once
// Stand-in for the AppMetrica SDK: named events with a value dictionary, and the buffer flush.

#include "analytics/services/ServiceCall.h"

#include <string_view>
#include <vector>

namespace TavrinSDKSlim::StandIns
{

class AppMetricaService
{
  public:
    static constexpr std::string_view k_Name = "AppMetrica";
    static AppMetricaService& Instance();

    /// `i_Values` in dictionary order, each with its kind (integer or text).
    void ReportEvent(std::string_view i_EventName, std::vector<ServiceParam> i_Values);
    void SendEventsBuffer();
};

} // namespace TavrinSDKSlim::StandIns
