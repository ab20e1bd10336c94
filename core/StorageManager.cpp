/*
 * Keeps the player's progress, switches and collectables in the engine's key-value store, with
 * typed accessors over GetInt, SetInt and their bool forms. Stored values are read afresh on each
 * access, while the current level, score and session attempts live in members and are gone with
 * the manager. Setting those members also updates the stored records and totals derived from them.
 * Collectable changes pass through SetCollectable, which writes first and then raises the change
 * event.
 */
#include "core/StorageManager.h"

#include "core/ExtensionMethods.h"

#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"

#include <filesystem>

namespace TavrinSDKSlim
{
namespace
{
// Stored keys. Rate-us and remote-settings keys live with their owners.
constexpr std::string_view k_GameLaunchCount = "GameLaunchCount";
constexpr std::string_view k_IsGDPRConsentGiven = "IsGDPRConsentGiven";
constexpr std::string_view k_IsAllowedToShow = "IsAllowedToShow";
constexpr std::string_view k_RateUsLevelsBlackList = "RateUsLevelsBlackList";
// Counts game overs on the current level: SetGameOverSessionAttempts raises it together with the
// total below, and SetCurrentLevel zeroes it when the level changes.
constexpr std::string_view k_CurrentLevelAttempts = "CurrentLevelAttempts";
constexpr std::string_view k_TotalAttempts = "TotalAttempts";
constexpr std::string_view k_TotalGameWins = "TotalGameWins";
constexpr std::string_view k_HighScore = "HighScore";
constexpr std::string_view k_HighScoreLevel = "HighScoreLevel";
constexpr std::string_view k_IsMusicMuted = "IsMusicMuted";
constexpr std::string_view k_IsSFXMuted = "IsSFXMuted";
constexpr std::string_view k_IsVibrationOn = "IsVibrationOn";
constexpr std::string_view k_TotalVideosWatched = "TotalVideosWatched";
constexpr std::string_view k_TotalInterstitialsWatched = "TotalInterstitialsWatched";
constexpr std::string_view k_ExtendedVariablePersistent = "ExtendedVariablePersistent";
} // namespace

engine::KeyValueStore& StorageManagerBase::Store() const { return engine::Engine::Current().Store(); }

int StorageManagerBase::GetInt(std::string_view i_Key, int i_Default) const { return Store().GetInt(i_Key, i_Default); }
void StorageManagerBase::SetInt(std::string_view i_Key, int i_Value) { Store().SetInt(i_Key, i_Value); }
bool StorageManagerBase::GetBool(std::string_view i_Key, bool i_Default) const
{
    // Only a stored 1 reads as true; any other number, such as 2, reads as false whatever the
    // default.
    return Store().GetInt(i_Key, i_Default ? 1 : 0) == 1;
}
void StorageManagerBase::SetBool(std::string_view i_Key, bool i_Value) { Store().SetInt(i_Key, i_Value ? 1 : 0); }

int StorageManagerBase::GameLaunchCount() const { return GetInt(k_GameLaunchCount, 0); }
void StorageManagerBase::SetGameLaunchCount(int i_Value) { SetInt(k_GameLaunchCount, i_Value); }
bool StorageManagerBase::IsGDPRConsentGiven() const { return GetBool(k_IsGDPRConsentGiven, false); }
void StorageManagerBase::SetIsGDPRConsentGiven(bool i_Value) { SetBool(k_IsGDPRConsentGiven, i_Value); }
// True until something is stored, unlike the consent and mute switches, which start false.
bool StorageManagerBase::IsAllowedToShow() const { return GetBool(k_IsAllowedToShow, true); }
void StorageManagerBase::SetIsAllowedToShow(bool i_Value) { SetBool(k_IsAllowedToShow, i_Value); }
std::string StorageManagerBase::RateUsLevelsBlackList() const { return Store().GetString(k_RateUsLevelsBlackList, ""); }
void StorageManagerBase::SetRateUsLevelsBlackList(std::string_view i_Value) { Store().SetString(k_RateUsLevelsBlackList, i_Value); }
int StorageManagerBase::CurrentLevelAttempts() const { return GetInt(k_CurrentLevelAttempts, 0); }
void StorageManagerBase::SetCurrentLevelAttempts(int i_Value) { SetInt(k_CurrentLevelAttempts, i_Value); }
int StorageManagerBase::TotalAttempts() const { return GetInt(k_TotalAttempts, 0); }
void StorageManagerBase::SetTotalAttempts(int i_Value) { SetInt(k_TotalAttempts, i_Value); }
int StorageManagerBase::TotalGameWins() const { return GetInt(k_TotalGameWins, 0); }
void StorageManagerBase::SetTotalGameWins(int i_Value) { SetInt(k_TotalGameWins, i_Value); }
int StorageManagerBase::HighScore() const { return GetInt(k_HighScore, 0); }
void StorageManagerBase::SetHighScore(int i_Value) { SetInt(k_HighScore, i_Value); }
int StorageManagerBase::HighScoreLevel() const
{
    // Levels count from 1; a damaged or hand-edited store must not resume at level 0 or below.
    const int level = GetInt(k_HighScoreLevel, DefaultStartlevel);
    // The correction applies to the returned value only; the stored number stays until
    // SetHighScoreLevel writes a new one.
    return level >= 1 ? level : DefaultStartlevel;
}
void StorageManagerBase::SetHighScoreLevel(int i_Value) { SetInt(k_HighScoreLevel, i_Value); }
bool StorageManagerBase::IsMusicMuted() const { return GetBool(k_IsMusicMuted, false); }
void StorageManagerBase::SetIsMusicMuted(bool i_Value) { SetBool(k_IsMusicMuted, i_Value); }
bool StorageManagerBase::IsSFXMuted() const { return GetBool(k_IsSFXMuted, false); }
void StorageManagerBase::SetIsSFXMuted(bool i_Value) { SetBool(k_IsSFXMuted, i_Value); }
bool StorageManagerBase::IsVibrationOn() const { return GetBool(k_IsVibrationOn, true); }
void StorageManagerBase::SetIsVibrationOn(bool i_Value) { SetBool(k_IsVibrationOn, i_Value); }
int StorageManagerBase::TotalVideosWatched() const { return GetInt(k_TotalVideosWatched, 0); }
void StorageManagerBase::SetTotalVideosWatched(int i_Value) { SetInt(k_TotalVideosWatched, i_Value); }
int StorageManagerBase::TotalInterstitialsWatched() const { return GetInt(k_TotalInterstitialsWatched, 0); }
void StorageManagerBase::SetTotalInterstitialsWatched(int i_Value) { SetInt(k_TotalInterstitialsWatched, i_Value); }

void StorageManagerBase::SetCurrentLevel(int i_Level)
{
    // Compared before the member is overwritten, so setting the same level again, as on a retry,
    // keeps its attempt count.
    if (i_Level != m_CurrentLevel) SetCurrentLevelAttempts(0);
    m_CurrentLevel = i_Level;
    // The record only rises here: with 7 stored, moving to level 5 leaves 7, and moving to level 8
    // stores 8.
    if (HighScoreLevel() < i_Level) SetHighScoreLevel(i_Level);
}

void StorageManagerBase::SetCurrentScore(int i_Score)
{
    m_CurrentScore = i_Score;
    // Only a strictly higher score is written, so an equal or lower one costs no store write.
    if (HighScore() < i_Score) SetHighScore(i_Score);
}

void StorageManagerBase::SetGameOverSessionAttempts(int i_Value)
{
    // A rise of any size counts as one attempt: going from 2 to 5 adds 1 to each stored counter.
    // An equal or lower value is merely assigned, so the session count can be set back to 0
    // without touching the totals.
    if (i_Value > m_GameOverSessionAttempts)
    {
        SetCurrentLevelAttempts(ExtensionMethods::SaturatingAdd(CurrentLevelAttempts(), 1));
        SetTotalAttempts(ExtensionMethods::SaturatingAdd(TotalAttempts(), 1));
        m_IsFirstAttempt = false;
    }
    m_GameOverSessionAttempts = i_Value;
}

void StorageManagerBase::SetGameWonSessionAttempts(int i_Value)
{
    // Same rule as for game overs: only a rise counts, and it counts once. A win adds to the
    // stored wins but leaves both attempt counters alone.
    if (i_Value > m_GameWonSessionAttempts)
    {
        m_IsFirstAttempt = false;
        SetTotalGameWins(ExtensionMethods::SaturatingAdd(TotalGameWins(), 1));
    }
    m_GameWonSessionAttempts = i_Value;
}

int StorageManagerBase::GetCollectable(eCollectableType i_Type) const
{
    // The type's text form is the storage key, so changing that text would lose the saved amount.
    // Until an amount is stored, the type's initial value is returned, and reading does not write
    // it.
    return GetInt(Collectable::ToString(i_Type), InitialCollectableValue(i_Type));
}

void StorageManagerBase::SetCollectable(eCollectableType i_Type, int i_Amount)
{
    // Read before the write, since the event reports the difference: going from 10 to 7 raises it
    // with -3 and 7. Setting an unchanged amount still raises it, with a difference of 0.
    const int old = GetCollectable(i_Type);
    SetInt(Collectable::ToString(i_Type), i_Amount);
    OnCollectableAmountChanged.Raise(i_Type, ExtensionMethods::SaturatingSubtract(i_Amount, old), i_Amount);
}

void StorageManagerBase::AddCollectable(eCollectableType i_Type, int i_Amount)
{
    // Starts from the initial value when nothing is stored yet, so the first gain adds to that
    // amount instead of replacing it.
    SetCollectable(i_Type, ExtensionMethods::SaturatingAdd(GetCollectable(i_Type), i_Amount));
}

void StorageManagerBase::SubtractCollectable(eCollectableType i_Type, int i_Amount)
{
    SetCollectable(i_Type, ExtensionMethods::SaturatingSubtract(GetCollectable(i_Type), i_Amount));
}

// Empties the whole store, including keys that belong to other owners. Members such as the current
// level and score keep their values, while stored settings read as their defaults afterwards.
void StorageManagerBase::ClearStoredSettings() { Store().DeleteAll(); }

// Plain concatenation: no separator is added and no character is escaped.
std::string StorageManagerBase::PersistentPathUrl() const { return "file://" + s_PersistentDataPath; }

void StorageManagerBase::OpenPersistentPath() const
{
    // Opening links is a platform service; the desktop build has no handler wired yet.
}

void StorageManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    // Counts one launch for each manager that registers. A duplicate never gets here, because
    // Awake returns before calling this hook.
    SetGameLaunchCount(ExtensionMethods::SaturatingAdd(GameLaunchCount(), 1));
}

