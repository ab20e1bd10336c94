/*
 * Runs a countdown during which the player may watch a video to continue the level. One tween
 * drives m_CurrReviveDuration from the full time to zero, and the circle and the seconds text are
 * both drawn from that field. Accepting the video pauses the tween, a failed one resumes it, and a
 * success kills it before the level continues. Running out and declining share OnGameOver.
 */
#include "ui/screens/Screen_LevelFailedwithRevive.h"

#include "ads/ExtendedButton_RV.h"
#include "core/ExtensionMethods.h"
#include "flow/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "ui/widgets/ExtendedButton_FadeAnim.h"
#include "ui/animators/Scaler.h"
#include "ui/screens/ScreenLevelText.h"
#include "ui/widgets/UiSettings.h"

#include <cmath>
#include <string>

using TavrinSDKSlim::eRewardVideoCallResult;
using TavrinSDKSlim::ExtensionMethods;

void Screen_LevelFailedwithRevive::SetRefs()
{
    MenuScreenBase::SetRefs();
    engine::GameObject& self = GetGameObject();
    m_LevelNumber = ExtensionMethods::FindDeepChild<engine::TextBase>(self, "Level ID");
    m_RVCircle = ExtensionMethods::FindDeepChild<engine::Image>(self, "RV Circle");
    m_ReviveTime = ExtensionMethods::FindDeepChild<engine::TextBase>(self, "Revive Time");
    // The same name is looked up twice because the text and its Scaler are two components of one
    // object.
    m_ReviveTimeScaler = ExtensionMethods::FindDeepChild<TavrinSDKSlim::Scaler>(self, "Revive Time");
    m_ReviveButton = ExtensionMethods::FindDeepChild<TavrinSDKSlim::ExtendedButton_RV>(self, "Revive Button");
    m_NoThanks =
        ExtensionMethods::FindDeepChild<TavrinSDKSlim::ExtendedButton_FadeAnim>(self, "No Thanks Button");
}

void Screen_LevelFailedwithRevive::OnEnable()
{
    const MenuVariablesEditor& menus = m_MenuVars();
    if (TavrinSDKSlim::ExtendedButton_RV* revive = m_ReviveButton.Get())
        revive->Setup([this](eRewardVideoCallResult r) { OnReviveCallResult(r); },
                      [this] { OnReviveSuccess(); }, [this] { OnReviveFailed(); },
                      "LevelFailedRevive_ReviveRV");
    if (TavrinSDKSlim::ExtendedButton_FadeAnim* decline = m_NoThanks.Get())
        decline->Setup({menus.TimeToShowNoThanks, menus.ShowNoThanksDuration, menus.ShowNoThanksEase, 0},
                       [this] { OnGameOver(); });

    // Kept in a local that the update callback copies, so the fraction is always taken from the
    // time this countdown began with.
    const float total = menus.TimeToAllowRevive;
    m_CurrReviveDuration = total;
    if (engine::Image* circle = m_RVCircle.Get()) circle->SetFillAmount(1.0f);
    // No real count is negative, so -1 forces the first text to be written and marks it as the one
    // that does not pop.
    m_ShownSeconds = -1;
    ShowSecondsLeft();

    // A tween left from an earlier enable would go on writing the same field and could end the
    // game early.
    m_CircleTween.Kill();
    m_CircleTween = engine::Tweens()
                        .To([this] { return m_CurrReviveDuration; },
                            [this](float v) { m_CurrReviveDuration = v; }, 0.0f, total)
                        .SetEase(engine::Ease::Linear)
                        .SetTarget(engine::ObjectRef(this))
                        .OnUpdate(
                            [this, total]
                            {
                                // With a total of 10 and 2.5 left the fill is 0.25. A total of
                                // zero gives an empty circle instead of a division by zero.
                                if (engine::Image* circle = m_RVCircle.Get())
                                    circle->SetFillAmount(total > 0.0f ? m_CurrReviveDuration / total : 0.0f);
                                ShowSecondsLeft();
                            })
                        .OnComplete([this] { OnGameOver(); });
    TavrinSDKSlim::ShowLevelLabel(m_LevelNumber.Get());
}

void Screen_LevelFailedwithRevive::ShowSecondsLeft()
{
    // Rounded up: 9.2 shows 10, 9.0 shows 9, and 0 appears only when the time is used up.
    const int seconds = static_cast<int>(std::ceil(m_CurrReviveDuration));
    // This runs at each tween update, but the text changes only when the whole second does.
    if (seconds == m_ShownSeconds) return;
    const bool first = m_ShownSeconds < 0;
    m_ShownSeconds = seconds;
    if (engine::TextBase* text = m_ReviveTime.Get()) text->SetText(std::to_string(seconds));
    if (!first)
        if (TavrinSDKSlim::Scaler* pop = m_ReviveTimeScaler.Get()) pop->RestartAnimation();
}

void Screen_LevelFailedwithRevive::OnReviveCallResult(eRewardVideoCallResult i_Result)
{
    if (i_Result != eRewardVideoCallResult::Success) return;
    SetButtonsInteractivityOff(true);
    // Paused rather than killed, so that OnReviveFailed can go on from the same value.
    m_CircleTween.Pause();
}

void Screen_LevelFailedwithRevive::OnReviveSuccess()
{
    // Stopped first, so the countdown cannot complete and call OnGameOver on a level that
    // continues.
    m_CircleTween.Kill();
    GameManager::Instance().LevelContinue();
    Close();
}

void Screen_LevelFailedwithRevive::OnReviveFailed()
{
    m_CircleTween.Play();
    SetButtonsInteractivityOn();
}

void Screen_LevelFailedwithRevive::OnGameOver()
{
    ResetButtonsState();
    GameManager::Instance().GameOver(true);
    // This matters for a decline: the tween is still running then and would call OnGameOver a
    // second time at its end.
    m_CircleTween.Kill();
    Close();
}
