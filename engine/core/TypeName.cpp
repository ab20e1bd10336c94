/*
 * Demangles a runtime type name through the C++ ABI and writes each "::" as a dot, so a::b::C
 * gives a.b.C.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine
{

std::string DottedTypeName(const std::type_info& i_Type)
{
    int status = 0;
    // The demangler allocates with malloc, hence std::free; if it fails, the raw mangled name is
    // used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(i_Type.name(), nullptr, nullptr, &status),
                                                    std::free);
    const std::string_view name = status == 0 && demangled ? demangled.get() : i_Type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
        {
            dotted.push_back('.');
            ++i;
        }
        else
            dotted.push_back(name[i]);
    }
    return dotted;
}

} // namespace engine