void StorageManagerBase::Update()
{
    // The timer stands still while no cooldown is running, and keeps any fraction it had for the
    // next one.
    if (InterstitialCoolDownCounter <= 0) return;
    // Each step lasts one second plus the rest of the frame that crosses it; paused with the game.
    m_CoolDownTimer += engine::Time().DeltaTime();
    // Strictly more than one second is needed: with frames of 0.25 s the sum reaches 1.0 without a
    // step, and the counter drops at 1.25.
    if (m_CoolDownTimer > 1.0f)
    {
        // The excess is discarded, not carried over, so one frame takes off at most 1, even if it
        // lasted 3 s.
        m_CoolDownTimer = 0.0f;
        --InterstitialCoolDownCounter;
    }
}

int StorageManager::ExtendedVariablePersistent() const { return GetInt(k_ExtendedVariablePersistent, 0); }
void StorageManager::SetExtendedVariablePersistent(int i_Value) { SetInt(k_ExtendedVariablePersistent, i_Value); }

void StorageManager::SetCollectable(eCollectableType i_Type, int i_Amount)
{
    // The base stores the amount and raises the general event first, so coin listeners run last
    // and find the new amount already in the store. They receive the new total, not the
    // difference.
    StorageManagerBase::SetCollectable(i_Type, i_Amount);
    if (i_Type == eCollectableType::Coin) OnCoinsAmountChanged.Raise(i_Amount);
}

} // namespace TavrinSDKSlim
