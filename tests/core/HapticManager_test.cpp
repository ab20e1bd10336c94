/*
 * Drives haptic requests through a test engine and checks which ones reach its recorder. A request
 * made straight to the manager has to pass two switches, one on Managers and one in the key-value
 * store. A request made through a record's Play methods must first find that record's own gate
 * open, and it then shuts the gate for a short real-time delay. The tests tell a request dropped
 * by the gate from one silenced by a switch by reading both the recorder and m_IsHapticReady.
 */
#include "core/GameEvents.h"
#include "core/HapticManager.h"
#include "core/HapticsVariableEditor.h"
#include "flow/Managers.h"
#include "core/StorageManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
using engine::HapticPattern;
using TavrinSDKSlim::HapticManager;
using TavrinSDKSlim::Managers;

class HapticTest : public ::testing::Test
{
  protected:
    HapticTest()
    {
        // The root stays under construction until both components exist and
        // managers->HapticManager is set, so FinishConstruction runs on a fully linked pair.
        engine::GameObject& root = t.Scene().CreateUnderConstruction("Managers");
        managers = &root.AddComponent<Managers>();
        player = &t.Scene().CreateObject("HapticManager", &root).AddComponent<HapticManager>();
        managers->HapticManager = player;
        t.Scene().FinishConstruction(root);

        record.Kick = HapticPattern::LightImpact;
        record.Kill = HapticPattern::HeavyImpact;
    }
    std::vector<HapticPattern> Played() const
    {
        std::vector<HapticPattern> out;
        for (const engine::HapticRequest& r : t.haptics.Requests())
            out.push_back(r.pattern);
        return out;
    }
    // Goes through StorageManager, while the switch test writes the store key itself because it
    // needs states a bool can't express: no key at all, and the value 2.
    static void SetVibration(bool i_On) { TavrinSDKSlim::StorageManager::Instance().SetIsVibrationOn(i_On); }
    /// Real seconds pass in frames of 10 ms, so gate timings are read to the frame.
    void Wait(double i_Seconds) { t.engine.TickFor(i_Seconds, 0.01); }

    // Declared first so that it is destroyed last: record, with any gate still pending, goes away
    // while the engine exists. The two pointers refer to objects in its scene and own nothing.
    test::TestEngine t;
    Managers* managers = nullptr;
    HapticManager* player = nullptr;
    HapticsVariableEditor record;
};

TEST_F(HapticTest, PlaysOnlyWhileTheBuildSwitchAndTheStoredVibrationSwitchAreOn)
{
    struct Case
    {
        bool enabled;
        std::optional<int> storedVibration; // none: never stored
        bool plays;
    };
    // A missing key counts as on, but a stored value counts as on only when it is 1, so 2 silences
    // just as 0 does. With the build switch off, the stored value makes no difference.
    const Case cases[] = {
        {true, std::nullopt, true},   {true, 1, true},   {true, 0, false}, {true, 2, false},
        {false, std::nullopt, false}, {false, 1, false},
    };
    for (const Case& c : cases)
    {
        t.haptics.Clear();
        managers->IsHapticEnabled = c.enabled;
        if (c.storedVibration)
            t.engine.Store().SetInt("IsVibrationOn", *c.storedVibration);
        else
            t.engine.Store().DeleteKey("IsVibrationOn");
        player->Haptic(HapticPattern::Warning, true, false);
        EXPECT_EQ(t.haptics.TotalCount(), c.plays ? 1u : 0u)
            << "enabled " << c.enabled << ", stored " << c.storedVibration.value_or(-1);
    }

    managers->IsHapticEnabled = true;
    t.engine.Store().SetInt("IsVibrationOn", 1);
    t.haptics.Clear();
    player->Haptic(HapticPattern::RigidImpact, true, false);
    const engine::HapticRequest* last = t.haptics.Last();
    // Stops the test here on null, since the lines below dereference the pointer.
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->pattern, HapticPattern::RigidImpact);
    EXPECT_TRUE(last->defaultToRegularVibrate);
    EXPECT_FALSE(last->allowVibrationOnLegacyDevices);
}

