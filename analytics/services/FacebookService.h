#pragma once
// Stand-in for the Facebook SDK's app events: initialisation and app activation. The application ids
// are the SDK's own settings; tests and the developer set them here.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim::StandIns
{

class FacebookService
{
  public:
    static constexpr std::string_view k_Name = "Facebook";
    static FacebookService& Instance();

    /// Whether the SDK is initialised (a query: not recorded).
    bool IsInitialized() const { return m_Initialized; }
    /// Initialises the SDK; `i_OnInitComplete` is called once it is (here: before Init returns).
    void Init(const std::function<void()>& i_OnInitComplete);
    void ActivateApp();

    /// The SDK's application ids (its own settings).
    const std::vector<std::string>& AppIds() const { return m_AppIds; }
    void SetAppIds(std::vector<std::string> i_AppIds) { m_AppIds = std::move(i_AppIds); }
    /// Test control: the SDK was initialised by someone else before the game asked.
    void SetInitialized(bool i_Initialized) { m_Initialized = i_Initialized; }
    void Reset() { *this = FacebookService{}; }

  private:
    bool m_Initialized = false;
    std::vector<std::string> m_AppIds;
};

} // namespace TavrinSDKSlim::StandIns
