// arena in a browser page: the same game as app/main.cpp's window, with the browser's platform around it.
//
//   - the canvas and its WebGL 2 context, touches and the mouse: Sdl2Platform over SDL2's Emscripten
//     backend (the first finger drives the pointer, as on a desktop touch screen);
//   - sound: Sdl2MixerAudio over SDL2's Web Audio backend, which resumes the page's audio context on
//     the first touch or click (browsers start audio only after a gesture); web/pre.js suspends it
//     while the page is hidden;
//   - progress and settings: the SQLite store in /data, a folder web/pre.js mounts over IndexedDB and
//     fills before the game starts; every write is pushed back to IndexedDB at once (SyncData), so a
//     reload or a closed tab keeps what the game saved;
//   - the frame loop: the browser's animation frame; nothing ticks while the page is hidden, and the
//     time spent hidden is not game time.
//
//   - links: https addresses open in a new tab (window.open); store links (market://) have nowhere to
//     go in a browser and are only recorded; a developer page (--events) records every link and prints
//     it as an "OpenUrl" line instead of opening tabs;
//   - ads: the simulated network, from the shipped settings, without threads (its callbacks come
//     through the main-thread dispatcher) and closed by the person playing, as in a desktop window;
//   - HTTP and video: the null services (the page has neither libcurl nor FFmpeg): the cross-promotion
//     window shows no clip.
//
// Options come from the page's address (see index.html): --events prints every game event as a JSON
// line to the console, plus a "PlayerPosition" line every 30 frames while a level is played, and an
// "AdsMediationInitialized" line when the ad network's initialisation has reached the game (its callback
// came through the main-thread dispatcher: the page has no other thread); --seed S.
// With --events the page also takes the desktop's developer simulate operations from JavaScript:
// Module.ccall("arena_simulate", "number", ["string"], ["LevelCompleted"]) runs one at the next frame
// (0 when taken, -1 with the reason on the console otherwise).

#include "app/DeveloperControls.h"
#include "ads/AdsManager.h"
#include "ads/maxsdk/SimulatedAdNetwork.h"
#include "analytics/services/ServiceHub.h"
#include "app/GameComponents.h"
#include "app/Startup.h"
#include "core/GameConfig.h"
#include "core/GameSettings.h"
#include "core/KeepAliveObject.h"
#include "core/SplashScreenManager.h"
#include "core/StorageManager.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/Template.h"
#include "engine/audio/Sdl2MixerAudio.h"
#include "engine/core/Log.h"
#include "engine/gles3/Gles3Renderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Sdl2Platform.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlService.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameBootstrap.h"
#include "flow/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/Player.h"

#include <CLI/CLI.hpp>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr const char* k_AssetRoot = "/assets"; // where the data file is mounted (web/Page.cmake)
constexpr const char* k_DataDir = "/data";     // IndexedDB-backed (web/pre.js)
constexpr long long k_PositionEveryFrames = 30;

// Copies the in-memory /data folder to IndexedDB (web/pre.js: one copy at a time; a write during a copy
// schedules one more, so the last write always lands).
EM_JS(void, SyncData, (), { if (Module["arenaSyncData"]) Module["arenaSyncData"](); });
// Opens an https address in a new tab, without handing the page to it.
EM_JS(void, OpenInNewTab, (const char* i_Url), { window.open(UTF8ToString(i_Url), "_blank", "noopener"); });
// Tells the page that the first frame is on the screen (for its loading indicator and measurements).
EM_JS(void, FirstFrameShown, (), { if (Module["arenaFirstFrame"]) Module["arenaFirstFrame"](); });

/// Links from the page: every accepted address is kept; https ones open in a new tab unless the page is a
/// developer's, which prints them instead (a test page must not open tabs).
class PageUrlService final : public engine::UrlService
{
  public:
    bool Open(const std::string& i_Url) override
    {
        m_Recorded.Open(i_Url);
        if (m_Print)
        {
            std::printf("%s\n", nlohmann::json({{"event", "OpenUrl"}, {"url", i_Url}}).dump().c_str());
            return true;
        }
        if (i_Url.rfind("https://", 0) != 0) return false; // a store link: no browser opens it
        OpenInNewTab(i_Url.c_str());
        return true;
    }
    void PrintInstead(bool i_Print) { m_Print = i_Print; }

