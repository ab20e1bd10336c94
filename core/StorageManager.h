#pragma once
// The typed front of the persistent settings store.
//
// Every stored value is a property that reads or writes its key at once, with no cache. The manager
// also keeps the per-run values that are not stored (current level, levels won and lost since start-up,
// the interstitial cool-down counter) and raises the coin and collectable change events. Booleans are
// stored as 0 and 1; any stored number other than 1 reads as false.

#include "core/CollectableType.h"
#include "core/ExecutionOrder.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace engine
{
class KeyValueStore;
}

namespace TavrinSDKSlim
{

class StorageManager;

class StorageManagerBase : public Singleton<StorageManager>
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::StorageManager)

  public:
    using eCollectableType = Collectable::eCollectableType;

    /// (type, change = new - old, new amount).
    static inline engine::Event<eCollectableType, int, int> OnCollectableAmountChanged;

    // -- per-run state ----------------------------------------------------------------------------
    int DefaultStartlevel = 1;
    /// Seconds left before an interstitial may show; counted down by one per second of game time.
    int InterstitialCoolDownCounter = 0;

    // -- stored values ----------------------------------------------------------------------------
    int GameLaunchCount() const;
    void SetGameLaunchCount(int i_Value);
    bool IsGDPRConsentGiven() const;
    void SetIsGDPRConsentGiven(bool i_Value);
    /// The rate-us popup may still ask (false after a yes or no answer).
    bool IsAllowedToShow() const;
    void SetIsAllowedToShow(bool i_Value);
    /// The levels the rate-us popup was shown at, each as "_N_", in the order shown.
    std::string RateUsLevelsBlackList() const;
    void SetRateUsLevelsBlackList(std::string_view i_Value);
    int CurrentLevelAttempts() const;
    void SetCurrentLevelAttempts(int i_Value);
    int TotalAttempts() const;
    void SetTotalAttempts(int i_Value);
    int TotalGameWins() const;
    void SetTotalGameWins(int i_Value);
    int HighScore() const;
    void SetHighScore(int i_Value);
    /// Defaults to DefaultStartlevel, which a stored value below 1 also reads as.
    int HighScoreLevel() const;
    void SetHighScoreLevel(int i_Value);
    bool IsMusicMuted() const;
    void SetIsMusicMuted(bool i_Value);
    bool IsSFXMuted() const;
    void SetIsSFXMuted(bool i_Value);
    /// Defaults to true.
    bool IsVibrationOn() const;
    void SetIsVibrationOn(bool i_Value);
    int TotalVideosWatched() const;
    void SetTotalVideosWatched(int i_Value);
    int TotalInterstitialsWatched() const;
    void SetTotalInterstitialsWatched(int i_Value);

    // -- per-run properties with side effects -------------------------------------------------------
    virtual int CurrentLevel() const { return m_CurrentLevel; }
    /// A change stores 0 attempts for the level and raises "HighScoreLevel" when exceeded.
    virtual void SetCurrentLevel(int i_Level);
    int CurrentScore() const { return m_CurrentScore; }
    void SetCurrentScore(int i_Score);
    int GameOverSessionAttempts() const { return m_GameOverSessionAttempts; }
    /// An increase counts one more lost attempt of the level and in total, and ends the first attempt.
    void SetGameOverSessionAttempts(int i_Value);
    int GameWonSessionAttempts() const { return m_GameWonSessionAttempts; }
    /// An increase ends the first attempt and counts one more win.
    void SetGameWonSessionAttempts(int i_Value);
    bool IsFirstAttempt() const { return m_IsFirstAttempt; }
    bool IsFirstLaunch() const { return GameLaunchCount() < 2; }

    // -- collectables -----------------------------------------------------------------------------
    /// The stored amount, or the type's initial value from the HUD configuration when absent.
    int GetCollectable(eCollectableType i_Type) const;
    virtual void SetCollectable(eCollectableType i_Type, int i_Amount);
    void AddCollectable(eCollectableType i_Type, int i_Amount);
    /// Amounts are not clamped and may become negative.
    void SubtractCollectable(eCollectableType i_Type, int i_Amount);
    int CoinsAmount() const { return GetCollectable(eCollectableType::Coin); }
    void SetCoinsAmount(int i_Amount) { SetCollectable(eCollectableType::Coin, i_Amount); }

    /// Deletes every key of the store (developer use).
    void ClearStoredSettings();
    /// The address of the persistent data folder ("file://" + folder), for the developer to open.
    std::string PersistentPathUrl() const;
    void OpenPersistentPath() const;
    /// The application's persistent data folder (set by the application at start-up).
    static void SetPersistentDataPath(std::string i_Path) { s_PersistentDataPath = std::move(i_Path); }
    /// The application's persistent data folder; empty until set.
    static const std::string& PersistentDataPath() { return s_PersistentDataPath; }

    void OnAwakeEvent() override;
    void Update() override;

  protected:
    engine::KeyValueStore& Store() const;
    int GetInt(std::string_view i_Key, int i_Default) const;
    void SetInt(std::string_view i_Key, int i_Value);
    bool GetBool(std::string_view i_Key, bool i_Default) const;
    void SetBool(std::string_view i_Key, bool i_Value);

  private:
    int m_CurrentLevel = 0;
    int m_CurrentScore = 0;
    int m_GameOverSessionAttempts = 0;
    int m_GameWonSessionAttempts = 0;
    bool m_IsFirstAttempt = true;
    float m_CoolDownTimer = 0.0f;
    static inline std::string s_PersistentDataPath;
};

class StorageManager : public StorageManagerBase
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::StorageManager)

  public:
    /// The new coin amount.
    static inline engine::Event<int> OnCoinsAmountChanged;

    int ExtendedVariablePersistent() const;
    void SetExtendedVariablePersistent(int i_Value);

    void SetCollectable(eCollectableType i_Type, int i_Amount) override;
};

/// The initial amount of a collectable type from the HUD configuration.
int InitialCollectableValue(Collectable::eCollectableType i_Type);

} // namespace TavrinSDKSlim
