#pragma once
// Keeps one copy of an object across scene loads: later copies with the same key destroy themselves.

#include "engine/core/Component.h"

#include <set>
#include <string>

namespace TavrinSDKSlim
{

class KeepAliveObject : public engine::Component
{
  public:
    /// Builds the key "<name>_<sibling index>"; destroys this object when the key is already kept.
    void Awake() override;

    const std::string& Key() const { return m_Key; }

    /// Clears the persistent keys (when the application quits).
    static void OnApplicationQuit();
    static const std::set<std::string>& PersistentKeys() { return s_PersistentKeys; }

  private:
    std::string m_Key;
    static inline std::set<std::string> s_PersistentKeys;
};

} // namespace TavrinSDKSlim
