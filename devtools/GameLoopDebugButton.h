#pragma once
// The developer game-loop buttons of a development build: each button fires one shortcut through the
// dispatcher (ShortcutsManager), which acts only while the debug record's DebugMode is true; the strip
// (GameLoopDebugButtonManager) shows its two control buttons while a level waits or is played and the
// row of buttons once opened. The strip is created from GameConfig.Debug.GameLoopButtonsTemplate by the
// game manager's start-up, and only in a development build.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <string_view>

namespace engine
{
class Button;
class Text;
}

namespace TavrinSDKSlim
{
class ExtendedButton;
}

namespace TavrinSDKSlim::Debugging
{

/// What a game-loop button does; the values are authored as numbers.
enum class eGameLoopDebugType : int
{
    Complete = 0,
    FailedWithRevive = 1,
    Failed = 2,
    PrevLevel = 3,
    NextLevel = 4,
    ResetLevel = 5,
    ResetGame = 6,
    ToggleGDPR = 7,
};

/// The shortcut name of a button type; the empty text for a value outside 0 to 7.
std::string_view ShortcutNameOf(eGameLoopDebugType i_Type);

class GameLoopDebugButton : public engine::Component
{
  public:
    eGameLoopDebugType m_Type = eGameLoopDebugType::Complete;
    /// The extended button on the same object (found at creation when not set).
    engine::Ref<ExtendedButton> m_Button;

    void Awake() override;
    /// Binds Click to the button's press-down callback.
    void OnEnable() override;
    void OnDisable() override;
    /// Triggers the shortcut of m_Type on the dispatcher.
    void Click();
    /// Authoring aid: takes the button on the same object and names the object after the type.
    void SetRefs();
    /// "m_Type" (number or name), "m_Button".
    void Reflect(engine::Reflector& r) override;
};

class GameLoopDebugButtonManager : public engine::Component
{
  public:
    /// Opens and closes the row of buttons.
    engine::Ref<engine::Button> SwitchButtonsState;
    /// Turns the strip off (the debug record's game-loop switch).
    engine::Ref<engine::Button> HideButton;
    /// Not read.
    engine::Ref<engine::Text> SwitchButtonsStateText;
    /// The object holding the game-loop buttons.
    engine::Ref<engine::GameObject> ButtonsParent;
    bool m_ShowButtons = false;

    void OnEnable() override;
    void OnDisable() override;
    /// Shows the control buttons while the game state is Playing or Idle and the switch is on; the row
    /// while, in addition, it is open.
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim::Debugging
