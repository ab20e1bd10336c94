#pragma once
// The configuration records the menus and the HUD read, at the moment of use (never cached), so an
// edited configuration takes effect at the next press, fade or showing.

#include "core/GameConfig.h"

namespace TavrinSDKSlim
{

/// `GameConfig::Get().Menus`. Without a loaded configuration: ConfigError (a set-up error).
inline const MenuVariablesEditor& MenuSettings() { return GameConfig::Get("Menus").Menus; }

/// `GameConfig::Get().Input`. Without a loaded configuration: ConfigError.
inline const InputVariablesEditor& InputSettings() { return GameConfig::Get("Input").Input; }

} // namespace TavrinSDKSlim
