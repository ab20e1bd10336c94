// The coin and collectable components, by the type names templates use.

#include "collectables/CollectablesComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "collectables/CollectableSender.h"

namespace TavrinSDKSlim
{

void RegisterCollectablesComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<Collectable::CollectableSender>("CollectableSender");
}

} // namespace TavrinSDKSlim
