#pragma once
// The screen during play. It has no behaviour of its own: the game manager opens it when a level
// starts or continues and closes it when the level ends; the HUD under it takes the touches.

#include "ui/menu/MenuScreenBase.h"

class Screen_Game : public TavrinSDKSlim::MenuManagerV1::MenuScreenBase
{
};
