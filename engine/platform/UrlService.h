#pragma once
// Opening an external link: every link of the game (store pages, privacy policy, terms of service,
// cross-promotion) goes through engine::OpenUrl, which checks the address and hands it to the
// installed service.
//
// Accepted addresses, and nothing else:
//   https://HOST[:PORT][/PATH][?QUERY][#FRAGMENT]   HOST of letters, digits, '.' and '-'; no user
//                                                   part; PATH, QUERY and FRAGMENT of URL characters
//                                                   (percent escapes included, '&' only after '?')
//   market://details?id=PACKAGE                     PACKAGE a dotted name of letters, digits and '_'
// at most k_MaxUrlLength characters. Everything a shell or a terminal would read specially (spaces,
// quotes, '`', '$', ';', '|', '<', '>', '\', control characters) is refused, as are other schemes
// (file:, javascript:, http:, data:, ...). A refused address is one log line and nothing is opened.
//
// Services (one slot, game thread only; the registry does not own what is installed):
//   NullUrlService       drops every request (the default)
//   RecordingUrlService  keeps the accepted addresses, for tests and headless runs
//   DesktopUrlService    (DesktopUrlService.h) starts the desktop's opener, xdg-open, with the address
//                        as its one argument: no shell, no command line is built

#include "engine/core/ScopedService.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

inline constexpr std::size_t k_MaxUrlLength = 2048;

/// Whether `i_Url` is of an accepted form; when not, says why in `o_Reason` (when given).
bool IsAcceptedUrl(std::string_view i_Url, std::string* o_Reason = nullptr);

class UrlService
{
  public:
    virtual ~UrlService() = default;
    /// Opens an address that passed IsAcceptedUrl. Returns whether the request was handed on.
    virtual bool Open(const std::string& i_Url) = 0;
};

class NullUrlService final : public UrlService
{
  public:
    bool Open(const std::string&) override { return false; }
};

/// Keeps every address it is asked to open, in order.
class RecordingUrlService final : public UrlService
{
  public:
    bool Open(const std::string& i_Url) override
    {
        m_Opened.push_back(i_Url);
        return true;
    }
    const std::vector<std::string>& Opened() const { return m_Opened; }
    void Clear() { m_Opened.clear(); }

  private:
    std::vector<std::string> m_Opened;
};

/// The installed service, or the null one.
UrlService& Urls();
/// Installs `i_Service` (nullptr: back to the null one); returns what was installed before, or nullptr.
UrlService* InstallService(UrlService* i_Service);

/// Checks `i_Url` and asks the installed service to open it. A refused address logs one warning naming
/// it (cut to a readable length) and opens nothing. Returns whether the request was handed on.
bool OpenUrl(std::string_view i_Url);

} // namespace engine
