#pragma once
// The player's energy store.
//
// Energy is gathered by collecting energy items and by melee exchanges, and a kick or a push spends
// all of it at once: the fraction of the capacity held at that moment sets the attack's power. The
// same fraction, `EnergyCoef`, drives the HUD energy bar, every character's scale and the camera's
// distance. Amounts are in the units of `EnergyData.EnergyCapacity` (GameConfig.Player.Energy); each
// gain is a fresh random draw from its range, read from the configuration at the moment of use.

#include "core/Singleton.h"
#include "engine/core/Object.h"
#include "gameplay/ProgressBar.h"

class EnergyManager : public TavrinSDKSlim::Singleton<EnergyManager>
{
  public:
    /// Empties the store and shows it (the player does this at the start of each level).
    void Initialize();

    /// Energy held, in [0, EnergyCapacity].
    float Energy() const { return m_Energy; }
    /// Sets the energy, clamped to [0, EnergyCapacity]; does not refresh the bar.
    void SetEnergy(float i_Energy);
    /// Energy / EnergyCapacity: 0 empty, 1 full (0 while the capacity is not above 0).
    float EnergyCoef() const;

    /// A collected item: plays the Collect haptic, adds EnergyData.EnergyPerItem, refreshes the bar.
    void AddEnergyPerItem();
    /// A damage-dealing part of the player was struck: adds EnergyData.EnergyPerBlock, refreshes.
    void AddEnergyPerBlock();
    /// A part of the player took melee damage: adds EnergyData.EnergyPerAttack, refreshes.
    void AddEnergyPerAttack();
    /// The player's death: adds EnergyData.EnergyPerKill, refreshes.
    void AddEnergyPerKill();
    /// Spends the whole store: returns the fraction held before (0..1) and leaves 0, refreshed.
    float Push();
    /// Spends the whole store like Push.
    float Kick();

    /// The HUD energy bar, or nullptr.
    ProgressBar* EnergyBar() const { return m_EnergyBar.Get(); }
    void SetEnergyBar(ProgressBar* i_Bar) { m_EnergyBar = i_Bar; }

    /// Authored field: "m_EnergyBar" (path to the HUD energy bar).
    void Reflect(engine::Reflector& r) override;

  private:
    /// Shows the current fraction on the bar with the fill animation.
    void refresh();
    float spendAll();

    engine::Ref<ProgressBar> m_EnergyBar;
    float m_Energy = 0.0f;
};
