// Built by a test that expects the build to fail: the engine's core includes a header of the UI
// toolkit, a room above it that it does not link.
#include "engine/ui/Canvas.h"
