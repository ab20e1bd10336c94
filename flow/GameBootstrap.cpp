#include "flow/GameBootstrap.h"

#include "ads/MAXMediation.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Engine.h"
#include "ui/menu/MenuManager.h"

namespace TavrinSDKSlim
{

engine::GameObject& BuildGameScene(engine::Engine& io_Engine)
{
    // The ad adapter sits below the menus, so the flow tells it how to open the consent screen.
    if (!MAXMediation::OpenConsentScreen)
        MAXMediation::OpenConsentScreen = [] {
            using MenuManagerV1::MenuManagerBase;
            if (!MenuManagerBase::IsInstanceNull()) MenuManagerBase::Instance().OpenMenuScreen("Screen_GDPR");
        };
    const auto scene = engine::LoadTemplate(k_GameSceneAssetPath);
    return engine::Instantiate(*scene, io_Engine.GetScene());
}

} // namespace TavrinSDKSlim
