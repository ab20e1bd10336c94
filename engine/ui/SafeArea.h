#pragma once
// Keeps a UI element on the screen's safe area (engine/platform/Screen.h): its anchors become the
// safe area's fractions of the screen, its size delta and anchored position zero, whenever it is
// enabled and whenever the screen changes. Put it on a full-screen container directly under a
// screen-space canvas (or under an element that stretches over the whole canvas); backgrounds stay
// outside it, so they still reach the edges, and the controls and text go inside.

#include "engine/core/Component.h"

namespace engine
{

class SafeArea : public Component
{
  public:
    /// No authored fields: the area comes from the screen.
    void Reflect(Reflector& io_Reflector) override;

    void OnEnable() override;
    void OnDisable() override;

    /// Fits the element to the current safe area now.
    void Apply();
};

} // namespace engine
