#pragma once
// Stand-in for the Firebase integration, used only as a trigger: once attached, initialising it reports
// readiness after a set delay of game time. Nothing is sent to Firebase.

#include <functional>
#include <string_view>

namespace TavrinSDKSlim::StandIns
{

class FirebaseService
{
  public:
    static constexpr std::string_view k_Name = "Firebase";
    static FirebaseService& Instance();

    /// Attaches the integration: Initialize reports readiness `i_ReadyDelaySeconds` of game time later.
    /// Unattached (the default), Initialize is recorded and nothing follows.
    void Attach(float i_ReadyDelaySeconds);
    bool IsAttached() const { return m_Attached; }
    float ReadyDelaySeconds() const { return m_ReadyDelaySeconds; }

    /// Starts the integration; `i_OnReady` runs on the game thread once it is ready (at most once).
    void Initialize(std::function<void()> i_OnReady);

    void Reset() { *this = FirebaseService{}; }

  private:
    bool m_Attached = false;
    float m_ReadyDelaySeconds = 0.0f;
};

} // namespace TavrinSDKSlim::StandIns