  private:
    engine::RecordingUrlService m_Recorded;
    bool m_Print = false;
};

/// Everything the page keeps alive between animation frames, in construction order.
struct Game
{
    explicit Game(std::uint64_t i_Seed) : engine(engine::EngineSettings{0.02f, 8, i_Seed}) {}

    // Haptic requests are recorded, as on the desktop: the page does not vibrate the phone.
    engine::RecordingHapticsService haptics;
    engine::ScopedService<engine::RecordingHapticsService> hapticsScope{haptics};
    PageUrlService urls;
    engine::ScopedService<engine::UrlService> urlScope{urls};
    // The mixer outlives the engine: destroying the scene releases its audio sources.
    std::unique_ptr<engine::Sdl2MixerAudio> audio;
    std::optional<engine::ScopedService<engine::AudioService>> audioScope;
    engine::Engine engine;
    std::unique_ptr<engine::Sdl2Platform> platform;
    std::unique_ptr<engine::Gles3Renderer> renderer;
    std::unique_ptr<engine::EventSystem> events;
    std::optional<engine::PhysicsWorld> physics;
    app::EventPrinter printer;
    bool printPositions = false;
    bool developer = false;               // --events: the simulate operations are taken
    std::vector<app::SimulateStep> simulate; // due at the next frame
    bool wasVisible = true;
    double lastFrameMs = 0.0; // main-thread work of the last frame, for measurements
    bool firstFrameShown = false;
};

void PrintPlayerPosition(engine::Engine& i_Engine)
{
    if (GameManager::IsInstanceNull()) return;
    engine::GameObject* object = GameManager::Instance().CurrentLevel.Get();
    const Level* level = object ? object->GetComponent<Level>() : nullptr;
    const Player* player = level ? level->Player() : nullptr;
    if (!player) return;
    const engine::GameObject* centre = player->Center();
    const glm::vec3 at = (centre ? centre->GetTransform() : player->GetTransform()).Position();
    const nlohmann::json line = {{"event", "PlayerPosition"},
                                 {"frame", i_Engine.GetClock().FrameCount()},
                                 {"x", std::round(at.x * 1e3) / 1e3},
                                 {"y", std::round(at.y * 1e3) / 1e3},
                                 {"z", std::round(at.z * 1e3) / 1e3}};
    std::printf("%s\n", line.dump().c_str());
}

Game* s_Game = nullptr; // the page's one game, for the JavaScript entry points

void Frame(void* i_Game)
{
    Game& game = *static_cast<Game*>(i_Game);
    const bool visible = game.platform->Visible();
    if (!visible)
    {
        game.wasVisible = false;
        return; // paused: no game time passes while nobody can see the page
    }
    if (!game.wasVisible)
    {
        game.wasVisible = true;
        game.platform->RestartFrameClock();
    }
    const double started = emscripten_get_now();
    game.engine.Tick(game.platform->BeginFrame());
    game.lastFrameMs = emscripten_get_now() - started;
    if (!game.simulate.empty())
    {
        app::SimulateSchedule due(std::move(game.simulate));
        game.simulate.clear();
        due.RunDue(game.engine.GetClock().Time());
    }
    if (game.printPositions && game.engine.GetClock().FrameCount() % k_PositionEveryFrames == 0)
        PrintPlayerPosition(game.engine);
    if (!game.firstFrameShown)
    {
        game.firstFrameShown = true;
        FirstFrameShown();
    }
}

/// The canvas's size in CSS pixels: the window the game asks SDL for.
engine::WindowSettings CanvasWindow()
{
    engine::WindowSettings settings;
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS && width >= 1 &&
        height >= 1)
    {
        settings.width = static_cast<int>(width);
        settings.height = static_cast<int>(height);
    }
    return settings;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int arena_simulate(const char* i_Operation)
{
    if (!s_Game || !s_Game->developer)
    {
        std::fprintf(stderr, "arena: simulate operations are for developer pages (open the page with ?events)\n");
        return -1;
    }
    std::string error;
    std::optional<app::SimulateStep> step = app::ParseSimulateStep(std::string(i_Operation ? i_Operation : "") + "@0", error);
    if (!step)
    {
        std::fprintf(stderr, "arena: simulate %s: %s\n", i_Operation ? i_Operation : "", error.c_str());
        return -1;
    }
    s_Game->simulate.push_back(*step);
    return 0;
}

