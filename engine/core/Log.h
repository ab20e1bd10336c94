#pragma once
// The engine's own logger. Informational lines can be switched off (the shipped game does so at
// start-up); errors about the user's data (a store moved aside, an asset that failed to load) are
// always written, because hiding them would lose information the player or developer needs.

#include <string_view>

namespace engine::Log
{

/// Switches informational and warning lines on or off; errors are always written.
void SetEnabled(bool i_Enabled);
bool IsEnabled();

void Info(std::string_view i_Message);
void Warning(std::string_view i_Message);
/// Always written to standard error.
void Error(std::string_view i_Message);

} // namespace engine::Log
