#pragma once
// The popups' components, by the type names templates use: "RateUsPopUp", "InteractionManager".

namespace engine
{
class ComponentRegistry;
}

namespace TavrinSDKSlim
{

void RegisterPopupsComponents(engine::ComponentRegistry& io_Registry);

} // namespace TavrinSDKSlim
