#pragma once
// The gameplay bar: the HUD energy bar (animated fill) and the characters' health bars (instant
// horizontal scale) are both this component on a bar whose fill is the descendant "Fill Image".

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class ProgressBar : public engine::Component
{
  public:
    /// Shows `i_Value` (a fraction, 0 empty, 1 full).
    /// With `i_IsFill`: any running fill animation first jumps to its end, then the image's fill
    /// amount eases to `i_Value` over `EnergyData.ChangeEnergyDuration` seconds of game time with
    /// `EnergyData.ChangeEnergyEase` (the fill amount itself clamps to [0, 1]).
    /// Without: the fill image's local scale becomes (clamp(i_Value, 0, 1), 1, 1) at once.
    void SetValue(float i_Value, bool i_IsFill);

    /// The fill image, or nullptr.
    engine::Image* FillImage() const { return m_FillImage.Get(); }

    /// Authoring: finds the fill image on the descendant named "Fill Image" (deep search).
    void SetRefs();

    /// Authored field: "m_FillImage" (path to the fill image).
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::Image> m_FillImage;
};
