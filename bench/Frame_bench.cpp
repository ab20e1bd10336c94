// A whole headless game frame (physics, gameplay, off-screen pointers, leaderboard, HUD and screens)
// while a level is being played, for 10, 32, 128 and 256 characters, and with deaths for up to 128.
//
// The arena is the shipped level 5 (its borders, obstacles, energy points and characters) with its
// player spawn points replaced by a grid over its open floor, so that any number of characters can be
// placed; 10 characters is the shipped level with two more than it authors, 32 and 128 are benchmark
// crowds in the same arena. Every character is made unkillable, so the level stays in play with all of
// them for the whole measurement: bots wander, gather energy and kick, the pointer and energy timers
// run, the leaderboard and HUD update. In the fight with deaths only the player is unkillable: bots
// kill one another, fall apart into energy, and the level plays on around the survivors.
//
// Reported per N: the mean wall time of a frame of 1/60 s (manual timing of engine.Tick alone) and the
// heap allocations per frame (malloc and new), counted over the measured frames after two seconds of
// warm-up; the goal is none. With deaths, also the deaths seen while measuring.

#include "support/ShippedAssets.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

#include "flow/GameBootstrap.h"
#include "app/GameComponents.h"
#include "core/GameConfig.h"
#include "flow/GameManager.h"
#include "gameplay/Character.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

using Json = nlohmann::ordered_json;

void ShippedAssets()
{
    static const bool s_Once = [] {
        engine::SetAssetRoot(test::ShippedAssetDir());
        TavrinSDKSlim::RegisterGameComponents(engine::ComponentRegistry::Global());
        InstallGameConfigLoader();
        return true;
    }();
    (void)s_Once;
}

Json* FindChild(Json& io_Object, const std::string& i_Name)
{
    if (io_Object.value("name", "") == i_Name) return &io_Object;
    if (!io_Object.contains("children")) return nullptr;
    for (Json& child : io_Object["children"])
        if (Json* found = FindChild(child, i_Name)) return found;
    return nullptr;
}

/// Level 5's template with `i_Count` player spawn points on a grid over its open floor (clear of every
/// border and obstacle by a character's reach), written to a file; returns its absolute path.
std::filesystem::path ArenaWithSpawnPoints(int i_Count)
{
    std::ifstream in(test::ShippedAssetDir() + "/levels/Level5.json");
    Json level = Json::parse(in);

    // The boxes of the borders and obstacles in the play plane: centre (z, y) and half extents.
    struct Box
    {
        float z, y, halfZ, halfY;
    };
    std::vector<Box> boxes;
    float minZ = 1e9f, maxZ = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Json& border : (*FindChild(level, "Borders"))["children"])
    {
        const Json& t = border["transform"];
        const Box box{t["position"][2].get<float>(), t["position"][1].get<float>(), 0.5f * t["scale"][2].get<float>(),
                      0.5f * t["scale"][1].get<float>()};
        boxes.push_back(box);
        minZ = std::min(minZ, box.z - box.halfZ);
        maxZ = std::max(maxZ, box.z + box.halfZ);
        minY = std::min(minY, box.y - box.halfY);
        maxY = std::max(maxY, box.y + box.halfY);
    }
    const auto clear = [&](float i_Z, float i_Y) {
        constexpr float k_Reach = 1.2f;
        for (const Box& b : boxes)
            if (std::abs(i_Z - b.z) < b.halfZ + k_Reach && std::abs(i_Y - b.y) < b.halfY + k_Reach) return false;
        return true;
    };

    Json points = Json::array(), refs = Json::array();
    for (float spacing = 3.0f; static_cast<int>(points.size()) < i_Count && spacing > 0.5f; spacing -= 0.2f)
    {
        points.clear();
        refs.clear();
        for (float y = minY + spacing; y < maxY - 0.5f * spacing && static_cast<int>(points.size()) < i_Count; y += spacing)
            for (float z = minZ + spacing; z < maxZ - 0.5f * spacing && static_cast<int>(points.size()) < i_Count;
                 z += spacing)
            {
                if (!clear(z, y)) continue;
                const std::string name = "P" + std::to_string(points.size());
                points.push_back({{"template", "levels/parts/SpawnPoint.json"},
                                  {"name", name},
                                  {"transform", {{"position", {0.0f, y, z}}}}});
                refs.push_back("Player Spawn Points/" + name);
            }
    }
    (*FindChild(level, "Player Spawn Points"))["children"] = points;
    level["components"][0]["m_PlayerSpawnPoints"] = refs;

    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("arena-bench-" + std::to_string(::getpid()) + "-" + std::to_string(i_Count) + ".json");
    std::ofstream(file) << level.dump();
    return file;
}

void BM_GameFrame(benchmark::State& state)
{
    ShippedAssets();
    const int count = static_cast<int>(state.range(0));
    const bool deaths = state.range(1) != 0;
    const std::filesystem::path arena = ArenaWithSpawnPoints(count);

    auto config = std::make_shared<GameConfig>(GameConfig::Get());
    config->Levels.Levels = {TavrinSDKSlim::AssetPath(arena.string())};
    config->Levels.PlayerNumber = {count};
    config->Player.Fight.PlayerHealth = 1e9f;
    if (!deaths) config->Player.Fight.EnemyHealth = 1e9f;
    GameConfig::SetInstance(config);
    {
        test::TestEngine t;
        t.Physics();
        TavrinSDKSlim::BuildGameScene(t.engine);
        t.Tick();
        GameManager::Instance().StartGame();
        for (int i = 0; i < 120; ++i) t.Tick(); // two seconds: every buffer and pool has grown

        int died = 0;
        Character::OnDead.Add(&died, [&died] { ++died; });

        using Clock = std::chrono::steady_clock;
        double seconds = 0.0;
        std::size_t frames = 0;
        const std::size_t before = bench::AllocationCount();
        for (auto _ : state)
        {
            const auto start = Clock::now();
            t.Tick(1.0 / 60.0);
            const double frame = std::chrono::duration<double>(Clock::now() - start).count();
            seconds += frame;
            ++frames;
            state.SetIterationTime(frame);
        }
        const double n = static_cast<double>(frames);
        state.counters["characters"] = count;
        state.counters["frame_us"] = seconds / n * 1e6;
        state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / n;
        Character::OnDead.Remove(&died);
        if (deaths) state.counters["deaths"] = died;
        if (GameManager::Instance().GameState != TavrinSDKSlim::GameManagerV1::eGameState::Playing)
            state.SkipWithError("the level ended during the measurement");
    }
    GameConfig::SetInstance(nullptr);
    std::filesystem::remove(arena);
}
// Ten seconds of play per size.
BENCHMARK(BM_GameFrame)
    ->ArgNames({"characters", "deaths"})
    ->Args({10, 0})
    ->Args({32, 0})
    ->Args({128, 0})
    ->Args({256, 0})
    ->Args({10, 1})
    ->Args({32, 1})
    ->Args({128, 1})
    ->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
