/*
 * Runs the opening and closing of a menu screen as a start step, a fade and an end step. Open and
 * Close store the animate flag, notify the menu manager and start a tween, whose completion calls
 * the matching end step. Both directions share Fade, so a change without animation takes the same
 * route with a duration of 0. SetRefs has to run first, because the fades and the button loops
 * work on the references it collects. The plain buttons and their saved flags are parallel lists:
 * flag i belongs to button i.
 */
#include "ui/menu/MenuScreenBase.h"

#include "core/ExtensionMethods.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/menu/MenuManager.h"
#include "ui/widgets/UiSettings.h"

namespace TavrinSDKSlim::MenuManagerV1
{

const MenuVariablesEditor& MenuScreenBase::m_MenuVars()
{
    return MenuSettings();
}

engine::CanvasGroup* MenuScreenBase::ScreenCanvasGroup() const
{
    return m_CanvasGroup.Get();
}

void MenuScreenBase::SetRefs()
{
    m_CanvasGroup = ExtensionMethods::FindDeepChild<engine::CanvasGroup>(GetGameObject(), "Canvas Group");
    // Clearing first lets a second call rebuild the lists instead of appending duplicates. It also
    // saves the flags again as they stand then, so a call made after a close would record false
    // for the plain buttons.
    m_AllExtendedButtons.clear();
    m_AllPlainButtons.clear();
    m_AllPlainButtonsOriginalInteractivity.clear();
    for (engine::Button* button : GetGameObject().GetComponentsInChildren<engine::Button>(true))
    {
        // One search returns both kinds of button and the cast sorts them. Only plain buttons need
        // a saved flag, since extended ones are put back through their own ResetState.
        if (auto* extended = dynamic_cast<ExtendedButton*>(button))
            m_AllExtendedButtons.emplace_back(extended);
        else
        {
            m_AllPlainButtons.emplace_back(button);
            m_AllPlainButtonsOriginalInteractivity.push_back(button->Interactable());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Fades
// ---------------------------------------------------------------------------------------------

void MenuScreenBase::Fade(float i_Alpha, float i_Seconds, void (MenuScreenBase::*i_OnEnd)())
{
    // Without a canvas group (a screen built without one) the screen still takes its time and sends
    // its notification, so the open and closed lists stay consistent.
    engine::Tween fade = m_CanvasGroup ? engine::DOFade(*m_CanvasGroup, i_Alpha, i_Seconds)
                                       : engine::Tweens().DelayedCall(
                                             i_Seconds, [] {}, false);
    // A call through a member pointer is still virtual, so a derived screen's override of the end
    // step is the one that runs.
    fade.SetTarget(engine::ObjectRef(this)).OnComplete([this, i_OnEnd] { (this->*i_OnEnd)(); });
}

void MenuScreenBase::Open()
{
    Open(DefaultAnimateOnOpen);
}

void MenuScreenBase::Open(bool i_Animate)
{
    m_AnimateOnOpen = i_Animate;
    OnScreenOpenStart();
    // Undoes the switch-off made by ResetButtonsState at the last close. It runs as the fade
    // starts, so plain buttons authored as interactable respond during the fade-in.
    ResetPlainButtonsToOriginalInteractivity();
}

void MenuScreenBase::OnScreenOpenStart()
{
    MenuManagerBase::Instance().OnMenu_ScreenOpenStart(*this);
    OpenAnim();
}

void MenuScreenBase::OpenAnim()
{
    GetGameObject().SetActive(true);
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(0.0f);
    Fade(1.0f, m_AnimateOnOpen ? m_MenuVars().ScreenFadeInDuration : 0.0f, &MenuScreenBase::OnScreenOpenEnd);
}

void MenuScreenBase::OnScreenOpenEnd()
{
    MenuManagerBase::Instance().OnMenu_ScreenOpenEnd(*this);
}

void MenuScreenBase::Close()
{
    Close(DefaultAnimateOnClose);
}

void MenuScreenBase::Close(bool i_Animate)
{
    m_AnimateOnClose = i_Animate;
    OnScreenCloseStart();
}

void MenuScreenBase::OnScreenCloseStart()
{
    MenuManagerBase::Instance().OnMenu_ScreenCloseStart(*this);
    // The buttons are reset before the fade begins, so plain ones take no press while the screen
    // is still visible.
    ResetButtonsState();
    CloseAnim();
}

void MenuScreenBase::CloseAnim()
{
    Fade(0.0f, m_AnimateOnClose ? m_MenuVars().ScreenFadeOutDuration : 0.0f,
         &MenuScreenBase::OnScreenCloseEnd);
}

void MenuScreenBase::OnScreenCloseEnd()
{
    MenuManagerBase::Instance().OnMenu_ScreenCloseEnd(*this);
    // Deactivation comes last, so whatever reacts to the notification above still finds the object
    // active.
    GetGameObject().SetActive(false);
}

void MenuScreenBase::Reset()
{
    const bool show = !m_HideOnReset;
    // Opacity has to follow the active flag: a screen that faded out earlier was left at 0 and
    // would otherwise be active but invisible.
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(show ? 1.0f : 0.0f);
    GetGameObject().SetActive(show);
}

void MenuScreenBase::OpenDebug()
{
    Open();
}
void MenuScreenBase::CloseDebug()
{
    Close();
}

// ---------------------------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------------------------

void MenuScreenBase::ResetButtonsState()
{
    for (const auto& button : m_AllExtendedButtons)
        if (button) button->ResetState();
    for (const auto& button : m_AllPlainButtons)
        if (button) button->SetInteractable(false);
}

void MenuScreenBase::ResetPlainButtonsToOriginalInteractivity()
{
    // The index is bounded by both lists, so a button added without a saved flag keeps its current
    // state.
    for (std::size_t i = 0; i < m_AllPlainButtons.size() && i < m_AllPlainButtonsOriginalInteractivity.size();
         ++i)
        if (engine::Button* button = m_AllPlainButtons[i].Get())
            button->SetInteractable(m_AllPlainButtonsOriginalInteractivity[i]);
}

// Ignores the authored flags: true also enables a plain button authored as non-interactable, until
// the next Open(bool) restores its flag.
void MenuScreenBase::SetButtonsInteractivity(bool i_Value)
{
    for (const auto& button : m_AllExtendedButtons)
        if (button) button->SetInteractable(i_Value);
    for (const auto& button : m_AllPlainButtons)
        if (button) button->SetInteractable(i_Value);
}

void MenuScreenBase::SetButtonsInteractivityOff(bool i_TurnOnWithTimer)
{
    SetButtonsInteractivity(false);
    // Without the timer nothing here turns the buttons on again. The caller has to use
    // SetButtonsInteractivityOn, because the next open restores the plain buttons only.
    if (i_TurnOnWithTimer)
        engine::Tweens()
            .DelayedCall(
                m_MenuVars().RV_ButtonBlockDuration, [this] { SetButtonsInteractivityOn(); }, false)
            .SetTarget(engine::ObjectRef(this));
}

void MenuScreenBase::Reflect(engine::Reflector& r)
{
    r.Field("DefaultAnimateOnOpen", DefaultAnimateOnOpen);
    r.Field("DefaultAnimateOnClose", DefaultAnimateOnClose);
    r.Field("m_HideOnReset", m_HideOnReset);
}

} // namespace TavrinSDKSlim::MenuManagerV1
