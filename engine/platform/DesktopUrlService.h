#pragma once
// The desktop's link opener (POSIX): starts `xdg-open ADDRESS` as a detached process, the address its
// one argument (an argument vector, never a shell command line). A store link has no desktop
// handler, so market://details?id=P opens the store's web page for P instead. The opener is not
// waited for; a missing xdg-open is one warning.

#include "engine/platform/UrlService.h"

namespace engine
{

class DesktopUrlService final : public UrlService
{
  public:
    bool Open(const std::string& i_Url) override;

    /// The address handed to the opener for `i_Url` (the web page of a market link, else unchanged).
    static std::string DesktopAddress(const std::string& i_Url);
};

} // namespace engine
