#pragma once
// Reads and writes an enum field by its value names, with the names given at the call. Keeping the
// names local to the Reflect function (instead of specialising EnumNames) means every translation
// unit sees the same enum the same way, whichever headers it includes.

#include "engine/assets/Reflector.h"

#include <span>
#include <string_view>

namespace engine
{

/// `i_Names`: every value with the name templates use for it; numbers are accepted as well.
template <class E> void ReflectEnum(Reflector& io_Reflector, std::string_view i_Field, E& io_Value,
                                    std::span<const EnumEntry> i_Names)
{
    if (!io_Reflector.EnterField(i_Field)) return;
    long long v = static_cast<long long>(io_Value);
    io_Reflector.Enum(v, i_Names);
    io_Value = static_cast<E>(v);
    io_Reflector.Leave();
}

} // namespace engine
