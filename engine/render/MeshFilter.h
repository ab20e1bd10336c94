#pragma once
// The mesh holder of an object: which mesh its MeshRenderer draws, as CPU data that code may edit.
//
// The shared mesh is the built-in shape the renderer's mesh path names (BuiltinMeshes.h), made once
// per shape and shared by every holder. A holder that is to change its vertices (texture-coordinate
// scrolling) first asks for its own copy with MakeMeshUnique(); later reads of Mesh() see that
// copy. The copy lives as long as the holder.

#include "engine/core/Component.h"
#include "engine/render/BuiltinMeshes.h"

#include <memory>
#include <string>

namespace engine
{

class MeshFilter : public Component
{
  public:
    /// The mesh path of the MeshRenderer on the same object (or "Mesh" when authored here).
    const std::string& MeshPath() const;
    void SetMeshPath(std::string i_Path) { m_MeshPath = std::move(i_Path); }

    /// The shared built-in mesh the path names, or an empty mesh when it names none. Valid while the
    /// process runs.
    const MeshData& SharedMesh() const;
    /// Gives this holder its own copy of the shared mesh (once; later calls return the same copy).
    MeshData& MakeMeshUnique();
    /// The holder's own copy when it has one, else the shared mesh.
    const MeshData& Mesh() const { return m_Own ? *m_Own : SharedMesh(); }
    bool HasOwnMesh() const { return m_Own != nullptr; }
    /// Raised (as a counter) each time the own copy's vertices are written back, so a backend can
    /// re-upload only changed meshes.
    std::uint64_t Revision() const { return m_Revision; }
    void MarkChanged() { ++m_Revision; }

    /// "Mesh": a mesh path; empty takes the MeshRenderer's.
    void Reflect(Reflector& io_Reflector) override;

  private:
    std::string m_MeshPath;
    std::unique_ptr<MeshData> m_Own;
    std::uint64_t m_Revision = 0;
};

} // namespace engine
