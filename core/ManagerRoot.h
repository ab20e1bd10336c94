#pragma once
// What the foundation needs of the manager root.
//
// The manager root (`Managers`) sits with the game flow, above the foundation, because it holds
// references to the ads, analytics and game managers. Two foundation pieces answer to it: the haptic
// player obeys the root's build-wide haptics switch, and haptic requests from configuration records
// and buttons reach the player through the root's reference. They reach the root through this seam, so
// the foundation never includes the flow. The root registers itself when it wakes (a losing duplicate
// never does) and reads as absent once destroyed.

#include "engine/core/Object.h"

namespace TavrinSDKSlim
{

class HapticManager;

class ManagerRoot
{
  public:
    /// The registered root, or nullptr when the scene has none (yet).
    static ManagerRoot* Current();

    /// The build-wide haptics switch (`Managers.IsHapticEnabled`).
    virtual bool HapticsEnabled() const = 0;
    /// The haptic player under the root, or nullptr.
    virtual HapticManager* HapticPlayer() const = 0;

    /// True while haptics are enabled for the build: the root's switch, or on when there is no root
    /// (the switch's default).
    static bool IsHapticEnabled();
    /// The root's haptic player, or nullptr without a root or player.
    static HapticManager* FindHapticPlayer();

  protected:
    ManagerRoot() = default;
    ~ManagerRoot() = default;
    /// Called by the root as it wakes; `i_Owner` is the root's component, whose destruction
    /// unregisters it.
    static void Register(ManagerRoot& i_Root, engine::Object& i_Owner);

  private:
    static inline engine::ObjectRef s_Owner;
    static inline ManagerRoot* s_Root = nullptr;
};

} // namespace TavrinSDKSlim
