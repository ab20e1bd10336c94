#pragma once
// A mesh deformed by a skeleton of scene objects.
//
// The bones are ordinary game objects (a character's body parts); the window backend reads their
// world transforms each frame to pose the mesh. Per-vertex weights belong to the mesh asset and
// are the backend's concern, so nothing here depends on them.
//
// Squash. The renderer's own local scale deforms the posed mesh about the root bone's position, in
// the renderer's axes: a scale of (1.2, 0.8, 1) draws the body wider and shorter while its bones,
// bodies and colliders stay as they are. At scale 1 the pose is drawn as the bones give it.

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace engine
{

class SkinnedMeshRenderer : public Renderer
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;


    /// Asset path of the skinned mesh; "" draws nothing.
    const std::string& Mesh() const { return m_Mesh; }
    void SetMesh(std::string i_Path) { m_Mesh = std::move(i_Path); }

    /// Bone objects in the mesh's bone order. Checked handles: a destroyed bone reads as none and
    /// the backend keeps its bind pose.
    const std::vector<Ref<GameObject>>& Bones() const { return m_Bones; }
    void SetBones(std::vector<Ref<GameObject>> i_Bones) { m_Bones = std::move(i_Bones); }
    /// The object the skeleton hangs from (bounds are computed around it), or none.
    const Ref<GameObject>& RootBone() const { return m_RootBone; }
    void SetRootBone(Ref<GameObject> i_Root) { m_RootBone = std::move(i_Root); }

    /// Keep updating the pose when off screen (characters fall out of view and back).
    /// A mesh path the backend does not know is built from the bones' collider shapes; each shape's
    /// thickness (radius, box size) is multiplied by this factor (at least 0.1, default 1), so a body
    /// can look softer and chunkier than what it collides with.
    float Inflate() const { return m_Inflate; }
    void SetInflate(float i_Factor) { m_Inflate = i_Factor < 0.1f ? 0.1f : i_Factor; }
    bool UpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool i_Update) { m_UpdateWhenOffscreen = i_Update; }

  private:
    std::string m_Mesh;
    std::vector<Ref<GameObject>> m_Bones;
    Ref<GameObject> m_RootBone;
    bool m_UpdateWhenOffscreen = false;
    float m_Inflate = 1.0f;
};

} // namespace engine
