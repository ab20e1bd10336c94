/*
 * Gives one reward amount to two ways of taking it, the video claim and the decline button, and
 * lets both end in OnClaimFinished, which closes the screen after a short wait. SetRefs has to
 * find the widgets before OnEnable wires them; a widget that was not found is skipped. The game
 * reset hangs on the end of the closing, not on the click.
 */
#include "ui/screens/Screen_LevelCompleted.h"

#include "ads/Button_ClaimMoney_RV_1.h"
#include "collectables/CollectableSender.h"
#include "core/ExtensionMethods.h"
#include "flow/GameManager.h"
#include "engine/assets/Reflector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "ui/widgets/ExtendedButton_FadeAnim.h"
#include "ui/screens/ScreenLevelText.h"
#include "ui/widgets/UiSettings.h"

using TavrinSDKSlim::eRewardVideoCallResult;
using TavrinSDKSlim::ExtensionMethods;

void Screen_LevelCompleted::SetRefs()
{
    MenuScreenBase::SetRefs();
    engine::GameObject& self = GetGameObject();
    m_LevelNumber = ExtensionMethods::FindDeepChild<engine::TextBase>(self, "Level ID");
    m_ClaimRV =
        ExtensionMethods::FindDeepChild<TavrinSDKSlim::Button_ClaimMoney_RV_1>(self, "Claim RV Button");
    m_NoThanks =
        ExtensionMethods::FindDeepChild<TavrinSDKSlim::ExtendedButton_FadeAnim>(self, "No Thanks Button");
    // The sender sits on the decline button itself, so a screen without that button has no sender
    // either.
    m_CoinSender =
        m_NoThanks ? m_NoThanks->GetComponent<TavrinSDKSlim::Collectable::CollectableSender>() : nullptr;
}

void Screen_LevelCompleted::OnEnable()
{
    const MenuVariablesEditor& menus = m_MenuVars();
    if (TavrinSDKSlim::ExtendedButton_FadeAnim* decline = m_NoThanks.Get())
        decline->Setup({menus.TimeToShowNoThanks, menus.ShowNoThanksDuration, menus.ShowNoThanksEase, 0},
                       [this] { OnNoThanks(); });
    // Restored before the sender and the claim button are given it, so both start from the same
    // amount at each enable.
    m_MoneyToReceive = k_MoneyToReceive;
    if (TavrinSDKSlim::Collectable::CollectableSender* sender = m_CoinSender.Get())
        sender->Set(m_MoneyToReceive);
    if (TavrinSDKSlim::Button_ClaimMoney_RV_1* claim = m_ClaimRV.Get())
        claim->Set(
            m_MoneyToReceive, [this](eRewardVideoCallResult r) { OnRewardVideoCallResult(r); },
            [this] { OnClaimSuccess(); }, [this] { OnClaimFailed(); }, [this] { OnClaimFinished(); });
    TavrinSDKSlim::ShowLevelLabel(m_LevelNumber.Get());
    PlayConfetti();
}

void Screen_LevelCompleted::PlayConfetti()
{
    for (const auto& confetti : m_Confetti)
        if (confetti) confetti->Play();
}

void Screen_LevelCompleted::OnRewardVideoCallResult(eRewardVideoCallResult i_Result)
{
    // Any other answer leaves the buttons as they are, so the player can still choose.
    if (i_Result == eRewardVideoCallResult::Success) SetButtonsInteractivityOff(true);
}

void Screen_LevelCompleted::OnClaimSuccess()
{
    ResetButtonsState();
    PlayConfetti();
}

void Screen_LevelCompleted::OnClaimFailed()
{
    SetButtonsInteractivityOn();
}

void Screen_LevelCompleted::OnNoThanks()
{
    ResetButtonsState();
    // Without a sender no coins fly, but the screen must still close, so the finish is called
    // directly.
    if (TavrinSDKSlim::Collectable::CollectableSender* sender = m_CoinSender.Get())
        sender->Send([this] { OnClaimFinished(); });
    else
        OnClaimFinished();
}

void Screen_LevelCompleted::OnClaimFinished()
{
    // The true argument counts the delay in real time, so a slowed game clock does not hold the
    // screen open. The target ties the pending call to this screen.
    engine::Tweens()
        .DelayedCall(
            k_CloseDelayAfterClaim, [this] { Close(); }, true)
        .SetTarget(engine::ObjectRef(this));
}

void Screen_LevelCompleted::OnScreenCloseEnd()
{
    MenuScreenBase::OnScreenCloseEnd();
    GameManager::Instance().ResetGame();
}

void Screen_LevelCompleted::Reflect(engine::Reflector& r)
{
    MenuScreenBase::Reflect(r);
    r.Field("m_Confetti", m_Confetti);
}
