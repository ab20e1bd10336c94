#pragma once
// Plays the interface click (SoundManager::PlayUIClickSound) when the button on the same object is
// clicked. It is scene data, a binding of the button to the sound manager; it listens to the
// pointer's click itself rather than to the button's click listeners, because the buttons' screens
// drop those listeners at every reset.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace TavrinSDKSlim
{

class ButtonClickSound : public engine::Component, public engine::IPointerClickHandler
{
  public:
    /// Plays the click when the button on this object is interactable (a button that does not react
    /// makes no sound).
    void OnPointerClick(const engine::PointerEventData& i_Event) override;
};

} // namespace TavrinSDKSlim
