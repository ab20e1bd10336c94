#pragma once
// The configuration records the menus and the HUD read, at the moment of use (never cached), so an
// edited configuration takes effect at the next press, fade or showing.

#include "core/GameConfig.h"

namespace TavrinSDKSlim
{

/// `GameConfig::Instance()->Menus`. Without a loaded configuration: ConfigError (a set-up error).
inline const MenuVariablesEditor& MenuSettings()
{
    const GameConfig* config = GameConfig::Instance();
    if (!config) throw ConfigError("", "Menus", "no game configuration is loaded");
    return config->Menus;
}

/// `GameConfig::Instance()->Input`. Without a loaded configuration: ConfigError.
inline const InputVariablesEditor& InputSettings()
{
    const GameConfig* config = GameConfig::Instance();
    if (!config) throw ConfigError("", "Input", "no game configuration is loaded");
    return config->Input;
}

} // namespace TavrinSDKSlim
