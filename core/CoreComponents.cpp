#include "core/GameComponents.h"

#include "core/HapticManager.h"
#include "core/InputManager.h"
#include "core/KeepAliveObject.h"
#include "core/MainThreadDispatcher.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/assets/ComponentRegistry.h"

namespace TavrinSDKSlim
{

void RegisterCoreComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<InputManager>("InputManager");
    io_Registry.Register<KeepAliveObject>("KeepAliveObject");
    io_Registry.Register<MainThreadDispatcher>("MainThreadDispatcher");
    io_Registry.Register<PoolManager>("PoolManager");
    io_Registry.Register<SoundManagerV1::SoundManager>("SoundManager");
    io_Registry.Register<HapticManager>("HapticManager");
}

} // namespace TavrinSDKSlim
