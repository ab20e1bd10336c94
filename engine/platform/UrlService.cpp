/*
 * Checks a link against a short list of accepted forms and passes it to whichever service is
 * installed. OpenUrl runs IsAcceptedUrl first, which picks CheckHttps or CheckMarket by the scheme
 * prefix; each check stops at its first failure and reports it through Fail. Only an address that
 * passes reaches Urls().Open, so a service called this way never sees a refused one.
 */
#include "engine/platform/UrlService.h"

#include "engine/core/Log.h"

#include <cctype>

namespace engine
{
namespace
{

UrlService* s_Urls = nullptr;

// Returns false in every case, so a check can record its reason and leave in one statement; a null
// `o_Reason` is skipped.
bool Fail(std::string* o_Reason, const char* i_Why)
{
    if (o_Reason) *o_Reason = i_Why;
    return false;
}

// The cast matters: the C character functions are undefined for negative values, which a plain
// char can hold for bytes above 127.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

/// Characters of a path, query or fragment that no shell or terminal reads specially.
bool IsUrlChar(char c)
{
    if (IsAlnum(c)) return true;
    switch (c)
    {
    case '-': case '.': case '_': case '~': case '/': case ':': case '@': case '!': case '*': case '+':
    case ',': case '=': case '?': case '#': case '%': case '&':
        return true;
    default:
        return false;
    }
}

bool CheckHttps(std::string_view i_Rest, std::string* o_Reason)
{
    // Without a path, query or fragment the find gives npos: the whole rest becomes the authority
    // and the tail stays empty.
    const std::size_t hostEnd = i_Rest.find_first_of("/?#");
    const std::string_view authority = i_Rest.substr(0, hostEnd);
    const std::string_view tail = hostEnd == std::string_view::npos ? std::string_view() : i_Rest.substr(hostEnd);
    if (authority.empty()) return Fail(o_Reason, "the address names no host");
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.' || host.back() == '-')
        return Fail(o_Reason, "the host is not a host name");
    for (char c : host)
        if (!IsAlnum(c) && c != '.' && c != '-') return Fail(o_Reason, "the host is not a host name");
    if (colon != std::string_view::npos)
    {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return Fail(o_Reason, "the port is not a number");
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return Fail(o_Reason, "the port is not a number");
    }
    // '#' sets the flag too, so "/a?x=1&y=2" and "/a#x&y" pass while "/a&b" is refused.
    bool inQuery = false;
    for (std::size_t i = 0; i < tail.size(); ++i)
    {
        const char c = tail[i];
        if (!IsUrlChar(c)) return Fail(o_Reason, "the address holds a character links never need");
        if (c == '?' || c == '#') inQuery = true;
        if (c == '&' && !inQuery) return Fail(o_Reason, "'&' outside the query");
        // The length test must come first, as it guards the two lookups: in "/%4" the '%' is at 1
        // and 1 + 2 reaches the size 3, so it is refused unread.
        if (c == '%' && (i + 2 >= tail.size() || !IsHex(tail[i + 1]) || !IsHex(tail[i + 2])))
            return Fail(o_Reason, "a '%' not followed by two hexadecimal digits");
    }
    return true;
}

bool CheckMarket(std::string_view i_Rest, std::string* o_Reason)
{
    constexpr std::string_view k_Details = "details?id=";
    if (i_Rest.substr(0, k_Details.size()) != k_Details) return Fail(o_Reason, "a store link is market://details?id=PACKAGE");
    const std::string_view package = i_Rest.substr(k_Details.size());
    if (package.empty()) return Fail(o_Reason, "the store link names no package");
    // True while the current segment has no character yet. A dot then means an empty segment, as
    // in ".a" or "a..b"; still true after the loop, it means a trailing dot, as in "a.".
    bool segmentStart = true;
    for (char c : package)
    {
        if (c == '.')
        {
            if (segmentStart) return Fail(o_Reason, "the package is not a dotted name");
            segmentStart = true;
            continue;
        }
        if (!IsAlnum(c) && c != '_') return Fail(o_Reason, "the package is not a dotted name");
        segmentStart = false;
    }
    if (segmentStart) return Fail(o_Reason, "the package is not a dotted name");
    return true;
}

} // namespace

bool IsAcceptedUrl(std::string_view i_Url, std::string* o_Reason)
{
    if (i_Url.empty()) return Fail(o_Reason, "the address is empty");
    if (i_Url.size() > k_MaxUrlLength) return Fail(o_Reason, "the address is longer than 2048 characters");
    constexpr std::string_view k_Https = "https://";
    constexpr std::string_view k_Market = "market://";
    if (i_Url.substr(0, k_Https.size()) == k_Https) return CheckHttps(i_Url.substr(k_Https.size()), o_Reason);
    if (i_Url.substr(0, k_Market.size()) == k_Market) return CheckMarket(i_Url.substr(k_Market.size()), o_Reason);
    return Fail(o_Reason, "only https:// and market:// links are opened");
}

UrlService& Urls()
{
    static NullUrlService s_Null;
    return s_Urls ? *s_Urls : s_Null;
}

UrlService* InstallService(UrlService* i_Service)
{
    UrlService* previous = s_Urls;
    s_Urls = i_Service;
    return previous;
}

bool OpenUrl(std::string_view i_Url)
{
    std::string reason;
    if (!IsAcceptedUrl(i_Url, &reason))
    {
        // The refused text is shown printable and short: it may be anything a configuration held.
        std::string shown;
        for (char c : i_Url.substr(0, 120))
            shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
        if (i_Url.size() > 120) shown += "...";
        Log::Warning("link refused (" + reason + "): \"" + shown + "\"");
        return false;
    }
    return Urls().Open(std::string(i_Url));
}

} // namespace engine
