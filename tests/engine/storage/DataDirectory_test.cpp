/*
 * Checks the order in which the data directory is chosen, by running each case under temporary
 * values of XDG_DATA_HOME and HOME. The expected fallback path comes from the same user database
 * entry that the system holds for the current user.
 */
#include "engine/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{

// Sets or unsets one environment variable for a scope and puts the old value back afterwards.
class ScopedEnvironment
{
  public:
    ScopedEnvironment(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Copied at once, because changing the variable can invalidate the pointer getenv
            // returned.
            m_Old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { m_Old ? setenv(m_Name, m_Old->c_str(), 1) : unsetenv(m_Name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(DataDirectory, FollowsXdgThenHomeThenTheUserDatabase)
{
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    // Copied because getpwuid returns storage that a later call may overwrite.
    const std::string userHome = user->pw_dir;

    struct Case
    {
        const char* xdgDataHome; // null: unset
        const char* home;        // null: unset
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/arena"},
        {"relative/data", "/home/p", "/home/p/.local/share/arena"}, // relative XDG values are ignored
        {"", "/home/p", "/home/p/.local/share/arena"},
        {nullptr, "/home/p", "/home/p/.local/share/arena"},
        {nullptr, nullptr, userHome + "/.local/share/arena"},
        {nullptr, "", userHome + "/.local/share/arena"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        // Both guards end with each iteration, so every case starts from the real environment.
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataDirectory("arena"), std::filesystem::path(c.expected));
    }
}

} // namespace
