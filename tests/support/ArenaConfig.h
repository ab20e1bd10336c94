#pragma once
// A configuration for the arena's level and energy tests, installed as GameConfig::Instance() for
// the life of a ScopedArenaConfig: a copy of the shipped configuration whose level, energy and pointer
// values are replaced by round numbers that tests can reason about, in a still world (no upward lift
// on the characters). A test changes what it needs through Config() before building anything that
// reads it (records are read at the moment of use, so later changes also take effect). Afterwards the
// shipped configuration loads again on first use.

#include "core/GameConfig.h"

#include <memory>

namespace test
{

class ScopedArenaConfig
{
  public:
    ScopedArenaConfig() : m_Config(std::make_shared<GameConfig>(GameConfig::Get()))
    {
        GameConfig& c = *m_Config;
        c.Levels.Levels = {"levels/Level1.json"};
        c.Levels.PlayerNumber = {3};
        c.GamePlay.Level.InvisibleWallsOffset = 0.5f;

        EnergyData& e = c.Player.Energy;
        e.EnergyCapacity = 100.0f;
        e.EnergyPerItemRange = {0.10f, 0.11f};
        e.EnergyPerBlockRange = {0.20f, 0.21f};
        e.EnergyPerAttackRange = {0.30f, 0.31f};
        e.EnergyPerKillRange = {0.40f, 0.41f};
        e.CollectRadius = 1.5f;
        e.ColletDuration = 0.2f;
        e.CollectEase = static_cast<int>(engine::Ease::Linear);
        e.AppearScaleDuration = 0.5f;
        e.AppearScaleEase = static_cast<int>(engine::Ease::Linear);
        e.ChangeEnergyDuration = 1.0f;
        e.ChangeEnergyEase = static_cast<int>(engine::Ease::Linear);
        e.BlockSpawnRadius = 4.0f;
        e.EnergyInitialNumber = {0, 2};
        e.EnergySpawnPeriod = {{1.0f, 1.0f}, {1.0f, 1.0f}};

        c.Player.Fight.FallApartActivationDelay = 0.6f;
        c.Player.Move.ConstantGravityUp = 0.0f;

        CustomizationData& looks = c.Player.Customization;
        VisualsData& palette = looks.PlayerVisuals.at(0);
        palette.PlayerColor = {1.0f, 0.0f, 0.0f, 1.0f};
        palette.BordersColor = {0.0f, 1.0f, 0.0f, 1.0f};
        palette.CellsColor = {0.0f, 0.0f, 1.0f, 1.0f};
        looks.Pointer.UpdatePeriod = 0.1f;
        looks.Pointer.MinMaxDistance = {5.0f, 50.0f};

        GameConfig::SetInstance(m_Config);
    }
    ~ScopedArenaConfig() { GameConfig::SetInstance(nullptr); }
    ScopedArenaConfig(const ScopedArenaConfig&) = delete;
    ScopedArenaConfig& operator=(const ScopedArenaConfig&) = delete;

    GameConfig& Config() { return *m_Config; }
    EnergyData& Energy() { return m_Config->Player.Energy; }

  private:
    std::shared_ptr<GameConfig> m_Config;
};

} // namespace test
