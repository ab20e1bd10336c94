#include "flow/GameBootstrap.h"

#include "core/GameConfig.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Engine.h"

namespace TavrinSDKSlim
{

engine::GameObject& BuildGameScene(engine::Engine& io_Engine)
{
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
