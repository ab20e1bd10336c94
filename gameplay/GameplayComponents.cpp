/*
 * Binds template names to C++ component types in one place. The registry passed in receives every
 * pairing, after which templates can refer to these components by string alone. A new gameplay
 * component needs its header included above and a line in the function below.
 */
#include "gameplay/GameplayComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "gameplay/BodyPart.h"
#include "gameplay/Bot.h"
#include "gameplay/EnergyArea.h"
#include "gameplay/KickArea.h"
#include "gameplay/KickObject.h"
#include "gameplay/Player.h"
#include "gameplay/EnergyCollector.h"
#include "gameplay/EnergyItem.h"
#include "gameplay/EnergyManager.h"
#include "gameplay/Level.h"
#include "gameplay/ProgressBar.h"
#include "gameplay/SpawnPoint.h"
#include "gameplay/BotPointer.h"
#include "gameplay/BotPointerManager.h"
#include "gameplay/CameraManager.h"
#include "gameplay/PlayerManager.h"
#include "gameplay/BestPlayerUI.h"
#include "gameplay/BestPlayersControllerUI.h"
#include "gameplay/ExplodingObjectBase.h"
#include "gameplay/Face.h"
#include "gameplay/FaceCamera.h"
#include "gameplay/FixedTimeParticleSystem.h"
#include "gameplay/SimpleRotator.h"
#include "gameplay/UVPanner.h"

namespace TavrinSDKSlim
{

// The strings are the contract with the templates: a C++ class can be renamed freely while its
// string stays, but changing a string breaks the templates that use it.
void RegisterGameplayComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<BodyPart>("BodyPart");
    io_Registry.Register<Player>("Player");
    io_Registry.Register<Bot>("Bot");
    io_Registry.Register<KickArea>("KickArea");
    io_Registry.Register<KickObject>("KickObject");
    io_Registry.Register<EnergyArea>("EnergyArea");
    // Level set-up, spawning and energy.
    io_Registry.Register<Level>("Level");
    io_Registry.Register<SpawnPoint>("SpawnPoint");
    io_Registry.Register<EnergyItem>("EnergyItem");
    io_Registry.Register<EnergyCollector>("EnergyCollector");
    io_Registry.Register<Face>("Face");
    io_Registry.Register<EnergyManager>("EnergyManager");
    // The leading :: names the global type explicitly, because lookup from inside TavrinSDKSlim
    // would prefer a type of the same name declared there.
    io_Registry.Register<::ProgressBar>("ProgressBar");
    // Score, leaderboard, camera and off-screen pointers.
    io_Registry.Register<PlayerManager>("PlayerManager");
    io_Registry.Register<BestPlayersControllerUI>("BestPlayersControllerUI");
    io_Registry.Register<BestPlayerUI>("BestPlayerUI");
    io_Registry.Register<CameraManager>("CameraManager");
    io_Registry.Register<BotPointerManager>("BotPointerManager");
    io_Registry.Register<BotPointer>("BotPointer");
    // Props.
    io_Registry.Register<SimpleRotator>("SimpleRotator");
    io_Registry.Register<::SimpleRotatorV2>("SimpleRotatorV2");
    io_Registry.Register<UVPanner>("UVPanner");
    io_Registry.Register<UVPannerPerformance>("UVPannerPerformance");
    io_Registry.Register<FixedTimeParticleSystem>("FixedTimeParticleSystem");
    // The template name leaves out the Matchmaking namespace, so templates write plain
    // "FaceCamera".
    io_Registry.Register<Matchmaking::FaceCamera>("FaceCamera");
    // The base is usable on its own, but it subscribes to no game event: other code has to call
    // Explode. ExplodingObject below adds the level-completed and reset handlers.
    io_Registry.Register<ExplodingObjectBase>("ExplodingObjectBase");
    io_Registry.Register<::ExplodingObject>("ExplodingObject");
}

} // namespace TavrinSDKSlim
