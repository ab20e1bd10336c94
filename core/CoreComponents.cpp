// The SDK foundation's components, by the type names templates use.

#include "core/VideoPlayer.h"
#include "core/ShortcutKeyBindings.h"
#include "core/CoreComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "core/HapticManager.h"
#include "core/InputManager.h"
#include "core/KeepAliveObject.h"
#include "core/MainThreadDispatcher.h"
#include "core/PoolManager.h"
#include "core/ShortcutsManager.h"
#include "core/SoundManager.h"
#include "core/SplashScreenManager.h"
#include "core/StorageManager.h"
#include "core/TriggerCheckBase.h"

namespace TavrinSDKSlim
{

// The string is what templates hold and is independent of the C++ class name: a class can be
// renamed while its string stays, but changing a string leaves templates that use the old one
// without a match. A new component of this folder needs its own line here before a template can
// name it. RegisterGameComponents calls this after the engine's own registrations.
void RegisterCoreComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<StorageManager>("StorageManager");
    io_Registry.Register<VideoPlayer>("VideoPlayer");
    io_Registry.Register<ShortcutKeyBindings>("ShortcutKeyBindings");
    io_Registry.Register<PoolManager>("PoolManager");
    io_Registry.Register<InputManager>("InputManager");
    // The class lives in the nested namespace SoundManagerV1, but templates name it without that
    // qualifier.
    io_Registry.Register<SoundManagerV1::SoundManager>("SoundManager");
    io_Registry.Register<HapticManager>("HapticManager");
    io_Registry.Register<ShortcutsManager>("ShortcutsManager");
    io_Registry.Register<SplashScreenManager>("SplashScreenManager");
    io_Registry.Register<KeepAliveObject>("KeepAliveObject");
    io_Registry.Register<MainThreadDispatcher>("MainThreadDispatcher");
    io_Registry.Register<TriggerCheckBase>("TriggerCheckBase");
}

} // namespace TavrinSDKSlim
