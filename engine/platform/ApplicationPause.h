#pragma once
// The application being paused (minimised, sent to the background) and resumed.
//
// The window edge raises it on the game thread, at the platform-events step of a frame, and only when
// the state changes; a headless run never pauses. Listeners are the game's own (analytics reports it,
// an SDK is re-activated on resume).

#include "engine/core/Event.h"

namespace engine
{

/// true: the application was paused; false: it was resumed.
inline Event<bool> OnApplicationPause;

} // namespace engine
