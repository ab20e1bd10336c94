/*
 * Tests which addresses may be opened and what becomes of them. Addresses go through the
 * acceptance check, either directly or by way of OpenUrl, which passes accepted ones on to the
 * installed service. A recording service stands in for the real one, so these tests launch no
 * browser.
 */
#include "engine/platform/DesktopUrlService.h"
#include "engine/platform/UrlService.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(UrlService, AcceptsOnlyTheGamesLinkForms)
{
    // Several refused rows differ from an accepted one in a single respect: & passes between query
    // parameters but not in a path, %20 is a complete escape while %zz and %2 are not, and port
    // 8443 fits where 99999999 does not.
    const struct
    {
        std::string url;
        bool accepted;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"https://example.com", true},
        {"https://sub.example-games.com:8443/terms/v2?lang=en&region=eu#top", true},
        {"https://example.com/a%20b", true},
        {"market://details?id=com.studio.game_2", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://example.com", false},
        {"HTTPS://example.com", false},
        {"data:text/html,hi", false},
        {"https://", false},
        {"https://user@example.com/", false},
        {"https://example.com/$(reboot)", false},
        {"https://example.com/a;rm -rf", false},
        {"https://example.com/`id`", false},
        {"https://example.com/a|b", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/a\nb", false},
        {"https://example.com/a&b", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%2", false},
        {"https://.example.com", false},
        {"https://example.com:99999999/", false},
        {"market://details?id=", false},
        {"market://details?id=com..game", false},
        {"market://details?id=com.game&x=$(id)", false},
        {"market://search?q=x", false},
    };
    for (const auto& c : cases)
    {
        // Fresh for each row, so a reason left by an earlier refusal cannot leak into this check:
        // it must be filled on refusal and stay empty on acceptance.
        std::string reason;
        EXPECT_EQ(engine::IsAcceptedUrl(c.url, &reason), c.accepted) << c.url;
        EXPECT_EQ(reason.empty(), c.accepted) << c.url << ": " << reason;
    }
}

TEST(UrlService, RefusesOverlongAddresses)
{
    // The base has 20 characters, so padding with the limit minus 20 lands exactly on the limit,
    // which is still accepted; one more character is refused.
    const std::string base = "https://example.com/";
    EXPECT_TRUE(engine::IsAcceptedUrl(base + std::string(engine::k_MaxUrlLength - base.size(), 'a')));
    EXPECT_FALSE(engine::IsAcceptedUrl(base + std::string(engine::k_MaxUrlLength - base.size() + 1, 'a')));
}

TEST(UrlService, OpenHandsOnlyAcceptedAddressesToTheService)
{
    engine::RecordingUrlService urls;
    engine::ScopedService<engine::UrlService> scope(urls);
    EXPECT_TRUE(engine::OpenUrl("market://details?id=com.studio.game"));
    EXPECT_FALSE(engine::OpenUrl("file:///tmp/x"));
    EXPECT_FALSE(engine::OpenUrl("https://example.com/ && reboot"));
    // Asserted rather than expected, because the next line indexes the first entry.
    ASSERT_EQ(urls.Opened().size(), 1u);
    EXPECT_EQ(urls.Opened()[0], "market://details?id=com.studio.game");
}

TEST(UrlService, WithoutAServiceNothingOpens)
{
    // The address is an acceptable one, so the refusal can only come from the missing service.
    // This needs earlier tests to have undone their installations.
    EXPECT_FALSE(engine::OpenUrl("https://example.com"));
}

TEST(UrlService, DesktopOpensStoreLinksAsTheStoreWebPage)
{
    EXPECT_EQ(engine::DesktopUrlService::DesktopAddress("market://details?id=com.a.b"),
              "https://play.google.com/store/apps/details?id=com.a.b");
    EXPECT_EQ(engine::DesktopUrlService::DesktopAddress("https://example.com/x"), "https://example.com/x");
}

} // namespace
