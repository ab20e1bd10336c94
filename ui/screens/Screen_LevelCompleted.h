#pragma once
// The screen after a win: the reward of 90 coins, claimed by watching a rewarded video (the claim
// button, "Claim RV Button") or taken as it is with the decline button ("No Thanks Button"), which
// appears after Menus.TimeToShowNoThanks seconds.
//
// When the screen is enabled: the decline button is set up to appear (delay TimeToShowNoThanks,
// fade ShowNoThanksDuration with ShowNoThanksEase) and to decline when clicked; the coin sender on it
// is given the 90 coins; the claim button gets the amount and the four callbacks below; the label
// shows the level just won (the stored level is raised only after this screen opens); the confetti
// plays.
//
// Callbacks:
//   video request answered  Success: every button off, back on after RV_ButtonBlockDuration
//   claim success           buttons reset, confetti again
//   claim failure           every button on again
//   decline                 buttons reset; the coin sender pays the 90 coins, then claim finished
//   claim finished          0.5 s of real time later, Close()
// When the screen has finished closing the game resets, which loads the next level.

#include "ads/RewardVideoCallResult.h"
#include "ui/menu/MenuScreenBase.h"

#include <vector>

namespace engine
{
class ParticleSystem;
class TextBase;
} // namespace engine

namespace TavrinSDKSlim
{
class Button_ClaimMoney_RV_1;
class ExtendedButton_FadeAnim;
namespace Collectable
{
class CollectableSender;
}
} // namespace TavrinSDKSlim

class Screen_LevelCompleted : public TavrinSDKSlim::MenuManagerV1::MenuScreenBase
{
  public:
    static constexpr int k_MoneyToReceive = 90;
    /// Real seconds between the coins' arrival and the close.
    static constexpr float k_CloseDelayAfterClaim = 0.5f;

    int m_MoneyToReceive = k_MoneyToReceive;
    engine::Ref<engine::TextBase> m_LevelNumber;
    /// Set in the scene ("m_Confetti": paths).
    std::vector<engine::Ref<engine::ParticleSystem>> m_Confetti;
    engine::Ref<TavrinSDKSlim::Button_ClaimMoney_RV_1> m_ClaimRV;
    engine::Ref<TavrinSDKSlim::ExtendedButton_FadeAnim> m_NoThanks;
    engine::Ref<TavrinSDKSlim::Collectable::CollectableSender> m_CoinSender;

    /// The base parts, then "Level ID", "Claim RV Button", "No Thanks Button" and its coin sender.
    void SetRefs() override;
    void OnEnable() override;
    /// The base step, then GameManager::ResetGame().
    void OnScreenCloseEnd() override;

    // The callbacks, in the order the header lists them.
    void OnRewardVideoCallResult(TavrinSDKSlim::eRewardVideoCallResult i_Result);
    void OnClaimSuccess();
    void OnClaimFailed();
    void OnNoThanks();
    void OnClaimFinished();

    /// The base fields, then "m_Confetti".
    void Reflect(engine::Reflector& r) override;

  private:
    void PlayConfetti();
};
