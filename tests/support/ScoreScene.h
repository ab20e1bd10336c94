#pragma once
// A scene for the score, leaderboard, camera and pointer tests: a test engine, an editable copy of the
// shipped configuration with round values, a game manager whose state the test sets by hand, and
// bare characters (a Player or Bot component and a moving centre, nothing else) initialized with
// their ids as the level does.
//
//   test::ScoreScene scene;
//   Player& player = scene.MakePlayer({0, 0, 0});
//   Bot& bot = scene.MakeBot(1, {0, 2, 5});
//   scene.SetState(eGameState::Playing);
//   bot.TakeDamageByKick(1.0f, 0);   // any hit kills: the damage tables are huge
//
// The configuration copy is installed for the scene's lifetime; afterwards the shipped configuration
// loads again on first use.

#include "core/GameConfig.h"
#include "flow/GameManager.h"
#include "core/PoolManager.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "gameplay/Bot.h"
#include "gameplay/Player.h"
#include "support/TestEngine.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace test
{

/// A character with no body: the component and an empty "Center" child as its moving centre.
inline std::string BareCharacterJson(const std::string& i_Type)
{
    return R"({"name": ")" + i_Type + R"(", "components": [{"type": ")" + i_Type +
           R"(", "m_Center": "Center"}], "children": [{"name": "Center"}]})";
}

class ScoreScene
{
  public:
    using eGameState = TavrinSDKSlim::GameManagerV1::eGameState;

    explicit ScoreScene(std::uint64_t i_Seed = 12345)
        : m_Config(std::make_shared<GameConfig>(GameConfig::Get())), t(i_Seed)
    {
        GameConfig& c = *m_Config;
        c.Levels.PlayerNumber = {4};
        // Every hit kills, and a death drops nothing, so no energy pool is needed.
        c.Player.Fight.PlayerDealDamage = {1000.0f, 1000.0f};
        c.Player.Fight.PlayerDealDamageMelee = {1000.0f, 1000.0f};
        c.Player.Fight.EnemyDealDamage = {1000.0f, 1000.0f};
        c.Player.Fight.EnemyDealDamageMeleee = {1000.0f, 1000.0f};
        c.Player.Fight.FallApartNumber = {0.0f, 0.0f};
        c.GamePlay.Enemy.Nicks = {NickData{"DE", {"Anna", "Ben"}}, NickData{"FR", {"Chloe"}}};
        c.Player.Customization.PlayerVisuals = {Palette(0.1f), Palette(0.2f), Palette(0.3f)};
        GameConfig::SetInstance(m_Config);

        // Registered, never started: it loads no level of its own, and the test sets its state.
        engine::GameObject& object = t.Scene().CreateUnderConstruction("GameManager");
        m_Game = &object.AddComponent<GameManager>();
        m_Game->SetEnabled(false);
        t.Scene().FinishConstruction(object);
    }
    /// The scene goes first, so that its teardown hooks still read this configuration.
    ~ScoreScene()
    {
        t.Scene().Clear();
        GameConfig::SetInstance(nullptr);
    }
    ScoreScene(const ScoreScene&) = delete;
    ScoreScene& operator=(const ScoreScene&) = delete;

    GameConfig& Config() { return *m_Config; }
    GameManager& Game() { return *m_Game; }
    void SetState(eGameState i_State) { m_Game->GameState = i_State; }

    /// A colour set whose colours all carry `i_Tag` in their red channel, so tests can tell them apart.
    static VisualsData Palette(float i_Tag)
    {
        VisualsData v;
        v.PlayerColor = {i_Tag, 0.0f, 0.0f, 1.0f};
        v.PanelColor = {i_Tag, 0.5f, 0.0f, 1.0f};
        v.TextColor = {i_Tag, 0.0f, 0.5f, 1.0f};
        return v;
    }

    /// A bare player (id 0) with its root at `i_Position`.
    Player& MakePlayer(const glm::vec3& i_Position = glm::vec3(0.0f)) { return Make<Player>(i_Position, 0); }
    /// A bare bot with id `i_Id` and its root at `i_Position`.
    Bot& MakeBot(int i_Id, const glm::vec3& i_Position = glm::vec3(0.0f))
    {
        return Make<Bot>(i_Position, i_Id);
    }

    /// An object pool for the off-screen pointers, from the shipped pointer template.
    TavrinSDKSlim::PoolManager& MakePointerPool()
    {
        engine::GameObject& object = t.Scene().CreateObject("Pool Manager");
        object.SetActive(false);
        auto& pool = object.AddComponent<TavrinSDKSlim::PoolManager>();
        TavrinSDKSlim::PoolConfig pointers;
        pointers.Template = engine::LoadTemplate("pointers/BotPointer.json");
        pool.PoolItemsDefinition.Set(TavrinSDKSlim::ePoolType::BotPointer, pointers);
        object.SetActive(true);
        return pool;
    }

  private:
    std::shared_ptr<GameConfig> m_Config;

  public:
    engine::TemplateLibrary library;
    TestEngine t;

  private:
    template <class T> T& Make(const glm::vec3& i_Position, int i_Id)
    {
        const std::string type = std::is_same_v<T, Player> ? "Player" : "Bot";
        engine::GameObject& root = engine::Instantiate(*library.ParseText(BareCharacterJson(type), type));
        root.GetTransform().SetPosition(i_Position);
        T& character = *root.GetComponent<T>();
        character.Initialize(i_Id);
        return character;
    }

    GameManager* m_Game = nullptr;
};

} // namespace test
