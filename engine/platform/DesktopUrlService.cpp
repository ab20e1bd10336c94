// Edge file: the desktop link opener over POSIX fork/exec. Limits: Linux desktops with xdg-open;
// the opener's own failure (no browser) is not reported back.

#include "engine/platform/DesktopUrlService.h"

#include "engine/core/Log.h"

#include <cerrno>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine
{

std::string DesktopUrlService::DesktopAddress(const std::string& i_Url)
{
    constexpr std::string_view k_Market = "market://details?id=";
    if (i_Url.compare(0, k_Market.size(), k_Market) == 0)
        return "https://play.google.com/store/apps/details?id=" + i_Url.substr(k_Market.size());
    return i_Url;
}

bool DesktopUrlService::Open(const std::string& i_Url)
{
    if (!IsAcceptedUrl(i_Url)) return false;
    const std::string address = DesktopAddress(i_Url);
    char program[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    // Two forks: the middle child exits at once, so the opener is adopted by init and never lingers
    // as a zombie of the game, and the game does not wait for the browser.
    const pid_t middle = fork();
    if (middle < 0)
    {
        Log::Warning("cannot start xdg-open (fork failed)");
        return false;
    }
    if (middle == 0)
    {
        const pid_t opener = fork();
        if (opener == 0)
        {
            execvp(program, argv);
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    pid_t waited = -1;
    do
        waited = waitpid(middle, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        Log::Warning("cannot start xdg-open");
        return false;
    }
    return true;
}

} // namespace engine
