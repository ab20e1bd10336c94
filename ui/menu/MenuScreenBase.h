#pragma once
// Base of every full-screen menu: its fade in and out through the canvas group of its "Canvas Group"
// child, the buttons it disables while closing, and the timed block of its buttons while a rewarded
// video is requested.
//
// States of a screen, as the menu manager sees them:
//   closed   object inactive
//   opening  active, fading in; not yet in MenuManagerBase::OpenedScreens
//   open     in OpenedScreens (from the end of the fade-in)
//   closing  buttons reset, fading out; still in OpenedScreens until the fade ends
// A fade over 0 seconds ends at the next tween update, so even a screen opened without animation
// counts as opened only from the next frame. Opening a screen that is open or closing starts a new
// fade from 0 without stopping the earlier one: a close fade still running deactivates the screen
// when it ends. Closing a screen that is still fading in does not stop that fade either, so when it
// ends the closed screen joins OpenedScreens until its next close or the next reset. A game reset (Reset)
// returns a screen to closed at once, or to shown with opacity 1 when m_HideOnReset is cleared, without fades
// or notifications.
//
// Parts. SetRefs finds them by name among the descendants, inactive ones included: the canvas group
// on "Canvas Group", every extended button, and the remaining plain buttons with their authored
// interactable flags. The screen registry runs it for each screen when the UI comes to life, which
// is when the template is built, so the flags it copies are the authored ones.
//
// Template fields: "DefaultAnimateOnOpen", "DefaultAnimateOnClose", "m_HideOnReset".

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "core/SceneRefs.h"

#include <string>
#include <vector>

struct MenuVariablesEditor;

namespace engine
{
class Button;
class CanvasGroup;
} // namespace engine

namespace TavrinSDKSlim
{
class ExtendedButton;
}

namespace TavrinSDKSlim::MenuManagerV1
{

class MenuScreenBase : public engine::Component, public ISceneRefs
{
  public:
    /// Whether Open() fades (over ScreenFadeInDuration) or shows at the next update.
    bool DefaultAnimateOnOpen = false;
    /// Whether Close() fades (over ScreenFadeOutDuration).
    bool DefaultAnimateOnClose = false;

    /// Finds the screen's parts among its descendants (see the header). Screens that name their own
    /// parts override it and call the base first.
    void SetRefs() override;
    /// Authoring aid: checks nothing here; screens may override.
    virtual void OnValidate() {}

    /// The game reset: closed at once (inactive, opacity 0) when m_HideOnReset, otherwise shown
    /// (active, opacity 1); no notification either way.
    virtual void Reset();
    /// Open(DefaultAnimateOnOpen).
    virtual void Open();
    /// Activates the screen and fades it in; its plain buttons get their authored flags back.
    virtual void Open(bool i_Animate);
    /// Activates the object, sets the opacity to 0 and fades it to 1; the end calls OnScreenOpenEnd.
    virtual void OpenAnim();
    /// Tells the menu manager the screen is opened.
    virtual void OnScreenOpenEnd();
    /// Close(DefaultAnimateOnClose).
    virtual void Close();
    /// Resets the buttons and fades the screen out; the end calls OnScreenCloseEnd.
    virtual void Close(bool i_Animate);
    /// Fades the opacity to 0; the end calls OnScreenCloseEnd.
    virtual void CloseAnim();
    /// Tells the menu manager the screen is closed, then deactivates its object.
    virtual void OnScreenCloseEnd();
    /// Every extended button reset (the end of its set-up cycle), every plain button non-interactable.
    virtual void ResetButtonsState();
    /// Every plain button's interactable flag back to its authored value.
    virtual void ResetPlainButtonsToOriginalInteractivity();
    /// Authoring aids: Open() and Close() while the game runs.
    virtual void OpenDebug();
    virtual void CloseDebug();

    /// Notifies the menu manager, then OpenAnim.
    void OnScreenOpenStart();
    /// Notifies the menu manager, resets the buttons, then CloseAnim.
    void OnScreenCloseStart();
    /// Every extended button through its own SetInteractable, every plain button's flag.
    void SetButtonsInteractivity(bool i_Value);
    void SetButtonsInteractivityOn() { SetButtonsInteractivity(true); }
    /// Every button off; with `i_TurnOnWithTimer`, back on after RV_ButtonBlockDuration seconds of
    /// game time (so a paused game keeps them off).
    void SetButtonsInteractivityOff(bool i_TurnOnWithTimer);
    /// `GameConfig::Menus`, read at each use.
    static const MenuVariablesEditor& m_MenuVars();

    /// The object name the menu manager keeps in OpenedScreens.
    const std::string& ScreenName() const { return Name(); }
    bool HideOnReset() const { return m_HideOnReset; }
    /// The group that fades the screen, or nullptr.
    engine::CanvasGroup* ScreenCanvasGroup() const;
    const std::vector<engine::Ref<ExtendedButton>>& ExtendedButtons() const { return m_AllExtendedButtons; }
    const std::vector<engine::Ref<engine::Button>>& PlainButtons() const { return m_AllPlainButtons; }

    void Reflect(engine::Reflector& r) override;

  protected:
    /// Fades the canvas group to `i_Alpha` over `i_Seconds` (game time) and calls `i_OnEnd` after.
    void Fade(float i_Alpha, float i_Seconds, void (MenuScreenBase::*i_OnEnd)());

    bool m_AnimateOnOpen = false;
    bool m_AnimateOnClose = false;
    /// A game reset hides this screen; the welcome screen's data clears it so that it shows again.
    bool m_HideOnReset = true;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::vector<engine::Ref<engine::Button>> m_AllPlainButtons;
    std::vector<bool> m_AllPlainButtonsOriginalInteractivity;
    std::vector<engine::Ref<ExtendedButton>> m_AllExtendedButtons;
};

} // namespace TavrinSDKSlim::MenuManagerV1