/// Milliseconds the last frame's work took on the page's thread (the browser draws the commands it issued
/// afterwards, in its GPU process).
extern "C" EMSCRIPTEN_KEEPALIVE double arena_last_frame_ms() { return s_Game ? s_Game->lastFrameMs : 0.0; }

/// Seconds of game time so far (scaled), for tests that pause the page.
extern "C" EMSCRIPTEN_KEEPALIVE double arena_game_time() { return s_Game ? s_Game->engine.GetClock().Time() : 0.0; }

int main(int argc, char** argv)
{
    CLI::App cli{"arena in a browser page"};
    bool events = false;
    std::uint64_t seed = 1;
    cli.add_flag("--events", events, "Print every game event as one JSON object per line");
    cli.add_option("--seed", seed, "Seed of every random draw");
    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        // A mistyped address option is reported and ignored: the page still plays.
        std::fprintf(stderr, "arena: %s; starting with the default options\n", e.what());
        events = false;
        seed = 1;
    }

    engine::SetAssetRoot(k_AssetRoot);
    TavrinSDKSlim::RegisterGameComponents(engine::ComponentRegistry::Global());
    // As in the desktop game: the configuration, the scene and every arena are read and checked before
    // anything touches the store, so a broken file is one console line and changes nothing saved.
    if (!app::LoadStartupFiles(std::string(k_GameConfigAssetPath))) return 2;
    namespace StandIns = TavrinSDKSlim::StandIns;
    {
        std::string error;
        std::optional<StandIns::AdNetworkSettings> network =
            StandIns::LoadAdNetworkSettings(std::string(k_AssetRoot) + "/config/AdNetwork.json", error);
        if (!network)
        {
            std::fprintf(stderr, "arena: %s\n", error.c_str());
            return 2;
        }
        // The page is played by a person, who closes each ad.
        network->closeAutomatically = false;
        StandIns::SimulatedAdNetwork::Instance().Configure(*network);
        StandIns::SimulatedAdNetwork::Instance().Seed(seed);
    }

    // Lives as long as the page: the browser owns the loop from here on.
    auto* game = new Game(seed);
    s_Game = game;
    std::string error;
    game->platform = engine::Sdl2Platform::Open(game->engine, CanvasWindow(), &error);
    if (game->platform) game->renderer = engine::Gles3Renderer::Create(game->engine, *game->platform, {}, &error);
    if (!game->renderer)
    {
        std::fprintf(stderr, "arena: no WebGL 2 canvas (%s)\n", error.c_str());
        return 1;
    }
    game->events = std::make_unique<engine::EventSystem>(game->engine.GetScene());
    game->audio = engine::Sdl2MixerAudio::Open({}, &error);
    if (game->audio) game->audioScope.emplace(*game->audio);
    else engine::Log::Warning("arena: no sound (" + error + ")");

    std::unique_ptr<engine::KeyValueStore> store = engine::SqliteKeyValueStore::Open(std::string(k_DataDir) + "/settings.db");
    store->SetWriteListener(SyncData);
    game->engine.SetStore(std::move(store));
    TavrinSDKSlim::StorageManager::SetPersistentDataPath(k_DataDir);
    // Calls a closed tab left in the outbox reach their services before anything this visit sends.
    StandIns::ServiceHub::Current().DeliverPending();
    game->physics.emplace(game->engine);

    if (events)
    {
        game->printer.Subscribe();
        game->urls.PrintInstead(true);
        TavrinSDKSlim::AdsManagerBase::OnAdsMediationInitialized.Add(game, [game] {
            const engine::Clock& clock = game->engine.GetClock();
            const nlohmann::json line = {{"event", "AdsMediationInitialized"},
                                         {"frame", clock.FrameCount()},
                                         {"time", std::round(clock.Time() * 1e4) / 1e4}};
            std::printf("%s\n", line.dump().c_str());
        });
        game->printPositions = true;
        game->developer = true;
    }
    TavrinSDKSlim::SplashScreenManager::SetShowOverride(true);
    TavrinSDKSlim::BuildGameScene(game->engine);

    // 0 frames per second: the browser's animation frame. The loop never returns to main.
    emscripten_set_main_loop_arg(Frame, game, 0, false);
    return 0;
}
