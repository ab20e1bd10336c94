/*
 * Resolves a mesh path to a built-in shape shared by the whole process, and copies that shape for
 * a holder that wants to edit it.
 */
#include "engine/render/MeshFilter.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <array>

namespace engine
{

const std::string& MeshFilter::MeshPath() const
{
    // This component's own path wins over the renderer's.
    if (m_MeshPath.empty())
        if (const MeshRenderer* renderer = GetComponent<MeshRenderer>()) return renderer->Mesh();
    return m_MeshPath;
}

const MeshData& MeshFilter::SharedMesh() const
{
    static const MeshData s_Empty;
    // One copy per built-in shape for the whole process: shared meshes are never edited.
    static const std::array<MeshData, 5> s_Shapes = {
        BuildBuiltinMesh(eBuiltinMesh::Box), BuildBuiltinMesh(eBuiltinMesh::Sphere),
        BuildBuiltinMesh(eBuiltinMesh::Capsule), BuildBuiltinMesh(eBuiltinMesh::Quad),
        BuildBuiltinMesh(eBuiltinMesh::Cylinder)};
    const std::optional<eBuiltinMesh> shape = BuiltinMeshFromPath(MeshPath());
    // The enum value is the array index, so s_Shapes must keep the order of eBuiltinMesh.
    return shape ? s_Shapes[static_cast<std::size_t>(*shape)] : s_Empty;
}

MeshData& MeshFilter::MakeMeshUnique()
{
    // Copies the shape named at the first call; a later path change does not alter the copy.
    if (!m_Own) m_Own = std::make_unique<MeshData>(SharedMesh());
    return *m_Own;
}

void MeshFilter::Reflect(Reflector& io_Reflector) { io_Reflector.Field("Mesh", m_MeshPath); }

} // namespace engine
