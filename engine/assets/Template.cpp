// Templates and template fields; parsing, building, writing and the library are files of their own
// (see TemplateInternal.h).

#include "engine/assets/Template.h"

#include "engine/assets/TemplateInternal.h"

namespace engine
{

Template::Template() = default;
Template::~Template() = default;

bool Template::RootHasComponent(std::string_view i_Type) const
{
    if (m_Root->nested) return m_Root->nested->RootHasComponent(i_Type);
    for (const detail::TemplateComponent& component : m_Root->components)
        if (component.type == i_Type) return true;
    return false;
}

const std::string& Template::Name() const
{
    const detail::TemplateNode* node = m_Root.get();
    // A root that only nests another template and keeps its name takes that template's name.
    while (!node->name && node->nested)
        node = node->nested->m_Root.get();
    static const std::string k_Unnamed = "GameObject";
    return node->name ? *node->name : k_Unnamed;
}

const std::string& TemplateRef::Path() const
{
    static const std::string k_None;
    return m_Template ? m_Template->AssetPath() : k_None;
}

} // namespace engine
