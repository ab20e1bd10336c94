#pragma once
// EnergyArea: the coloured circle around a character that shows its gathered energy. The circle's
// size and opacity follow the energy fraction; at a kick's wind-up the area collapses.
//
// Template choice: the circle sprite sits on the EnergyArea object itself. The animated SetEnergy
// that follows every kick kills the tweens of the circle's transform, so it cuts the wind-up
// collapse short and the circle settles at its new size; with the sprite on a child the collapsed
// parent would stay at scale 0 for good.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine
{
class SpriteRenderer;
}

class EnergyArea : public engine::Component
{
  public:
    /// Tints the circle with `i_AreaColor` (its alpha is replaced by the energy's), then shows no
    /// energy at once.
    void Initialize(const engine::Color& i_AreaColor);
    /// Shows energy fraction `i_EnergyCoef` in [0, 1]: animated over KickTransitionDuration seconds
    /// (scale with an out-back ease), or at once, in which case the circle shows no energy whatever
    /// the fraction (the un-animated call serves initialization only).
    void SetEnergy(float i_EnergyCoef, bool i_IsAnimate);
    /// Starts collapsing this object to scale 0 over PreKickScaleDuration seconds (the wind-up).
    void PreKick();

    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::SpriteRenderer> m_Area;
};
