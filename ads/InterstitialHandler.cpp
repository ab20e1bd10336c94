/*
 * Each offered slot passes the remote switch and the minimum level, then takes either the
 * time-based or the counted path. The counted path uses one counter per level outcome and a single
 * pending flag that both outcomes share. The counter getters load the remote count when their
 * field is negative, so writing -1 starts a new cycle and merely reading a counter can change it.
 */
#include "ads/InterstitialHandler.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "core/StorageManager.h"

namespace TavrinSDKSlim
{

namespace
{
const FirebaseRemoteConfig& Remote() { return RemoteSettingsManager::Instance().FirebaseRemoteConfig; }

void ShowNow() { AdsManager::Instance().ShowInterstitial({}, k_NoPlacement, {}, {}, {}); }
} // namespace

int InterstitialHandler::CurrentLevel() const { return AnalyticsManager::Instance().CurrentLevel(); }

int InterstitialHandler::InterstitialLevelFailedCounter()
{
    // With a remote count of 3, -1 becomes 3 here. A remote change during a cycle has no effect on
    // the field until it is negative again.
    if (m_InterstitialLevelFailedCounter < 0)
        m_InterstitialLevelFailedCounter = Remote().InterstitialLevelFailedCounter.Value();
    return m_InterstitialLevelFailedCounter;
}

int InterstitialHandler::InterstitialLevelCompleteCounter()
{
    if (m_InterstitialLevelCompleteCounter < 0)
        m_InterstitialLevelCompleteCounter = Remote().InterstitialLevelCompleteCounter.Value();
    return m_InterstitialLevelCompleteCounter;
}

bool InterstitialHandler::IsInterstitialRemotelyEnabled() const { return Remote().IsInterstitialEnabled.Value(); }
bool InterstitialHandler::IsInterstitialRemoteLevelFailedCounterPositive() const
{
    return Remote().InterstitialLevelFailedCounter.Value() > 0;
}
bool InterstitialHandler::IsInterstitialRemoteLevelCompletedCounterPositive() const
{
    return Remote().InterstitialLevelCompleteCounter.Value() > 0;
}
int InterstitialHandler::InterstitialCoolDownCounter() const { return StorageManager::Instance().InterstitialCoolDownCounter; }
// This is the configured length; IsInterstitialCoolDownSatisfied looks at the remaining count held
// by StorageManager instead.
int InterstitialHandler::InterstitialCoolDown() const { return Remote().InterstitialCoolDown.Value(); }
int InterstitialHandler::InterstitialMinLevel() const { return Remote().InterstitialMinLevel.Value(); }

bool InterstitialHandler::IsInterstitialRemoteCounterPositive(InterstitialType i_InterstitialType) const
{
    switch (i_InterstitialType)
    {
    case InterstitialType::LevelFailed: return IsInterstitialRemoteLevelFailedCounterPositive();
    case InterstitialType::LevelCompleted: return IsInterstitialRemoteLevelCompletedCounterPositive();
    default: return false;
    }
}

int InterstitialHandler::GetInterstitialCounter(InterstitialType i_InterstitialType)
{
    switch (i_InterstitialType)
    {
    case InterstitialType::LevelFailed: return InterstitialLevelFailedCounter();
    case InterstitialType::LevelCompleted: return InterstitialLevelCompleteCounter();
    default: return 0;
    }
}

void InterstitialHandler::DecreaseInterstitialCounter(InterstitialType i_InterstitialType)
{
    switch (i_InterstitialType)
    {
    // Going through the getter turns -1 into the remote count before the subtraction: with 3 the
    // result is 2, not -2.
    case InterstitialType::LevelFailed: m_InterstitialLevelFailedCounter = InterstitialLevelFailedCounter() - 1; break;
    case InterstitialType::LevelCompleted:
        m_InterstitialLevelCompleteCounter = InterstitialLevelCompleteCounter() - 1;
        break;
    default: break;
    }
}

void InterstitialHandler::SetInterstitialCounter(InterstitialType i_InterstitialType, int i_Counter)
{
    switch (i_InterstitialType)
    {
    case InterstitialType::LevelFailed: m_InterstitialLevelFailedCounter = i_Counter; break;
    case InterstitialType::LevelCompleted: m_InterstitialLevelCompleteCounter = i_Counter; break;
    default: break;
    }
}

void InterstitialHandler::TryShowInterstitial(InterstitialType i_InterstitialType)
{
    if (!IsInterstitialRemotelyEnabled()) return;
    // The minimum is inclusive: with 5, level 4 is refused and level 5 passes. Time-based and
    // pending slots are held to it too.
    if (CurrentLevel() < InterstitialMinLevel()) return;
    switch (i_InterstitialType)
    {
    case InterstitialType::TimeBased: tryShowInterstitialTimedBased(); break;
    case InterstitialType::LevelCompleted:
    case InterstitialType::LevelFailed: tryShowInterstitial(i_InterstitialType); break;
    default: break;
    }
}

void InterstitialHandler::tryShowInterstitialTimedBased()
{
    // A slot refused here is dropped, because only the counted path sets the pending flag.
    if (IsInterstitialCoolDownSatisfied()) ShowNow();
}

void InterstitialHandler::tryShowInterstitial(InterstitialType i_InterstitialType)
{
    // Returning even when nothing could be shown freezes both counters until the pending slot is
    // served.
    if (m_IsInterstitialPendingToShow)
    {
        showPendingInterstitial();
        return;
    }
    if (!IsInterstitialRemoteCounterPositive(i_InterstitialType)) return;
    DecreaseInterstitialCounter(i_InterstitialType);
    // With a remote count of 3, slots give 2, 1 and 0, and the third is due. A slot left pending
    // for lack of an ad keeps its counter at 0; once served, the next slot lowers it to -1, the
    // getter reloads 3, and the fourth slot is due.
    if (GetInterstitialCounter(i_InterstitialType) != 0) return;
    if (!IsInterstitialCoolDownSatisfied())
    {
        // The next cycle is prepared now, but its counting starts only after the pending slot is
        // served.
        SetInterstitialCounter(i_InterstitialType, -1);
        m_IsInterstitialPendingToShow = true;
    }
    else if (AdsManager::Instance().IsInterstitialLoaded())
    {
        ShowNow();
        SetInterstitialCounter(i_InterstitialType, -1);
    }
    else
        m_IsInterstitialPendingToShow = true;
}

void InterstitialHandler::showPendingInterstitial()
{
    // Cool-down and loading can both have changed since the slot fell due, so both are checked
    // again. If either fails, the flag stays set for the next counted slot.
    if (m_IsInterstitialPendingToShow && IsInterstitialCoolDownSatisfied() && AdsManager::Instance().IsInterstitialLoaded())
    {
        ShowNow();
        m_IsInterstitialPendingToShow = false;
    }
}

} // namespace TavrinSDKSlim
