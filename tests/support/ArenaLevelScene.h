#pragma once
// A scene for the level and energy tests: a test engine with a Bullet physics world (no gravity), the
// arena test configuration, the shipped object pools, and builders for a level, for energy items and
// for a collecting sphere.
//
// Levels are built from a layout of spawn-point positions, with the shipped characters, energy item,
// pools and level parts, so that a test knows where every point and every character is.

#include "flow/GameManager.h"
#include "core/PoolManager.h"
#include "core/StorageManager.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MaterialLibrary.h"
#include "gameplay/EnergyCollector.h"
#include "gameplay/EnergyItem.h"
#include "gameplay/Level.h"
#include "support/ArenaConfig.h"
#include "support/TestEngine.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace test
{

/// Where a test level puts its spawn points (world positions; the arena is the Y-Z plane).
struct LevelLayout
{
    std::vector<glm::vec3> playerPoints;
    std::vector<glm::vec3> energyPoints;
    /// X scale of the right invisible wall (its width).
    float wallWidth = 1.0f;
};

class ArenaLevelScene
{
  public:
    explicit ArenaLevelScene(int i_CurrentLevel = 1)
    {
        // Materials are shared by asset path across the process; each scene starts from the files.
        engine::MaterialLibrary::Current().Clear();
        engine::PhysicsSettings settings;
        settings.gravity = glm::vec3(0.0f);
        t.Physics(settings);
        TavrinSDKSlim::StorageManager::Instance().SetCurrentLevel(i_CurrentLevel);
        pool = engine::Instantiate(*library.Load("pools/PoolManager.json"))
                   .GetComponent<TavrinSDKSlim::PoolManager>();
    }

    ~ArenaLevelScene() { engine::MaterialLibrary::Current().Clear(); }
    ArenaLevelScene(const ArenaLevelScene&) = delete;
    ArenaLevelScene& operator=(const ArenaLevelScene&) = delete;

    void SetCurrentLevel(int i_Level) { TavrinSDKSlim::StorageManager::Instance().SetCurrentLevel(i_Level); }

    /// A game manager whose state the test sets by hand: registered, but never started, so it loads
    /// no level of its own.
    GameManager& MakeGameManager(TavrinSDKSlim::GameManagerV1::eGameState i_State)
    {
        engine::GameObject& object = t.Scene().CreateUnderConstruction("GameManager");
        GameManager& manager = object.AddComponent<GameManager>();
        manager.SetEnabled(false);
        t.Scene().FinishConstruction(object);
        manager.GameState = i_State;
        return manager;
    }

    /// Instantiates a level laid out as `i_Layout`; its enable hook has built it on return.
    Level& BuildLevel(const LevelLayout& i_Layout, const std::string& i_Name = "Test Level")
    {
        using Json = nlohmann::ordered_json;
        Json points = Json::array(), energy = Json::array();
        Json playerRefs = Json::array(), energyRefs = Json::array();
        for (std::size_t i = 0; i < i_Layout.playerPoints.size(); ++i)
        {
            const std::string name = "P" + std::to_string(i);
            points.push_back(Point(name, i_Layout.playerPoints[i]));
            playerRefs.push_back("Player Spawn Points/" + name);
        }
        for (std::size_t i = 0; i < i_Layout.energyPoints.size(); ++i)
        {
            const std::string name = "E" + std::to_string(i);
            energy.push_back(Point(name, i_Layout.energyPoints[i]));
            energyRefs.push_back("Energy Spawn Points/" + name);
        }
        const Json wall = {{"transform", {{"scale", {i_Layout.wallWidth, 20, 40}}}},
                           {"components", Json::array({{{"type", "BoxCollider"}}})}};
        Json right = wall, left = wall;
        right["name"] = "Right Invisible Wall";
        left["name"] = "Left Invisible Wall";
        left["transform"]["scale"] = {3, 20, 40}; // the level gives it the right wall's width
        const Json level = {
            {"name", i_Name},
            {"components", Json::array({{{"type", "Level"},
                                         {"m_RightInvisibleWall", "Right Invisible Wall"},
                                         {"m_LeftInvisibleWall", "Left Invisible Wall"},
                                         {"m_PlayerSpawnPointsParent", "Player Spawn Points"},
                                         {"m_PlayerSpawnPoints", playerRefs},
                                         {"m_EnergySpawnPointsParent", "Energy Spawn Points"},
                                         {"m_EnergySpawnPoints", energyRefs},
                                         {"m_PlayersParent", "Players"},
                                         {"m_EnergyParent", "Energy"},
                                         {"m_BotTemplate", "characters/Bot.json"},
                                         {"m_PlayerTemplate", "characters/Player.json"},
                                         {"m_BordersMaterial", "materials/arena/Borders.json"},
                                         {"m_EnergyItemMaterial", "materials/arena/EnergyItem.json"},
                                         {"m_BackgroundRenderer", "Background"}}})},
            {"children", Json::array({right,
                                      left,
                                      {{"name", "Background"},
                                       {"components", Json::array({{{"type", "SpriteRenderer"}}})}},
                                      {{"name", "Player Spawn Points"}, {"children", points}},
                                      {{"name", "Energy Spawn Points"}, {"children", energy}},
                                      {{"name", "Players"}},
                                      {{"name", "Energy"}}})}};
        return *engine::Instantiate(*library.Parse(level, i_Name)).GetComponent<Level>();
    }

    /// An energy item from the pool, active, at `i_Position`, not tied to any spawn point.
    EnergyItem& DequeueItem(const glm::vec3& i_Position)
    {
        engine::GameObject* object = pool->Dequeue(TavrinSDKSlim::ePoolType::Energy, i_Position);
        return *object->GetComponent<EnergyItem>();
    }

    /// A collecting sphere on a kinematic body at `i_Position` (its radius comes from the configuration).
    EnergyCollector& MakeCollector(const glm::vec3& i_Position, const std::string& i_Name = "Collector")
    {
        const nlohmann::ordered_json collector = {
            {"name", i_Name},
            {"components",
             nlohmann::ordered_json::array({{{"type", "Rigidbody"}},
                                            {{"type", "SphereCollider"}},
                                            {{"type", "EnergyCollector"}, {"m_Collider", ""}}})}};
        engine::GameObject& object = engine::Instantiate(*library.Parse(collector, i_Name));
        object.GetTransform().SetPosition(i_Position);
        object.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        object.GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
        return *object.GetComponent<EnergyCollector>();
    }

    /// Whether the pool holds `i_Item` as available (returned, inactive).
    bool IsPooled(const EnergyItem& i_Item) const
    {
        for (const auto& ref : pool->AvailableObjects[TavrinSDKSlim::ePoolType::Energy])
            if (ref.Get() == &i_Item.GetGameObject()) return true;
        return false;
    }

    TestEngine t;
    ScopedArenaConfig config;
    engine::TemplateLibrary library;
    TavrinSDKSlim::PoolManager* pool = nullptr;

  private:
    static nlohmann::ordered_json Point(const std::string& i_Name, const glm::vec3& i_At)
    {
        return {{"template", "levels/parts/SpawnPoint.json"},
                {"name", i_Name},
                {"transform", {{"position", {i_At.x, i_At.y, i_At.z}}}}};
    }
};

} // namespace test
