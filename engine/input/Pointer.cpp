#include "engine/input/Pointer.h"

namespace engine
{

PointerState& Pointer::State()
{
    // One pointer for the process, like the screen: there is one window and one touch surface.
    static PointerState s_State;
    return s_State;
}

} // namespace engine
