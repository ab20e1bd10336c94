#pragma once
// Registration of the SDK foundation's components (storage, pools, input, sound, haptics, shortcuts,
// splash, dispatcher, keep-alive objects, trigger checks).

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

/// Registers this module's component types under the names templates use (repeating is harmless).
void RegisterCoreComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
