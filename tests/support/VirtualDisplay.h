#pragma once
// A virtual X display (Xvfb) for tests and benchmarks that open a window.
//
// The first call starts `Xvfb -displayfd` (the server picks a free display number and reports it, so
// parallel test processes never collide) with a 720 x 1280 x 24 screen, waits until it accepts
// clients, and points this process at it: DISPLAY, LIBGL_ALWAYS_SOFTWARE=1 (Mesa's software
// rasteriser, so no GPU is needed) and SDL_VIDEODRIVER=x11; WAYLAND_DISPLAY is removed. The server
// lives as long as the process (it is also told to die with it) and is shared by every later call;
// child processes started afterwards inherit the environment.
//
//   TEST(Window, Opens)
//   {
//       ARENA_REQUIRE_DISPLAY();   // skips when Xvfb is not installed, fails when it will not start
//       ...
//   }

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test
{

class VirtualDisplay
{
  public:
    enum class eStatus
    {
        Ready,
        NotInstalled,
        Failed,
    };

    /// The process's display, started on first use. `o_Reason` says why it is not Ready.
    static eStatus Require(std::string* o_Reason = nullptr)
    {
        static VirtualDisplay s_Display;
        if (o_Reason) *o_Reason = s_Display.m_Reason;
        return s_Display.m_Status;
    }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  private:
    VirtualDisplay() { Start(); }
    ~VirtualDisplay()
    {
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGTERM);
            ::waitpid(m_Pid, nullptr, 0);
        }
    }

    static std::string FindXvfb()
    {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= dirs.size())
        {
            const std::size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
        return {};
    }

    void Start()
    {
        const std::string xvfb = FindXvfb();
        if (xvfb.empty())
        {
            m_Status = eStatus::NotInstalled;
            m_Reason = "Xvfb is not installed (Debian package xvfb)";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0)
        {
            m_Status = eStatus::Failed;
            m_Reason = "cannot make a pipe for Xvfb";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            // Only async-signal-safe calls until exec.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0)
            {
                ::dup2(null, STDOUT_FILENO);
                ::dup2(null, STDERR_FILENO);
            }
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp",
                    "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid < 0)
        {
            ::close(fds[0]);
            m_Status = eStatus::Failed;
            m_Reason = "cannot start Xvfb";
            return;
        }
        m_Pid = pid;
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && ::poll(&p, 1, 15000) > 0)
        {
            char buffer[16];
            const ssize_t n = ::read(fds[0], buffer, sizeof(buffer));
            if (n <= 0) break;
            number.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
        if (number.empty())
        {
            m_Status = eStatus::Failed;
            m_Reason = "Xvfb started but reported no display";
            return;
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        m_Status = eStatus::Ready;
    }

    eStatus m_Status = eStatus::Failed;
    std::string m_Reason;
    pid_t m_Pid = -1;
};

} // namespace test

/// In a gtest test: skips it when Xvfb is not installed, fails it when the display cannot be started.
#define ARENA_REQUIRE_DISPLAY()                                                                              \
    do                                                                                                       \
    {                                                                                                        \
        std::string arenaDisplayReason;                                                                      \
        const auto arenaDisplayStatus = ::test::VirtualDisplay::Require(&arenaDisplayReason);                \
        if (arenaDisplayStatus == ::test::VirtualDisplay::eStatus::NotInstalled) GTEST_SKIP() << arenaDisplayReason; \
        ASSERT_EQ(arenaDisplayStatus, ::test::VirtualDisplay::eStatus::Ready) << arenaDisplayReason;         \
    } while (false)
