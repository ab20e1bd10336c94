// The analytics and remote-settings components, by the type names templates use.

#include "analytics/AnalyticsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"

namespace TavrinSDKSlim
{

void RegisterAnalyticsComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<AnalyticsManager>("AnalyticsManager");
    io_Registry.Register<RemoteSettingsManager>("RemoteSettingsManager");
}

} // namespace TavrinSDKSlim
