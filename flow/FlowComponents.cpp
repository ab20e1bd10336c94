// The game flow's components, by the type names templates use.

#include "flow/FlowComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "flow/GameManager.h"
#include "flow/Managers.h"

namespace TavrinSDKSlim
{

void RegisterFlowComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<Managers>("Managers");
    io_Registry.Register<::GameManager>("GameManager");
}

} // namespace TavrinSDKSlim
