/*
 * Scrolls textures from a position held in the component itself. UVPanner fills m_UVs in Start,
 * advances it in Update and copies it out through WriteBack; UVPannerPerformance does the same
 * with a single material offset. After start-up neither reads its position back, so outside edits
 * to those coordinates or that offset are overwritten at the next update.
 */
#include "gameplay/UVPanner.h"

#include "engine/assets/Reflector.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

#include <cmath>

namespace TavrinSDKSlim
{

namespace
{
// Offsets wrap at whole texture repeats, so a prop that scrolls for hours keeps its float precision.
glm::vec2 Wrap(glm::vec2 i_Offset) { return i_Offset - glm::floor(i_Offset); }
} // namespace

void UVPanner::Start()
{
    // An authored holder wins over the one on the same object. With neither, m_UVs stays empty and
    // Update does nothing.
    m_Mesh = engine::Ref<engine::MeshFilter>(MeshFilter ? MeshFilter.Get() : GetComponent<engine::MeshFilter>());
    if (!m_Mesh) return;
    const engine::MeshData& mesh = m_Mesh.Get()->MakeMeshUnique();
    m_UVs.resize(mesh.vertices.size());
    // UVScale is applied only here, so changing it after Start has no effect.
    for (std::size_t i = 0; i < m_UVs.size(); ++i) m_UVs[i] = mesh.vertices[i].uv * UVScale;
    WriteBack();
}

void UVPanner::Update()
{
    if (!m_Mesh || m_UVs.empty()) return;
    const glm::vec2 step = UVPanDirection * AnimationSpeed * engine::Time().DeltaTime();
    for (glm::vec2& uv : m_UVs) uv += step;
    WriteBack();
}

void UVPanner::WriteBack()
{
    engine::MeshFilter* holder = m_Mesh.Get();
    if (!holder) return;
    engine::MeshData& mesh = holder->MakeMeshUnique();
    // The mesh may no longer have the vertex count captured in Start; the smaller count keeps both
    // arrays in bounds.
    const std::size_t n = std::min(mesh.vertices.size(), m_UVs.size());
    for (std::size_t i = 0; i < n; ++i) mesh.vertices[i].uv = m_UVs[i];
    holder->MarkChanged();
}

void UVPanner::Reflect(engine::Reflector& r)
{
    r.Field("AnimationSpeed", AnimationSpeed);
    r.Field("UVPanDirection", UVPanDirection);
    r.Field("UVScale", UVScale);
    r.Field("MeshFilter", MeshFilter);
}

void UVPannerPerformance::Awake()
{
    if (Material) return;
    // The shared material is tested first, so an own instance is requested only when there is one
    // to copy.
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>())
        if (renderer->SharedMaterial()) Material = renderer->GetMaterial();
}

void UVPannerPerformance::Update()
{
    if (!Material) return;
    Material->SetTextureOffset(TextureName, m_TextureOffset);
    // An offset of 0.95 advanced by 0.1 wraps to 0.05, and one of -0.1 wraps to 0.9, so scrolling
    // backwards also stays within one repeat.
    m_TextureOffset = Wrap(m_TextureOffset + AnimationDir * AnimationSpeed * engine::Time().DeltaTime());
}

void UVPannerPerformance::Reflect(engine::Reflector& r)
{
    engine::ReflectMaterial(r, "Material", Material);
    r.Field("TextureName", TextureName);
    r.Field("AnimationSpeed", AnimationSpeed);
    r.Field("AnimationDir", AnimationDir);
}

} // namespace TavrinSDKSlim
