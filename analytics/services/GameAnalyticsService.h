#pragma once
// Stand-in for the GameAnalytics SDK: design, progression and error events and the custom dimensions,
// exactly the calls the analytics manager makes. Every call goes to the service hub in order.

#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim::StandIns
{

class GameAnalyticsService
{
  public:
    static constexpr std::string_view k_Name = "GameAnalytics";
    static GameAnalyticsService& Instance();

    /// The settings' three custom-dimension lists, copied in before Initialize.
    void SetAvailableCustomDimensions01(const std::vector<std::string>& i_Values);
    void SetAvailableCustomDimensions02(const std::vector<std::string>& i_Values);
    void SetAvailableCustomDimensions03(const std::vector<std::string>& i_Values);
    void Initialize();
    void SetMaxAllowedErrorCount(int i_Count);
    /// The error allowance last set (a query: not recorded).
    int MaxAllowedErrorCount() const { return m_MaxAllowedErrorCount; }
    /// A design event carrying a value.
    void NewDesignEvent(std::string_view i_EventId, float i_Value);
    /// A design event without a value.
    void NewDesignEvent(std::string_view i_EventId);
    /// `i_Status` is "Start", "Complete" or "Fail".
    void NewProgressionEvent(std::string_view i_Status, std::string_view i_Progression01);
    void SetCustomDimension01(std::string_view i_Dimension);
    void ReportException(std::string_view i_Message, std::string_view i_StackTrace);

    bool IsInitialized() const { return m_Initialized; }
    void Reset() { *this = GameAnalyticsService{}; }

  private:
    bool m_Initialized = false;
    int m_MaxAllowedErrorCount = 10;
};

} // namespace TavrinSDKSlim::StandIns
