#pragma once
// A static mesh drawn with its materials.

#include "engine/render/Renderer.h"

#include <string>

namespace engine
{

class MeshRenderer : public Renderer
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;


    /// Asset path of the mesh ("Meshes/Arena/Border.mesh"); "" draws nothing.
    const std::string& Mesh() const { return m_Mesh; }
    void SetMesh(std::string i_Path) { m_Mesh = std::move(i_Path); }

  private:
    std::string m_Mesh;
};

} // namespace engine
