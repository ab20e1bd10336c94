#include "flow/GameBootstrap.h"

#include "ads/MAXMediation.h"
#include "core/Consent.h"
#include "core/GameConfig.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Engine.h"

namespace TavrinSDKSlim
{

engine::GameObject& BuildGameScene(engine::Engine& io_Engine)
{
    // The ad adapter sits below the menus: it asks through the consent rule, whose opener the screens
    // install. The adapter has already found that the rules may apply.
    if (!MAXMediation::OpenConsentScreen)
        MAXMediation::OpenConsentScreen = [] { Consent::ShowIfNotYetAccepted(eConsentApplies::Applies); };
    const auto scene = engine::LoadTemplate(k_GameSceneAssetPath);
    return engine::Instantiate(*scene, io_Engine.GetScene());
}

void LoadLevelTemplates(const LevelsVariablesEditor& i_Levels)
{
    for (const AssetPath& level : i_Levels.Levels)
    {
        const auto loaded = engine::LoadTemplate(level.Path());
        if (!loaded->RootHasComponent("Level"))
            throw engine::AssetError(level.Path(), "",
                                     "is not a level template: its root object has no Level component");
    }
}

} // namespace TavrinSDKSlim
