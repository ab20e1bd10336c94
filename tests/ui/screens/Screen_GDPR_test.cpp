// The consent rule and the consent screen: opened only while required and not yet accepted, links
// that leave it open, and an accept that is stored.

#include "core/Consent.h"
#include "core/GameConfig.h"
#include "core/StorageManager.h"
#include "engine/platform/UrlService.h"
#include "support/TestEngine.h"
#include "ui/screens/Screen_GDPR.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace TavrinSDKSlim;

struct ConsentRule : ::testing::Test
{
    ConsentRule()
    {
        config->Menus.GDPR.IsGDPRRequired = true;
        GameConfig::SetInstance(config);
        Consent::SetScreenOpener([this] { ++opened; });
    }
    ~ConsentRule() override
    {
        Consent::SetScreenOpener({});
        GameConfig::SetInstance(nullptr);
    }
    test::TestEngine t;
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    int opened = 0;
};

TEST_F(ConsentRule, OpensOnlyWhileRequiredNotGivenAndTheNetworkMayApplyTheRules)
{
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
        opened = 0;
        config->Menus.GDPR.IsGDPRRequired = c.required;
        StorageManager::Instance().SetIsGDPRConsentGiven(c.given);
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
    Screen_GDPR::OnAcceptButtonPressed.Add(this, [&] { ++accepted; });
    ASSERT_TRUE(Consent::ShowIfNotYetAccepted(eConsentApplies::Applies));
    screen.OnPrivacyPolicy();
    screen.OnTermsOfService(); // refused: not an accepted link form
    EXPECT_EQ(urls.Opened(), std::vector<std::string>{"https://example.com/privacy"});
    screen.OnAccept();
    Screen_GDPR::OnAcceptButtonPressed.Remove(this);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(StorageManager::Instance().IsGDPRConsentGiven());
    opened = 0;
    EXPECT_FALSE(Consent::ShowIfNotYetAccepted(eConsentApplies::Applies));
    EXPECT_EQ(opened, 0);
}

} // namespace
