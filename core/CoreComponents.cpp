#include "core/GameComponents.h"

#include "core/InputManager.h"
#include "core/KeepAliveObject.h"
#include "core/MainThreadDispatcher.h"
#include "engine/assets/ComponentRegistry.h"

namespace TavrinSDKSlim
{

void RegisterCoreComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<InputManager>("InputManager");
    io_Registry.Register<KeepAliveObject>("KeepAliveObject");
    io_Registry.Register<MainThreadDispatcher>("MainThreadDispatcher");
}

} // namespace TavrinSDKSlim
