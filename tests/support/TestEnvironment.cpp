// Process-wide set-up of the test binary: the shipped assets are the asset root, every component
// type is registered, and the shipped configuration loads on first use. Tests that need other
// assets install their own root (TempAssets) or configuration and put these back.

#include "support/ShippedAssets.h"
#include "app/GameComponents.h"
#include "core/GameConfig.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"

#include <gtest/gtest.h>

namespace
{

class ShippedAssets : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        engine::SetAssetRoot(test::ShippedAssetDir());
        TavrinSDKSlim::RegisterGameComponents(engine::ComponentRegistry::Global());
        InstallGameConfigLoader();
    }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new ShippedAssets);

} // namespace
