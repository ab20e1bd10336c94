#pragma once
// Full, namespace-qualified type names written with dots ("TavrinSDKSlim.StorageManager"), as the
// game shows them in object names.

#include <string>
#include <typeinfo>

namespace engine
{

/// The demangled name of a type with "::" written as ".".
std::string DottedTypeName(const std::type_info& i_Type);

template <class T> const std::string& FullTypeName()
{
    static const std::string s_Name = DottedTypeName(typeid(T));
    return s_Name;
}

/// The class name without namespaces ("Screen_Welcome").
template <class T> const std::string& ShortTypeName()
{
    static const std::string s_Name = [] {
        const std::string& full = FullTypeName<T>();
        const auto dot = full.rfind('.');
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }();
    return s_Name;
}

} // namespace engine
