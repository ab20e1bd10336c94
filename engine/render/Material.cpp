/*
 * Copies materials and looks up their texture properties by name. Texture setters go through Slot,
 * which adds a missing entry, while getters go through FindSlot, which adds nothing and lets them
 * fall back to a default.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine
{

std::shared_ptr<Material> Material::InstanceOf(const Material& i_Source)
{
    // The tables are copied by value, so later changes to the instance leave the source alone.
    auto copy = std::make_shared<Material>(i_Source);
    copy->m_Name = i_Source.m_Name + " (Instance)";
    copy->m_AssetPath.clear();
    return copy;
}

bool Material::HasProperty(std::string_view i_Name) const
{
    // Generic, because the four tables hold different value types.
    auto named = [&](const auto& entry) { return entry.first == i_Name; };
    return std::any_of(m_Colors.begin(), m_Colors.end(), named) ||
           std::any_of(m_Floats.begin(), m_Floats.end(), named) ||
           std::any_of(m_Vectors.begin(), m_Vectors.end(), named) ||
           std::any_of(m_Textures.begin(), m_Textures.end(), named);
}

Material::TextureSlot& Material::Slot(std::string_view i_Name)
{
    for (auto& [name, slot] : m_Textures)
        if (name == i_Name) return slot;
    // The reference lasts only until another slot is added, since the vector may then reallocate;
    // the setters use it at once.
    return m_Textures.emplace_back(std::string(i_Name), TextureSlot{}).second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view i_Name) const
{
    for (const auto& [name, slot] : m_Textures)
        if (name == i_Name) return &slot;
    return nullptr;
}

void Material::SetTexture(std::string_view i_Name, std::string i_Path)
{
    // Replaces the path alone; an offset or scale set earlier stays.
    Slot(i_Name).path = std::move(i_Path);
}

const std::string& Material::GetTexture(std::string_view i_Name) const
{
    // Static, so the returned reference outlives the call.
    static const std::string s_None;
    const TextureSlot* slot = FindSlot(i_Name);
    return slot ? slot->path : s_None;
}

void Material::SetTextureOffset(std::string_view i_Name, const glm::vec2& i_Offset)
{
    Slot(i_Name).offset = i_Offset;
}

glm::vec2 Material::GetTextureOffset(std::string_view i_Name) const
{
    const TextureSlot* slot = FindSlot(i_Name);
    return slot ? slot->offset : glm::vec2(0.0f);
}

void Material::SetTextureScale(std::string_view i_Name, const glm::vec2& i_Scale)
{
    Slot(i_Name).scale = i_Scale;
}

glm::vec2 Material::GetTextureScale(std::string_view i_Name) const
{
    const TextureSlot* slot = FindSlot(i_Name);
    // Scale 1 leaves UVs unchanged, where 0 would collapse them.
    return slot ? slot->scale : glm::vec2(1.0f);
}

} // namespace engine
