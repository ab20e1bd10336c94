/*
 * Turns a rewarded video's outcome into a coin payout and passes each stage on to handlers the
 * owner has registered. Enabling resets the multiplier and gives the claim button three private
 * handlers, which fan out to the owner's lists. The amount is computed from base and multiplier
 * whenever it is shown or sent, so a change to either needs a refresh to become visible.
 * References must be found before enabling, or the button set-up is skipped.
 */
#include "ads/Button_ClaimMoney_RV_1.h"

#include "collectables/CollectableSender.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"

namespace TavrinSDKSlim
{

namespace
{
/// Calls every handler of a list; the list is copied first, since a handler may reset it.
template <class... A> void CallAll(std::vector<std::function<void(A...)>> i_List, A... i_Args)
{
    // Handlers added during this loop wait for the next call, and those removed during it still
    // run.
    for (const auto& handler : i_List)
        if (handler) handler(i_Args...);
}
} // namespace

void Button_ClaimMoney_RV_1::SetRefs()
{
    m_ClaimRV = GetGameObject().GetComponentInChildren<ExtendedButton_RV>(true);
    // Without a claim button the sender is null too, and later uses skip it.
    m_MultipliedCoinSender = m_ClaimRV ? m_ClaimRV->GetComponent<Collectable::CollectableSender>() : nullptr;
}

void Button_ClaimMoney_RV_1::Set(int i_CoinAmount, RewardVideoCallResultCallback i_RewardVideoCallResult,
                                 std::function<void()> i_OnClaimSuccess,
                                 std::function<void()> i_OnClaimFailed,
                                 std::function<void()> i_OnClaimCompleted)
{
    SetCoins(i_CoinAmount);
    SetEvents(std::move(i_RewardVideoCallResult), std::move(i_OnClaimSuccess), std::move(i_OnClaimFailed),
              std::move(i_OnClaimCompleted));
}

void Button_ClaimMoney_RV_1::SetEvents(RewardVideoCallResultCallback i_RewardVideoCallResult,
                                       std::function<void()> i_OnClaimSuccess,
                                       std::function<void()> i_OnClaimFailed,
                                       std::function<void()> i_OnClaimCompleted)
{
    // Empty callbacks are dropped here, and a handler registered twice runs twice.
    if (i_RewardVideoCallResult) m_OnRewardVideoCallback.push_back(std::move(i_RewardVideoCallResult));
    if (i_OnClaimSuccess) m_OnClaimSuccess.push_back(std::move(i_OnClaimSuccess));
    if (i_OnClaimFailed) m_OnClaimFailed.push_back(std::move(i_OnClaimFailed));
    if (i_OnClaimCompleted) m_OnClaimCompleted.push_back(std::move(i_OnClaimCompleted));
}

void Button_ClaimMoney_RV_1::SetCoins(int i_Value)
{
    m_MoneyToReceive = i_Value;
    RefreshShownAmount();
}

void Button_ClaimMoney_RV_1::ResetEvents()
{
    m_OnRewardVideoCallback.clear();
    m_OnClaimSuccess.clear();
    m_OnClaimFailed.clear();
    m_OnClaimCompleted.clear();
}

void Button_ClaimMoney_RV_1::RefreshShownAmount()
{
    if (Collectable::CollectableSender* sender = m_MultipliedCoinSender.Get())
        sender->Set(m_MoneyToReceivedRV());
}

void Button_ClaimMoney_RV_1::OnEnable()
{
    // Reset before the refresh below, so a base of 90 shows as 90 x 2 = 180.
    m_LastMultiplierPick = 0;
    m_MoneyMultiplier = 2;
    if (ExtendedButton_RV* claim = m_ClaimRV.Get())
        claim->Setup([this](eRewardVideoCallResult r) { RewardVideoButtonCallback(r); },
                     [this] { ClaimRewardSuccess(); }, [this] { ClaimRewardFailed(); },
                     "LevelCompleted_ClaimRV");
    RefreshShownAmount();
}

void Button_ClaimMoney_RV_1::OnDisable()
{
    // After this the owner must register again, and a send still under way finds no completion
    // handlers to call.
    if (m_ResetEventsOnDisable) ResetEvents();
}

void Button_ClaimMoney_RV_1::RewardVideoButtonCallback(eRewardVideoCallResult i_Result)
{
    CallAll(m_OnRewardVideoCallback, i_Result);
}

void Button_ClaimMoney_RV_1::ClaimRewardSuccess()
{
    if (Collectable::CollectableSender* sender = m_MultipliedCoinSender.Get())
    {
        // Set again so that the amount sent matches the current base and multiplier, whatever was
        // last shown.
        sender->Set(m_MoneyToReceivedRV());
        sender->Send([this] { CallAll(m_OnClaimCompleted); });
    }
    // Runs without waiting for the send's completion callback, and also when there is no sender.
    CallAll(m_OnClaimSuccess);
}

void Button_ClaimMoney_RV_1::ClaimRewardFailed()
{
    // The multiplier falls back before the failure handlers run, so they see the reset amount.
    m_LastMultiplierPick = 0;
    m_MoneyMultiplier = 2;
    RefreshShownAmount();
    CallAll(m_OnClaimFailed);
}

void Button_ClaimMoney_RV_1::Reflect(engine::Reflector& r)
{
    r.Field("m_MoneyToReceive", m_MoneyToReceive);
    r.Field("m_ResetEventsOnDisable", m_ResetEventsOnDisable);
}

} // namespace TavrinSDKSlim
