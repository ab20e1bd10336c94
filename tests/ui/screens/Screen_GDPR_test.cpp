// The consent rule and the consent screen: opened only while required and not yet accepted, links
// that leave it open, and an accept that is stored.

#include "core/Consent.h"
#include "core/GameConfig.h"
#include "core/StorageManager.h"
#include "engine/platform/UrlService.h"
#include "support/GameUiScene.h"
#include "support/TestEngine.h"
#include "ui/menu/MenuManager.h"
#include "engine/ui/Text.h"
#include "ui/screens/Screen_GDPR.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace TavrinSDKSlim;

// Fixture for the rule on its own: it installs a config that requires consent and an opener that
// only counts its calls, so no consent screen has to be built. Both are process-wide, so the
// destructor puts the earlier opener back and clears the config before the members they refer to
// are destroyed.
struct ConsentRule : ::testing::Test
{
    ConsentRule()
    {
        config->Menus.GDPR.IsGDPRRequired = true;
        GameConfig::SetInstance(config);
        // SetScreenOpener hands back the opener it replaces. The new one captures this, so it must
        // not stay installed after the fixture is gone.
        previous = Consent::SetScreenOpener([this] { ++opened; });
    }
    ~ConsentRule() override
    {
        Consent::SetScreenOpener(previous);
        GameConfig::SetInstance(nullptr);
    }
    test::TestEngine t;
    // Initialised before the constructor body runs, so the body can fill it in. The tests keep
    // this pointer and edit the installed config through it.
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    int opened = 0;
    std::function<void()> previous; // the game's opener, put back afterwards
};

TEST_F(ConsentRule, OpensOnlyWhileRequiredNotGivenAndTheNetworkMayApplyTheRules)
{
    // An Unknown answer counts as "may apply" and opens the screen. Each of the three refusing
    // rows differs from the first row in one input, so each condition is shown to block on its
    // own.
    const struct
    {
        bool required;
        bool given;
        eConsentApplies answer;
        bool opens;
    } cases[] = {
        {true, false, eConsentApplies::Applies, true},      {true, false, eConsentApplies::Unknown, true},
        {true, false, eConsentApplies::DoesNotApply, false}, {false, false, eConsentApplies::Applies, false},
        {true, true, eConsentApplies::Applies, false},
    };
    for (const auto& c : cases)
    {
        // The fixture lives through all rows, so the count restarts for each one.
        opened = 0;
        config->Menus.GDPR.IsGDPRRequired = c.required;
        StorageManager::Instance().SetIsGDPRConsentGiven(c.given);
        // The return value and the opener call must agree: true goes with exactly one call, false
        // with none.
        EXPECT_EQ(Consent::ShowIfNotYetAccepted(c.answer), c.opens);
        EXPECT_EQ(opened, c.opens ? 1 : 0);
    }
}

TEST_F(ConsentRule, AcceptingStoresConsentSoTheScreenIsNotShownAgain)
{
    config->Menus.GDPR.PrivacyPolicyURL = "https://example.com/privacy";
    config->Menus.GDPR.TermsOfServiceURL = "file:///etc/passwd";
    engine::RecordingUrlService urls;
    engine::ScopedService<engine::UrlService> scope(urls);
    auto& screen = t.Scene().CreateObject("Screen_GDPR").AddComponent<Screen_GDPR>();
    int accepted = 0;
    // The event is static and outlives this test, while the handler refers to a local counter. It
    // is therefore removed, under the same key, as soon as the accept has been made.
    Screen_GDPR::OnAcceptButtonPressed.Add(this, [&] { ++accepted; });
    ASSERT_TRUE(Consent::ShowIfNotYetAccepted(eConsentApplies::Applies));
    screen.OnPrivacyPolicy();
    screen.OnTermsOfService(); // refused: not an accepted link form
    EXPECT_EQ(urls.Opened(), std::vector<std::string>{"https://example.com/privacy"});
    screen.OnAccept();
    Screen_GDPR::OnAcceptButtonPressed.Remove(this);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(StorageManager::Instance().IsGDPRConsentGiven());
    // The call before the accept already counted one opening; from zero, any further opening would
    // show.
    opened = 0;
    EXPECT_FALSE(Consent::ShowIfNotYetAccepted(eConsentApplies::Applies));
    EXPECT_EQ(opened, 0);
}

// Runs the rule through the whole game scene with no replacement opener, so the real screen has to
// appear in the menu manager.
TEST(ConsentScreen, InTheGameTheLinksLeaveItOpenAndAcceptFadesItClosed)
{
    test::ScopedConfigCopy config;
    config.Config().Menus.GDPR.IsGDPRRequired = true;
    engine::RecordingUrlService urls;
    engine::ScopedService<engine::UrlService> scope(urls);
    test::GameUiScene game;
    using TavrinSDKSlim::MenuManagerV1::MenuManagerBase;
    ASSERT_TRUE(Consent::ShowIfNotYetAccepted(eConsentApplies::Unknown));
    game.Wait(0.5);
    EXPECT_TRUE(MenuManagerBase::Instance().IsScreenOpened("Screen_GDPR"));
    EXPECT_EQ(game.Get<engine::Text>("Screen_GDPR", "Title").GetText(), "We've updated our Terms");
    game.Tap("Screen_GDPR", "PrivacyPolicyButton");
    game.Tap("Screen_GDPR", "TermsOfServiceButton");
    game.Wait(0.2);
    EXPECT_TRUE(MenuManagerBase::Instance().IsScreenOpened("Screen_GDPR"));
    // Both links were passed on, one for each button tapped.
    EXPECT_EQ(urls.Opened().size(), 2u);
    game.Tap("Screen_GDPR", "AcceptButton");
    // One tick after the tap the consent is already stored, although the screen stays open until
    // its fade-out ends.
    game.t.Tick();
    EXPECT_TRUE(StorageManager::Instance().IsGDPRConsentGiven());
    EXPECT_TRUE(MenuManagerBase::Instance().IsScreenOpened("Screen_GDPR")) << "still fading out";
    // The configured fade time plus a margin of 0.1 s, so the check does not fall on the fade's
    // last frame.
    game.Wait(config.Config().Menus.ScreenFadeOutDuration + 0.1);
    EXPECT_FALSE(MenuManagerBase::Instance().IsScreenOpened("Screen_GDPR"));
    EXPECT_FALSE(Consent::ShowIfNotYetAccepted(eConsentApplies::Applies));
}

} // namespace
