/*
 * Keeps a renderer's material slots and replaces a shared material by a private copy when one is
 * first requested, with m_Owned recording which slots already hold a copy.
 */
#include "engine/render/Renderer.h"

namespace engine
{

const MaterialPtr& Renderer::SharedMaterial() const
{
    // The method returns a reference, so the empty case needs a null pointer that outlives the
    // call.
    static const MaterialPtr s_None;
    return m_Materials.empty() ? s_None : m_Materials.front();
}

void Renderer::SetSharedMaterial(MaterialPtr i_Material)
{
    if (m_Materials.empty())
    {
        m_Materials.push_back(std::move(i_Material));
        m_Owned.push_back(false);
        return;
    }
    m_Materials[0] = std::move(i_Material);
    m_Owned[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> i_Materials)
{
    m_Materials = std::move(i_Materials);
    m_Owned.assign(m_Materials.size(), false);
}

const MaterialPtr& Renderer::Instance(std::size_t i_Slot)
{
    MaterialPtr& slot = m_Materials[i_Slot];
    // The slot must exist. A null one is returned as it is and stays unowned.
    if (slot && !m_Owned[i_Slot])
    {
        slot = Material::InstanceOf(*slot);
        m_Owned[i_Slot] = true;
    }
    return slot;
}

const MaterialPtr& Renderer::GetMaterial()
{
    if (m_Materials.empty()) return SharedMaterial();
    return Instance(0);
}

const std::vector<MaterialPtr>& Renderer::GetMaterials()
{
    for (std::size_t i = 0; i < m_Materials.size(); ++i) Instance(i);
    return m_Materials;
}

} // namespace engine
