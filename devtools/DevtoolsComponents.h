#pragma once
// The developer aids' components, by the type names templates use: "GameLoopDebugButton",
// "GameLoopDebugButtonManager", "FPSManager", "Fps". Registering also installs the dispatcher's
// consent-screen toggle (the menu manager's "Screen_GDPR": closed when open, else opened).

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

void RegisterDevtoolsComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
