// A level template played: the input is the arena the configuration names for level 1, and the game
// is built and driven by the autopilot for a few seconds of game time, headless, as start-up does.
// The game survives a level that fails to load (it logs the error and plays an empty arena), so no
// exception is caught while it runs: a throw out of a frame, a sanitizer report or a signal is a
// finding. This reaches what parsing alone cannot: the level's own set-up and its first moments of
// play with whatever spawn points, walls and characters the file gives it.

#include "app/Autoplay.h"
#include "core/GameConfig.h"
#include "core/GameSettings.h"
#include "core/KeepAliveObject.h"
#include "core/SplashScreenManager.h"
#include "engine/assets/Template.h"
#include "engine/audio/NullAudioService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "flow/GameBootstrap.h"
#include "fuzz/FuzzSupport.h"

#include <memory>
#include <string>

namespace
{
// Enough for the level to load, start and fight for a while (it starts about half a second in).
constexpr int k_Frames = 240;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::SetUpGame();
    static const bool settings = [] {
        TavrinSDKSlim::GameSettings::SetInstance(TavrinSDKSlim::LoadGameSettings(TavrinSDKSlim::k_GameSettingsAssetPath));
        return true;
    }();
    (void)settings;
    static const std::filesystem::path file = fuzz::ScratchFolder() / "Level.json";
    fuzz::WriteFile(file, data, size);

    // The shipped configuration, read afresh (play changes some of its lists), with the input as
    // every level's arena.
    std::shared_ptr<GameConfig> config = LoadGameConfig(k_GameConfigAssetPath);
    config->Levels.Levels = {TavrinSDKSlim::AssetPath(file.string())};
    GameConfig::SetInstance(config);

    // A library of this input's own: the level file is read again, never taken from a cache.
    engine::TemplateLibrary library;
    engine::NullAudioService audio;
    engine::ScopedService<engine::NullAudioService> audioScope(audio);
    engine::RecordingHapticsService haptics;
    engine::ScopedService<engine::RecordingHapticsService> hapticsScope(haptics);
    {
        engine::Engine engine(engine::EngineSettings{0.02f, 8, 1});
        engine.SetStore(std::make_unique<engine::MemoryKeyValueStore>());
        engine::PhysicsWorld physics(engine);
        app::Autoplay autoplay(app::AutoplaySettings{.levels = 1});
        autoplay.Attach();
        TavrinSDKSlim::SplashScreenManager::SetShowOverride(std::nullopt);
        TavrinSDKSlim::BuildGameScene(engine);
        for (int frame = 0; frame < k_Frames && !engine.QuitRequested() && !autoplay.Done(); ++frame)
        {
            autoplay.BeforeFrame();
            engine.Tick(1.0 / 60.0);
            autoplay.AfterFrame();
        }
        autoplay.Detach();
        TavrinSDKSlim::KeepAliveObject::OnApplicationQuit();
    }
    GameConfig::SetInstance(nullptr);
    return 0;
}
