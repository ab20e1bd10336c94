#pragma once
// The level-completed screen's claim button: watch a rewarded video to receive a multiple of the
// level's coins, the multiplier picked by a needle swinging over a dial.
//
// What exists so far is the owner's side: the amount (m_MoneyToReceive x m_MoneyMultiplier, shown by
// the collectable sender on the claim button), the four callback lists the owner fills with Set, and
// the claim button's set-up with its handlers each time the component is enabled. The needle and its
// dial arrive with the rewarded videos; until then the multiplier stays at 2 and, with no video ever
// available, the claim button stays blocked (ExtendedButton_RV.h).

#include "ads/ExtendedButton_RV.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "core/SceneRefs.h"

#include <functional>
#include <vector>

namespace TavrinSDKSlim
{

namespace Collectable
{
class CollectableSender;
}

class Button_ClaimMoney_RV_1 : public engine::Component, public ISceneRefs
{
  public:
    /// Base coin amount.
    int m_MoneyToReceive = 90;
    /// Current multiplier (2 up).
    int m_MoneyMultiplier = 2;
    int m_LastMultiplierPick = 0;
    /// The claim button, found among the children when the component is created.
    engine::Ref<ExtendedButton_RV> m_ClaimRV;
    /// Shows and sends the multiplied amount; on the claim button's object.
    engine::Ref<Collectable::CollectableSender> m_MultipliedCoinSender;
    /// Drop the owner's callbacks when disabled.
    bool m_ResetEventsOnDisable = true;

    /// The amount shown and paid.
    int m_MoneyToReceivedRV() const { return m_MoneyToReceive * m_MoneyMultiplier; }

    /// Sets the base amount, refreshes the shown amount, then SetEvents.
    void Set(int i_CoinAmount, RewardVideoCallResultCallback i_RewardVideoCallResult,
             std::function<void()> i_OnClaimSuccess, std::function<void()> i_OnClaimFailed,
             std::function<void()> i_OnClaimCompleted);
    /// Appends each given callback to its list (the lists grow until ResetEvents).
    void SetEvents(RewardVideoCallResultCallback i_RewardVideoCallResult,
                   std::function<void()> i_OnClaimSuccess, std::function<void()> i_OnClaimFailed,
                   std::function<void()> i_OnClaimCompleted);
    /// Sets the base amount and refreshes the shown amount.
    void SetCoins(int i_Value);
    /// Empties the four lists.
    void ResetEvents();

    void SetRefs() override;
    void Awake() override { SetRefs(); }
    /// Multiplier back to 2, the claim button set up with the handlers below ("LevelCompleted_ClaimRV").
    void OnEnable() override;
    void OnDisable() override;

    /// Fields: "m_MoneyToReceive", "m_ResetEventsOnDisable".
    void Reflect(engine::Reflector& r) override;

  private:
    void RefreshShownAmount();
    void RewardVideoButtonCallback(eRewardVideoCallResult i_Result);
    void ClaimRewardSuccess();
    void ClaimRewardFailed();

    std::vector<RewardVideoCallResultCallback> m_OnRewardVideoCallback;
    std::vector<std::function<void()>> m_OnClaimSuccess;
    std::vector<std::function<void()>> m_OnClaimFailed;
    std::vector<std::function<void()>> m_OnClaimCompleted;
};

} // namespace TavrinSDKSlim
