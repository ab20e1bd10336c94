/*
 * The first object to wake with a key claims it in a static set shared by all instances; later
 * claimants are destroyed until quitting empties the set.
 */
#include "core/KeepAliveObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace TavrinSDKSlim
{

void KeepAliveObject::Awake()
{
    engine::GameObject& object = GetGameObject();
    // "Music" at sibling index 2 gives "Music_2", so same-named siblings get different keys.
    m_Key = object.Name() + "_" + std::to_string(object.SiblingIndex());
    if (s_PersistentKeys.contains(m_Key))
    {
        object.GetScene().Destroy(object); // an earlier copy survives from a previous load
        return;
    }
    s_PersistentKeys.insert(m_Key);
}

void KeepAliveObject::OnApplicationQuit() { s_PersistentKeys.clear(); }

} // namespace TavrinSDKSlim
