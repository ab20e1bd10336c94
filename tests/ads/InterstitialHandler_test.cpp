// Interstitial pacing: counts per outcome type, the minimum level, the cool-down and pending slots.

#include "support/AdsScene.h"

#include <gtest/gtest.h>

namespace
{
using eType = TavrinSDKSlim::InterstitialHandler::InterstitialType;
using test::AdsScene;

// Feeds runs of interstitial slots to the handler over a fake ad network and compares, slot by
// slot, whether an interstitial was shown. SetUp leaves an enabled, loaded scene with no recorded
// shows and no cool-down, so a test changes only the remote values or the counter it is about.
// Offer turns the outcome into a string such as ".S", which makes the order of shows as checkable
// as their number. The handler keeps its counts and its pending flag between calls, so the order
// of offers within a test matters.
class Pacing : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s.Remote().IsInterstitialEnabled.SetValue(true);
        s.StartAndLoad();
        s.fake->interstitialShows.clear();
        s.Storage().InterstitialCoolDownCounter = 0;
    }
    TavrinSDKSlim::InterstitialHandler& H() { return s.ads->Interstitials(); }
    /// Offers one slot of each given type and says, per slot, whether an interstitial was shown.
    std::string Offer(std::initializer_list<eType> i_Slots)
    {
        std::string shown;
        for (eType type : i_Slots)
        {
            // TryShowInterstitial's effect is read from the fake's list: if it grew during this
            // call, the slot was served.
            const std::size_t before = s.fake->interstitialShows.size();
            H().TryShowInterstitial(type);
            shown += s.fake->interstitialShows.size() > before ? 'S' : '.';
        }
        return shown;
    }

    AdsScene s{AdsScene::eNetwork::Fake};
};

TEST_F(Pacing, CountsPerTypeSeparately)
{
    struct Case
    {
        int completed, failed;
        std::initializer_list<eType> slots;
        const char* shown;
    };
    const eType C = eType::LevelCompleted, F = eType::LevelFailed;
    const Case cases[] = {
        {2, 0, {C, C, C, C}, ".S.S"},   // every second completed level
        {1, 0, {C, C, C}, "SSS"},       // a count of 1: every slot is due
        {0, 3, {C, F, F, C, F}, "....S"}, // completed slots off; failed ones counted on their own
        {2, 2, {C, F, C, F}, "..SS"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        s.Remote().InterstitialLevelCompleteCounter.SetValue(c.completed);
        s.Remote().InterstitialLevelFailedCounter.SetValue(c.failed);
        // The running counts are overwritten so that a case starts from the remote values just
        // set, not from what the previous case left. In the last case, C and F each use up one of
        // two, then each comes due at its second slot: "..SS".
        H().SetInterstitialLevelCompleteCounter(-1);
        H().SetInterstitialLevelFailedCounter(-1);
        EXPECT_EQ(Offer(c.slots), c.shown);
        EXPECT_FALSE(H().IsInterstitialPendingToShow());
    }
}

TEST_F(Pacing, MinimumLevelQualifiesFromItsOwnLevel)
{
    s.Remote().InterstitialLevelCompleteCounter.SetValue(1);
    const int now = H().CurrentLevel();
    s.Remote().InterstitialMinLevel.SetValue(now + 1);
    EXPECT_EQ(Offer({eType::LevelCompleted}), ".");
    // The bound is inclusive: a minimum of now + 1 holds the slot back, a minimum equal to now
    // lets it through.
    s.Remote().InterstitialMinLevel.SetValue(now);
    EXPECT_EQ(Offer({eType::LevelCompleted}), "S");
}

TEST_F(Pacing, ADueSlotDuringTheCoolDownIsServedByALaterSlotWithoutCounting)
{
    s.Remote().InterstitialLevelCompleteCounter.SetValue(2);
    s.Remote().InterstitialLevelFailedCounter.SetValue(5);
    EXPECT_EQ(Offer({eType::LevelCompleted}), ".");
    s.Storage().InterstitialCoolDownCounter = 10;
    EXPECT_EQ(Offer({eType::LevelCompleted}), ".");
    EXPECT_TRUE(H().IsInterstitialPendingToShow());
    EXPECT_EQ(H().InterstitialLevelCompleteCounter(), 2) << "a cool-down deferral reloads the count";
    EXPECT_EQ(Offer({eType::LevelFailed}), ".") << "still cooling down";
    s.Storage().InterstitialCoolDownCounter = 0;
    EXPECT_EQ(Offer({eType::LevelFailed}), "S") << "the pending slot, served by a failed-level slot";
    EXPECT_EQ(H().InterstitialLevelFailedCounter(), 5) << "serving it counted nothing";
    // The count was reloaded to 2 at the deferral and the failed-level slots left it alone, so the
    // first slot here is blank and the second shows.
    EXPECT_EQ(Offer({eType::LevelCompleted, eType::LevelCompleted}), ".S") << "N slots again";
}

TEST_F(Pacing, ADueSlotWithNothingLoadedComesNPlusOneSlotsAfterItIsServed)
{
    s.Remote().InterstitialLevelCompleteCounter.SetValue(2);
    s.fake->interstitialAvailable = false;
    EXPECT_EQ(Offer({eType::LevelCompleted, eType::LevelCompleted}), "..");
    EXPECT_TRUE(H().IsInterstitialPendingToShow());
    // Unlike a cool-down deferral, a missing ad leaves the count at 0. The pending slot is then
    // served without counting, and the following show needs three slots instead of two: "S..S".
    EXPECT_EQ(H().InterstitialLevelCompleteCounter(), 0);
    s.fake->interstitialAvailable = true;
    EXPECT_EQ(Offer({eType::LevelCompleted, eType::LevelCompleted, eType::LevelCompleted, eType::LevelCompleted}),
              "S..S");
}

TEST_F(Pacing, TimeBasedSlotsOnlyWatchTheCoolDownAndRememberNothing)
{
    s.Storage().InterstitialCoolDownCounter = 5;
    EXPECT_EQ(Offer({eType::TimeBased}), ".");
    EXPECT_FALSE(H().IsInterstitialPendingToShow());
    s.Storage().InterstitialCoolDownCounter = 0;
    EXPECT_EQ(Offer({eType::TimeBased, eType::TimeBased}), "SS");
}

TEST_F(Pacing, TheCoolDownRunsInGameTimeOnly)
{
    s.Storage().InterstitialCoolDownCounter = 3;
    s.t.Clock().SetTimeScale(0.0f);
    s.Run(5.0);
    EXPECT_EQ(s.Storage().InterstitialCoolDownCounter, 3);
    s.t.Clock().SetTimeScale(1.0f);
    s.Run(5.0);
    // Five seconds would take 3 past zero, so this also checks that the counter stops at 0.
    EXPECT_EQ(s.Storage().InterstitialCoolDownCounter, 0);
}

} // namespace
