#include "flow/GameBootstrap.h"

#include "engine/assets/Template.h"
#include "engine/runtime/Engine.h"

namespace TavrinSDKSlim
{

engine::GameObject& BuildGameScene(engine::Engine& io_Engine)
{
    const auto scene = engine::LoadTemplate(k_GameSceneAssetPath);
    return engine::Instantiate(*scene, io_Engine.GetScene());
}

} // namespace TavrinSDKSlim
