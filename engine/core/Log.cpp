/*
 * Writes log lines to standard error through one shared helper; an atomic switch gates
 * informational and warning lines, while errors skip it.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>

namespace engine::Log
{
namespace
{
std::atomic<bool> s_Enabled{true};

void Write(const char* i_Prefix, std::string_view i_Message)
{
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", i_Prefix, static_cast<int>(i_Message.size()), i_Message.data());
}
} // namespace

void SetEnabled(bool i_Enabled) { s_Enabled = i_Enabled; }
bool IsEnabled() { return s_Enabled; }

void Info(std::string_view i_Message)
{
    if (s_Enabled) Write("", i_Message);
}

void Warning(std::string_view i_Message)
{
    if (s_Enabled) Write("warning: ", i_Message);
}

void Error(std::string_view i_Message) { Write("error: ", i_Message); }

} // namespace engine::Log
