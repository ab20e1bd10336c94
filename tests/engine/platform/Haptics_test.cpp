/*
 * Pins the numeric values of the haptic patterns at compile time, then tests the recording service
 * and scoped installation. Requests go in through Play, directly or by way of the installed
 * service, and are read back from the recorder's bounded history.
 */
#include "engine/platform/Haptics.h"
#include "engine/platform/Services.h"

#include <gtest/gtest.h>

namespace
{
using engine::HapticPattern;

// The loop below casts plain integers to patterns, so it relies on this numbering too.
static_assert(
    static_cast<int>(HapticPattern::Selection) == 0 && static_cast<int>(HapticPattern::Success) == 1 &&
    static_cast<int>(HapticPattern::Warning) == 2 && static_cast<int>(HapticPattern::Failure) == 3 &&
    static_cast<int>(HapticPattern::LightImpact) == 4 && static_cast<int>(HapticPattern::MediumImpact) == 5 &&
    static_cast<int>(HapticPattern::HeavyImpact) == 6 && static_cast<int>(HapticPattern::RigidImpact) == 7 &&
    static_cast<int>(HapticPattern::SoftImpact) == 8 && static_cast<int>(HapticPattern::None) == 9);

TEST(RecordingHaptics, KeepsTheLatestRequestsOldestFirst)
{
    // Five requests into room for three: patterns 0 and 1 drop out and 2, 3, 4 remain. Index i
    // then holds pattern i + 2, and adding 2 keeps the parity, so the flag checks can use i
    // itself.
    engine::RecordingHapticsService recorder(3);
    for (int i = 0; i < 5; ++i)
        recorder.Play(static_cast<HapticPattern>(i), i % 2 == 0, i % 2 == 1);
    EXPECT_EQ(recorder.TotalCount(), 5u);
    ASSERT_EQ(recorder.Count(), 3u);
    const auto kept = recorder.Requests();
    ASSERT_EQ(kept.size(), 3u);
    for (std::size_t i = 0; i < kept.size(); ++i)
    {
        EXPECT_EQ(kept[i].pattern, static_cast<HapticPattern>(i + 2));
        EXPECT_EQ(kept[i].defaultToRegularVibrate, i % 2 == 0);
        EXPECT_EQ(kept[i].allowVibrationOnLegacyDevices, i % 2 == 1);
    }
    EXPECT_EQ(recorder.Last()->pattern, HapticPattern::LightImpact);
    // The latest two are patterns 3 and 4, again oldest first, so the front is 3.
    EXPECT_EQ(recorder.Latest(2).front().pattern, HapticPattern::Failure);
    recorder.Clear();
    EXPECT_EQ(recorder.Last(), nullptr);
    EXPECT_EQ(engine::HapticPatternName(HapticPattern::SoftImpact), "SoftImpact");
}

TEST(Services, ScopedInstallRestoresThePreviousService)
{
    engine::HapticsService* before = &engine::Services::Haptics();
    {
        engine::RecordingHapticsService outer;
        engine::ScopedService outerScope(outer);
        {
            engine::RecordingHapticsService inner;
            // Declared after its recorder, so it is destroyed first and the recorder outlives its
            // own installation.
            engine::ScopedService innerScope(inner);
            engine::Services::Haptics().Play(HapticPattern::Success, false, true);
            EXPECT_EQ(inner.TotalCount(), 1u);
        }
        EXPECT_EQ(&engine::Services::Haptics(), &outer);
    }
    EXPECT_EQ(&engine::Services::Haptics(), before);
}

} // namespace
