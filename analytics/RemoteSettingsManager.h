#pragma once
// Remotely configurable settings: typed values with a key and a built-in default, read live from the
// settings store, where the remote-configuration service caches what it fetched.

#include "core/Singleton.h"
#include "engine/core/Event.h"

#include <string_view>

namespace TavrinSDKSlim
{

class RemoteSettingsManager : public Singleton<RemoteSettingsManager>
{
  public:
    /// Raised when fetched values become active; the flag tells whether anything changed.
    static inline engine::Event<bool> OnFirebaseRemoteConfigUpdated;

    /// Continues allowed after a loss ("MaxContinueAmount", default 1).
    static int MaxContinueAmount();
    static void SetMaxContinueAmount(int i_Value);

    static int GetInt(std::string_view i_Key, int i_Default);
    static void SetInt(std::string_view i_Key, int i_Value);
};

} // namespace TavrinSDKSlim
