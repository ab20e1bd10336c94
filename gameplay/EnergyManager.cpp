/*
 * Holds stored energy between zero and the configured capacity and mirrors it on a bar as a
 * fraction. Gains add a configured amount per event, while Push and Kick both empty the store and
 * return the fraction it held. SetEnergy leaves the bar alone, so the methods here follow it with
 * refresh.
 */
#include "gameplay/EnergyManager.h"

#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"

#include <algorithm>

namespace
{
const EnergyData& energyData()
{
    return GameConfig::Get().Player.Energy;
}

} // namespace

void EnergyManager::Initialize()
{
    SetEnergy(0.0f);
    refresh();
}

void EnergyManager::SetEnergy(float i_Energy)
{
    // The inner max keeps the upper bound from falling below the lower one, which clamp requires.
    // With capacity 100, 95 + 10 is stored as 100.
    m_Energy = std::clamp(i_Energy, 0.0f, std::max(0.0f, energyData().EnergyCapacity));
}

float EnergyManager::EnergyCoef() const
{
    const float capacity = energyData().EnergyCapacity;
    return capacity > 0.0f ? m_Energy / capacity : 0.0f;
}

void EnergyManager::AddEnergyPerItem()
{
    GameConfig::Get().Haptics.PlayCollect();
    SetEnergy(m_Energy + energyData().EnergyPerItem());
    refresh();
}

void EnergyManager::AddEnergyPerBlock()
{
    SetEnergy(m_Energy + energyData().EnergyPerBlock());
    refresh();
}

void EnergyManager::AddEnergyPerAttack()
{
    SetEnergy(m_Energy + energyData().EnergyPerAttack());
    refresh();
}

void EnergyManager::AddEnergyPerKill()
{
    SetEnergy(m_Energy + energyData().EnergyPerKill());
    refresh();
}

float EnergyManager::Push()
{
    return spendAll();
}

float EnergyManager::Kick()
{
    return spendAll();
}

float EnergyManager::spendAll()
{
    // Read before the reset, or the result would be 0: 30 of 120 returns 0.25.
    const float coef = EnergyCoef();
    SetEnergy(0.0f);
    refresh();
    return coef;
}

void EnergyManager::refresh()
{
    // The HUD may be absent (tests, headless tools); the store works without its bar.
    if (ProgressBar* bar = m_EnergyBar.Get()) bar->SetValue(EnergyCoef(), true);
}

void EnergyManager::Reflect(engine::Reflector& r)
{
    r.Field("m_EnergyBar", m_EnergyBar);
}
