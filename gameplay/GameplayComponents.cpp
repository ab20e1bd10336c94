#include "core/GameComponents.h"

#include "core/TriggerCheckBase.h"
#include "engine/assets/ComponentRegistry.h"
#include "gameplay/BodyPart.h"
#include "gameplay/Bot.h"
#include "gameplay/EnergyArea.h"
#include "gameplay/KickArea.h"
#include "gameplay/KickObject.h"
#include "gameplay/Player.h"

namespace TavrinSDKSlim
{

void RegisterGameplayComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<TriggerCheckBase>("TriggerCheckBase");
    io_Registry.Register<BodyPart>("BodyPart");
    io_Registry.Register<Player>("Player");
    io_Registry.Register<Bot>("Bot");
    io_Registry.Register<KickArea>("KickArea");
    io_Registry.Register<KickObject>("KickObject");
    io_Registry.Register<EnergyArea>("EnergyArea");
}

} // namespace TavrinSDKSlim
