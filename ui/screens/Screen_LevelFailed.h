#pragma once
// The screen after a loss: "Tap To Restart" resets the game (the same level loads again) and closes
// the screen. The label shows the level that was lost.

#include "ui/menu/MenuScreenBase.h"

namespace engine
{
class TextBase;
}

namespace TavrinSDKSlim
{
class ExtendedButton;
}

class Screen_LevelFailed : public TavrinSDKSlim::MenuManagerV1::MenuScreenBase
{
  public:
    engine::Ref<engine::TextBase> m_LevelNumber;
    engine::Ref<TavrinSDKSlim::ExtendedButton> m_TapToRestart;

    /// The base parts, then "Level ID" and "Tap To Restart".
    void SetRefs() override;
    void OnEnable() override;
    /// The tap: GameManager::ResetGame(), then Close().
    void OnTapToRestart();
};
