#pragma once
// Registration of the analytics and remote-settings components.

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

/// Registers this module's component types under the names templates use (repeating is harmless).
void RegisterAnalyticsComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
