/*
 * Fills the caller's registry by passing it to one registration function per module, first the
 * four engine modules and then the eight game modules. Nothing is stored here between calls.
 */
#include "app/GameComponents.h"

#include "ads/AdsComponents.h"
#include "analytics/AnalyticsComponents.h"
#include "collectables/CollectablesComponents.h"
#include "core/CoreComponents.h"
#include "devtools/DevtoolsComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiToolkitComponents.h"
#include "flow/FlowComponents.h"
#include "gameplay/GameplayComponents.h"
#include "ui/UiComponents.h"

namespace TavrinSDKSlim
{

void RegisterGameComponents(engine::ComponentRegistry& io_Registry)
{
    // A new module needs its header included above and a call in this list; without the call, this
    // function leaves its components out of the registry.
    engine::RegisterPhysicsComponents(io_Registry);
    engine::RegisterAudioComponents(io_Registry);
    engine::RegisterRenderComponents(io_Registry);
    engine::RegisterUiToolkitComponents(io_Registry);
    RegisterCoreComponents(io_Registry);
    RegisterAnalyticsComponents(io_Registry);
    RegisterAdsComponents(io_Registry);
    RegisterCollectablesComponents(io_Registry);
    RegisterFlowComponents(io_Registry);
    RegisterGameplayComponents(io_Registry);
    RegisterUiComponents(io_Registry);
    RegisterDevtoolsComponents(io_Registry);
}

} // namespace TavrinSDKSlim
