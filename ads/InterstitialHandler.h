#pragma once
// Interstitial pacing: after each level the ads manager offers a slot, and the handler decides whether
// an interstitial shows now, later (pending) or not at all. Three remote rules combine: a minimum level,
// a count of level outcomes between interstitials (one count for completed levels, one for failed
// levels), and a cool-down in seconds since the last interstitial or successful rewarded video (the
// storage manager's InterstitialCoolDownCounter, counted down in game time). When interstitials are
// time-based the counts are skipped and only the cool-down applies.
//
// Counted slot of type T (remote count N > 0): the field of T (-1 = reload N on next read) is lowered
// by one; at 0 the slot is due: shown when the cool-down has run out and an ad is loaded (field back
// to -1); with the cool-down running the field goes back to -1 and the slot becomes pending; with no ad
// loaded the slot becomes pending and the field stays 0. While a slot is pending, counted slots of
// either type only try to serve it. Remote values are read live; counters live in memory only.

namespace TavrinSDKSlim
{

class InterstitialHandler
{
  public:
    enum class InterstitialType : int
    {
        LevelFailed = 0,
        LevelCompleted = 1,
        TimeBased = 2,
    };


    /// The level pacing counts: the analytics manager's CurrentLevel.
    int CurrentLevel() const;
    int InterstitialLevelFailedCounter();
    void SetInterstitialLevelFailedCounter(int i_Value) { m_InterstitialLevelFailedCounter = i_Value; }
    int InterstitialLevelCompleteCounter();
    void SetInterstitialLevelCompleteCounter(int i_Value) { m_InterstitialLevelCompleteCounter = i_Value; }
    bool IsInterstitialRemotelyEnabled() const;
    bool IsInterstitialRemoteLevelFailedCounterPositive() const;
    bool IsInterstitialRemoteLevelCompletedCounterPositive() const;
    int InterstitialCoolDownCounter() const;
    bool IsInterstitialCoolDownSatisfied() const { return InterstitialCoolDownCounter() <= 0; }
    int InterstitialCoolDown() const;
    int InterstitialMinLevel() const;
    bool IsInterstitialPendingToShow() const { return m_IsInterstitialPendingToShow; }

    bool IsInterstitialRemoteCounterPositive(InterstitialType i_InterstitialType) const;
    int GetInterstitialCounter(InterstitialType i_InterstitialType);
    void DecreaseInterstitialCounter(InterstitialType i_InterstitialType);
    void SetInterstitialCounter(InterstitialType i_InterstitialType, int i_Counter);

    /// The entry point: offers a slot of `i_InterstitialType`.
    void TryShowInterstitial(InterstitialType i_InterstitialType);

  private:
    void tryShowInterstitialTimedBased();
    void tryShowInterstitial(InterstitialType i_InterstitialType);
    void showPendingInterstitial();

    int m_InterstitialLevelFailedCounter = -1;
    int m_InterstitialLevelCompleteCounter = -1;
    bool m_IsInterstitialPendingToShow = false;
};

} // namespace TavrinSDKSlim
