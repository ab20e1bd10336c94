#pragma once
// The enumerations and callback types of the extended buttons. The numbers are the data format of
// the templates that author the buttons, so they never change.

#include "engine/ui/PointerEvents.h"

#include <functional>

namespace TavrinSDKSlim
{

/// The look a button's graphics take.
enum class eButtonState : int
{
    Normal = 0,
    Disabled = 1,
};

/// Why a button's interactable state changed, as its interactivity callback reports it.
enum class eButtonInteractivityChangeReason : int
{
    /// Screen or game code turned it on or off.
    Manual = 0,
    /// The button was reset with its screen; the look is left alone.
    Reset = 1,
    /// A rewarded-video button followed the video's availability.
    RV_Availability = 2,
};

/// How the press scale is chosen.
enum class eButtonScaleSizeType : int
{
    /// From the menu settings' punch strength.
    Default = 0,
    /// The button's own CustomScale.
    CustomScale = 1,
};

/// What a child graphic of a button does when the button's look changes.
enum class eExtendedButtonModuleType : int
{
    /// Its colour is its own colour times the multiplier of the state.
    ColorMultiply = 0,
    /// Declared for scene data; state changes do not touch it.
    ColorSet = 1,
    /// Declared for scene data; state changes do not touch it.
    SpriteSwap = 2,
};

static_assert(static_cast<int>(eButtonInteractivityChangeReason::RV_Availability) == 2);
static_assert(static_cast<int>(eExtendedButtonModuleType::SpriteSwap) == 2);

/// (the new interactable flag, why it changed).
using InteractivityChangedCallback =
    std::function<void(bool i_Value, eButtonInteractivityChangeReason i_Reason)>;
/// A pointer notification forwarded by a button; the event is valid during the call only.
using PointerCallback = std::function<void(const engine::PointerEventData& i_Event)>;

} // namespace TavrinSDKSlim
