/*
 * The raw pointer to the root is only handed out while the reference to its owning component is
 * alive, so a destroyed root reads as none.
 */
#include "core/ManagerRoot.h"

namespace TavrinSDKSlim
{

ManagerRoot* ManagerRoot::Current() { return s_Owner ? s_Root : nullptr; }

bool ManagerRoot::IsHapticEnabled()
{
    const ManagerRoot* root = Current();
    return !root || root->HapticsEnabled();
}

HapticManager* ManagerRoot::FindHapticPlayer()
{
    const ManagerRoot* root = Current();
    return root ? root->HapticPlayer() : nullptr;
}

void ManagerRoot::Register(ManagerRoot& i_Root, engine::Object& i_Owner)
{
    s_Root = &i_Root;
    s_Owner = engine::ObjectRef(&i_Owner);
}

} // namespace TavrinSDKSlim
