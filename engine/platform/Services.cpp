/*
 * One file-local pointer backs the slot, and the getter reads it on each call, so an Install takes
 * effect at the next Haptics() call.
 */
#include "engine/platform/Services.h"

#include "engine/platform/Haptics.h"

namespace engine
{
namespace
{
HapticsService* s_Haptics = nullptr;
} // namespace

HapticsService& Services::NullHaptics()
{
    static NullHapticsService s_Null;
    return s_Null;
}

HapticsService& Services::Haptics() { return s_Haptics ? *s_Haptics : NullHaptics(); }

HapticsService* Services::Install(HapticsService* i_Service)
{
    HapticsService* previous = s_Haptics;
    s_Haptics = i_Service;
    return previous;
}

} // namespace engine
