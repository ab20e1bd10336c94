#pragma once
// The screen that offers a revive after a loss: a rewarded video ("Revive Button") continues the
// level, the decline button ("No Thanks Button", shown after Menus.TimeToShowNoThanks) or the end of
// the countdown loses it for good.
//
// The countdown runs Menus.TimeToAllowRevive seconds of game time (default 10), linearly: the radial
// image "RV Circle" is filled with the fraction left, and "Revive Time" shows the seconds left rounded
// up (10 at once, 10 until 9 are left, then 9, ...), popping its Scaler each time the text changes.
//
// Callbacks:
//   video request answered  Success: every button off with the timed re-enable; countdown paused
//   revive success          countdown stopped; GameManager::LevelContinue(); Close()
//   revive failure          countdown resumed where it stopped; every button on again
//   game over (countdown end or decline)
//                           buttons reset; GameManager::GameOver(true) while this screen still counts
//                           as open (so the game manager opens the level-failed screen or resets at
//                           once); countdown stopped; Close()
// In normal play this screen never opens: the player's death forces the final loss.

#include "ads/RewardVideoCallResult.h"
#include "engine/tween/Tween.h"
#include "ui/menu/MenuScreenBase.h"

namespace engine
{
class Image;
class TextBase;
} // namespace engine

namespace TavrinSDKSlim
{
class ExtendedButton_FadeAnim;
class ExtendedButton_RV;
class Scaler;
} // namespace TavrinSDKSlim

class Screen_LevelFailedwithRevive : public TavrinSDKSlim::MenuManagerV1::MenuScreenBase
{
  public:
    engine::Ref<engine::TextBase> m_LevelNumber;
    engine::Ref<engine::Image> m_RVCircle;
    /// The countdown.
    engine::Tween m_CircleTween;
    engine::Ref<engine::TextBase> m_ReviveTime;
    /// The pop of the seconds text (on the "Revive Time" object).
    engine::Ref<TavrinSDKSlim::Scaler> m_ReviveTimeScaler;
    engine::Ref<TavrinSDKSlim::ExtendedButton_RV> m_ReviveButton;
    engine::Ref<TavrinSDKSlim::ExtendedButton_FadeAnim> m_NoThanks;
    /// Seconds left.
    float m_CurrReviveDuration = 0.0f;

    /// The base parts, then "Level ID", "RV Circle", "Revive Time" and its Scaler, "Revive Button",
    /// "No Thanks Button".
    void SetRefs() override;
    /// Sets the buttons up and starts the countdown (see the header).
    void OnEnable() override;

    // The callbacks, in the order the header lists them.
    void OnReviveCallResult(TavrinSDKSlim::eRewardVideoCallResult i_Result);
    void OnReviveSuccess();
    void OnReviveFailed();
    void OnGameOver();

  private:
    void ShowSecondsLeft();
    int m_ShownSeconds = -1;
};