TEST_F(HapticTest, OneGateForAllMomentsReopensAfterTheDelayInRealTime)
{
    t.Clock().SetTimeScale(0.0f); // a paused game still feels its haptics at the same pace
    record.PlayKick();
    Wait(0.05);
    // This call must not restart the delay either. The gate is still shut 0.08 s after the kick,
    // so a delay restarted at 0.05 s would last beyond 0.13 s and fail the check at 0.12 s.
    record.PlayKill(); // within the delay: dropped, not queued
    EXPECT_EQ(Played(), std::vector<HapticPattern>{HapticPattern::LightImpact});
    EXPECT_FALSE(record.m_IsHapticReady);

    Wait(0.03); // 0.08 s after the kick
    EXPECT_FALSE(record.m_IsHapticReady);
    Wait(0.04); // 0.12 s
    EXPECT_TRUE(record.m_IsHapticReady);
    record.PlayKill();
    EXPECT_EQ(Played(), (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::HeavyImpact}));

    const engine::HapticRequest& kill = *t.haptics.Last();
    EXPECT_FALSE(kill.defaultToRegularVibrate); // the record always asks with false, true
    EXPECT_TRUE(kill.allowVibrationOnLegacyDevices);
}

TEST_F(HapticTest, SilencedRequestsStillCloseTheGate)
{
    SetVibration(false);
    record.PlayKick();
    EXPECT_EQ(t.haptics.TotalCount(), 0u);
    EXPECT_FALSE(record.m_IsHapticReady);

    SetVibration(true);
    // Vibration is on again, so only the gate shut by the silent kick can drop this one.
    record.PlayKill();
    EXPECT_EQ(t.haptics.TotalCount(), 0u);
    Wait(0.12);
    record.PlayKill();
    EXPECT_EQ(Played(), std::vector<HapticPattern>{HapticPattern::HeavyImpact});

    // Lets the gate reopen after the kill, so the build switch alone keeps the count at 1. The
    // shut gate afterwards shows that the kick got past it.
    Wait(0.12);
    managers->IsHapticEnabled = false;
    record.PlayKick();
    EXPECT_EQ(t.haptics.TotalCount(), 1u);
    EXPECT_FALSE(record.m_IsHapticReady);
}

TEST_F(HapticTest, GateOutlivesTheResetTweenKillAndNeverStaysShut)
{
    record.PlayKick();
    // A game reset kills every tween except the reserved ids: the gate keeps its timing.
    const auto& keep = TavrinSDKSlim::GameManagerV1::TweenIDs::ExclusionList();
    engine::Tweens().KillAll(false, keep);
    EXPECT_FALSE(record.m_IsHapticReady);
    Wait(0.12);
    EXPECT_TRUE(record.m_IsHapticReady);

    // Any other kill reopens it at once rather than never.
    record.PlayKick();
    // Without the exclusion list the gate's own tween is killed too, and the gate must be open as
    // soon as the call returns, with no frame ticked.
    engine::Tweens().KillAll();
    EXPECT_TRUE(record.m_IsHapticReady);
}

TEST_F(HapticTest, RecordsOwnTheirGates)
{
    {
        HapticsVariableEditor shortLived = record;
        shortLived.PlayKick();
    } // gone before its gate reopens
    Wait(0.12);

    record.PlayKick();
    // Copied while the source's gate is shut: the patterns carry over, the shut state does not.
    // The count of 3 is the short-lived kick, the record's kick and the copy's kill; a shared gate
    // would have dropped the last and left 2.
    HapticsVariableEditor copy = record;
    EXPECT_TRUE(copy.m_IsHapticReady);
    EXPECT_EQ(copy.Kick, HapticPattern::LightImpact);
    copy.PlayKill();
    EXPECT_EQ(t.haptics.TotalCount(), 3u);
}

} // namespace
