/*
 * Keeps two maps in step, name to factory and type to name, so templates can create components by
 * name and live components can be written back under it. Add checks both maps before it inserts,
 * so a conflict throws with the registry unchanged.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/assets/ReflectorContext.h"

#include <stdexcept>

namespace engine
{

ComponentRegistry& ComponentRegistry::Global()
{
    // Built on first use, so it is ready whenever the first caller asks for it.
    static ComponentRegistry s_Registry;
    return s_Registry;
}

void ComponentRegistry::Add(std::string i_Name, const std::type_info& i_Type, AddFunction i_Add)
{
    if (i_Name.empty()) throw std::logic_error("a component type name cannot be empty");
    const std::type_index type(i_Type);
    if (auto it = m_ByName.find(i_Name); it != m_ByName.end())
    {
        if (it->second.type == type) return;
        throw std::logic_error("component name \"" + i_Name +
                               "\" is already registered for another type than " + DemangledTypeName(i_Type));
    }
    if (auto it = m_ByType.find(type); it != m_ByType.end())
        throw std::logic_error(DemangledTypeName(i_Type) + " is already registered as \"" + it->second +
                               "\"");
    // Must come before the next line, which moves i_Name away.
    m_ByType.emplace(type, i_Name);
    m_ByName.emplace(std::move(i_Name), Entry{type, i_Add});
}

ComponentRegistry::AddFunction ComponentRegistry::Find(std::string_view i_Name) const
{
    auto it = m_ByName.find(i_Name);
    return it == m_ByName.end() ? nullptr : it->second.add;
}

std::string_view ComponentRegistry::NameOf(const std::type_info& i_Type) const
{
    auto it = m_ByType.find(std::type_index(i_Type));
    // The view points into the string stored in the map, so it must not outlive the registry.
    return it == m_ByType.end() ? std::string_view{} : std::string_view(it->second);
}

std::vector<std::string> ComponentRegistry::Names() const
{
    std::vector<std::string> out;
    out.reserve(m_ByName.size());
    // std::map iterates in key order, which is what makes the result sorted.
    for (const auto& [name, entry] : m_ByName)
        out.push_back(name);
    return out;
}

} // namespace engine
