#pragma once
// An arena for characters: a test engine with the Bullet world, an editable copy of the shipped
// configuration, an energy pool, and characters spawned from the shipped templates and initialized
// as the level does. Tests, benchmarks and demos that need soft bodies share it.
//
//   test::CharacterArena arena;
//   arena.Config().Player.Fight.CollisionImpulse = {3.0f, 0.0f};
//   Bot& bot = arena.Spawn<Bot>("characters/Bot.json", {0.0f, 2.0f, 0.0f}, 1);
//   arena.Steps(50);
//
// The arena keeps the play plane's physics: world gravity, and each living part lifted by the move
// record's ConstantGravityUp. The configuration copy is installed for the arena's lifetime; afterwards
// the shipped configuration loads again on first use.

#include "core/GameConfig.h"
#include "core/PoolManager.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/BodyPart.h"
#include "gameplay/Character.h"
#include "support/TestEngine.h"

#include <glm/glm.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace test
{

class CharacterArena
{
  public:
    explicit CharacterArena(std::uint64_t i_Seed = 12345, const engine::PhysicsSettings& i_Physics = {})
        : test(i_Seed), m_Config(std::make_shared<GameConfig>(GameConfig::Get()))
    {
        GameConfig::SetInstance(m_Config);
        test.Physics(i_Physics);

        engine::GameObject& pools = test.Scene().CreateObject("Pool Manager");
        pools.SetActive(false);
        auto& manager = pools.AddComponent<TavrinSDKSlim::PoolManager>();
        TavrinSDKSlim::PoolConfig energy;
        energy.Template = engine::LoadTemplate("items/EnergyItem.json");
        manager.PoolItemsDefinition.Set(TavrinSDKSlim::ePoolType::Energy, energy);
        pools.SetActive(true);
        m_Pools = &manager;
    }
    /// Drops the copy: the next reader loads the shipped configuration again.
    ~CharacterArena() { GameConfig::SetInstance(nullptr); }
    CharacterArena(const CharacterArena&) = delete;
    CharacterArena& operator=(const CharacterArena&) = delete;

    /// The configuration every character reads; change it before the values are used.
    GameConfig& Config() { return *m_Config; }
    TavrinSDKSlim::PoolManager& Pools() { return *m_Pools; }
    engine::PhysicsWorld& Physics() { return *test.physics; }

    /// A character from the template at `i_AssetPath`, its root placed at `i_Position`, initialized with
    /// `i_Id` as the level does. The scene owns it.
    template <class T> T& Spawn(std::string_view i_AssetPath, const glm::vec3& i_Position, int i_Id)
    {
        engine::GameObject& root = engine::Instantiate(*engine::LoadTemplate(i_AssetPath));
        root.GetTransform().SetPosition(i_Position);
        T& character = *root.GetComponent<T>();
        character.Initialize(i_Id);
        return character;
    }

    /// `i_Steps` frames of exactly one physics step each.
    void Steps(int i_Steps) { test.Steps(i_Steps); }
    /// Frames of one physics step until `i_Seconds` more of game time have passed.
    void Run(double i_Seconds) { Steps(static_cast<int>(std::lround(i_Seconds / test.Clock().FixedDeltaTime()))); }

    /// Energy items handed out by the pool and not returned.
    std::size_t ActiveEnergyItems() const
    {
        const auto* active = m_Pools->ActiveObjects.Find(TavrinSDKSlim::ePoolType::Energy);
        return active ? active->size() : 0u;
    }

    TestEngine test;

  private:
    std::shared_ptr<GameConfig> m_Config;
    TavrinSDKSlim::PoolManager* m_Pools = nullptr;
};

/// The largest distance between a joint's two anchors in the world, over every joint of `i_Character`.
inline float WorstJointGap(const Character& i_Character)
{
    float worst = 0.0f;
    for (const engine::Ref<engine::Joint>& joint : i_Character.Joints())
        if (joint) worst = std::max(worst, glm::length(joint->WorldAnchor() - joint->WorldConnectedAnchor()));
    return worst;
}

/// The rigid bodies of `i_Character`'s parts.
inline std::vector<engine::Rigidbody*> PartBodies(const Character& i_Character)
{
    std::vector<engine::Rigidbody*> bodies;
    for (const engine::Ref<BodyPart>& part : i_Character.BodyParts())
        if (part && part->Body()) bodies.push_back(part->Body());
    return bodies;
}

} // namespace test
