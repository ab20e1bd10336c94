/*
 * Picks the build flag at compile time from ARENA_DEVELOPMENT and passes the logger switch to
 * engine::Log.
 */
#include "core/Debug.h"

#include "engine/core/Log.h"

bool Debug::isDebugBuild()
{
#ifdef ARENA_DEVELOPMENT
    return true;
#else
    return false;
#endif
}

void Debug::SetEngineLoggerEnabled(bool i_Enabled) { engine::Log::SetEnabled(i_Enabled); }

bool Debug::EngineLoggerEnabled() { return engine::Log::IsEnabled(); }
