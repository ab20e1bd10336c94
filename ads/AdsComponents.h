#pragma once
// Registration of the advertising components: the ads manager and the rewarded-video buttons.

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

/// Registers this module's component types under the names templates use (repeating is harmless).
void RegisterAdsComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
