// The GLES 3 renderer's mesh drawing, shared by the opaque, outline and see-through passes: material
// colour and desaturation, face winding, built-in meshes, and skinned meshes with their bindings
// (SkinBinding.h), made on first draw and kept while the renderer, its mesh and its bones stay.
//
// Sections: [meshes] [skins].
//
// Limits: submeshes (material slots past 0) and mesh files are not drawn as such. Meshes must have at
// most 65 536 vertices.

#include "engine/gles3/Gles3RendererInternal.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinBinding.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <optional>

namespace engine
{

using namespace gles3;

// ---------------------------------------------------------------------------------------------
// [meshes]
// ---------------------------------------------------------------------------------------------

Color Gles3Renderer::Impl::MaterialColor(const Renderer& i_Renderer, Color i_Default) const
{
    const MaterialPtr& material = i_Renderer.SharedMaterial();
    return material && material->HasProperty(Material::k_Color) ? material->MainColor() : i_Default;
}

float Gles3Renderer::Impl::MaterialDesaturate(const Renderer& i_Renderer) const
{
    const MaterialPtr& material = i_Renderer.SharedMaterial();
    return material ? std::clamp(material->GetFloat("_Desaturate"), 0.0f, 1.0f) : 0.0f;
}

const GpuMesh* Gles3Renderer::Impl::BuiltinFor(const std::string& i_Path)
{
    const std::optional<eBuiltinMesh> shape = BuiltinMeshFromPath(i_Path);
    return shape ? &builtin[static_cast<std::size_t>(*shape)] : nullptr;
}

void Gles3Renderer::Impl::UseLit(const Program& i_Program) const
{
    glUseProgram(i_Program.id);
    glUniformMatrix4fv(i_Program.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(i_Program.lightDir, 1, &lightDir.x);
    glUniform3fv(i_Program.lightColor, 1, &lightColor.x);
    glUniform3f(i_Program.ambient, settings.ambient.x, settings.ambient.y, settings.ambient.z);
    glUniform2fv(i_Program.viewport, 1, &viewportSize.x);
}

void Gles3Renderer::Impl::SetFrontFace(const glm::mat4& i_Model)
{
    // The camera's view mirrors z (it looks along +Z, GL eyes along -Z), and a model may mirror too:
    // outward faces wind clockwise on screen when exactly one of them does.
    const bool mirrored = (glm::determinant(glm::mat3(view)) < 0.0f) != (glm::determinant(glm::mat3(i_Model)) < 0.0f);
    const GLenum face = mirrored ? GL_CW : GL_CCW;
    if (face != frontFace)
    {
        glFrontFace(face);
        frontFace = face;
    }
}

void Gles3Renderer::Impl::DrawMesh(const Program& i_Program, MeshRenderer& i_Renderer, bool i_SetMaterial)
{
    const GpuMesh* mesh = BuiltinFor(i_Renderer.Mesh());
    if (!mesh) return;
    const glm::mat4 model = i_Renderer.GetTransform().LocalToWorldMatrix();
    SetFrontFace(model);
    if (mesh->closed) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    if (i_SetMaterial)
    {
        const Color c = MaterialColor(i_Renderer);
        glUniform4fv(i_Program.color, 1, &c.x);
        glUniform1f(i_Program.desaturate, MaterialDesaturate(i_Renderer));
    }
    glUniformMatrix4fv(i_Program.model, 1, GL_FALSE, &model[0][0]);
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
}

// ---------------------------------------------------------------------------------------------
// [skins]
// ---------------------------------------------------------------------------------------------

namespace
{

BoneShape ShapeOf(const GameObject& i_Bone, float i_Inflate)
{
    BoneShape shape;
    shape.bindPose = i_Bone.GetTransform().LocalToWorldMatrix();
    std::vector<Collider*> colliders;
    i_Bone.GetComponents(colliders);
    for (const Collider* c : colliders)
    {
        if (c->IsTrigger()) continue;
        shape.center = c->Center();
        if (const auto* s = dynamic_cast<const SphereCollider*>(c))
        {
            shape.kind = BoneShape::eKind::Sphere;
            shape.radius = s->Radius() * i_Inflate;
        }
        else if (const auto* k = dynamic_cast<const CapsuleCollider*>(c))
        {
            shape.kind = BoneShape::eKind::Capsule;
            shape.radius = k->Radius() * i_Inflate;
            // The caps grow with the radius; the straight part keeps its length.
            shape.height = std::max(k->Height() - 2.0f * k->Radius(), 0.0f) + 2.0f * shape.radius;
            shape.direction = k->Direction();
        }
        else if (const auto* b = dynamic_cast<const BoxCollider*>(c))
        {
            shape.kind = BoneShape::eKind::Box;
            shape.size = b->Size() * i_Inflate;
        }
        break;
    }
    return shape;
}

} // namespace

Gles3Renderer::Impl::SkinEntry* Gles3Renderer::Impl::SkinFor(SkinnedMeshRenderer& i_Renderer)
{
    const auto& bones = i_Renderer.Bones();
    auto it = skins.find(i_Renderer.InstanceId());
    if (it != skins.end())
    {
        SkinEntry& e = it->second;
        bool same = e.mesh == i_Renderer.Mesh() && e.boneCells.size() == std::min(bones.size(), k_MaxSkinBones);
        for (std::size_t i = 0; same && i < e.boneCells.size(); ++i) same = e.boneCells[i] == bones[i].Cell().get();
        if (same) return &e;
        DestroyMesh(e.gpu);
        skins.erase(it);
    }
    // Bind in the pose the bones have now.
    SkinEntry e;
    e.renderer = &i_Renderer;
    e.mesh = i_Renderer.Mesh();
    std::vector<BoneShape> shapes;
    for (std::size_t i = 0; i < std::min(bones.size(), k_MaxSkinBones); ++i)
    {
        e.boneCells.push_back(bones[i].Cell().get());
        if (const GameObject* bone = bones[i].Get()) shapes.push_back(ShapeOf(*bone, i_Renderer.Inflate()));
        else shapes.push_back(BoneShape{}); // a bone already gone: its vertices stay where they are bound
        e.inverseBind.push_back(glm::inverse(shapes.back().bindPose));
    }
    MeshData mesh;
    if (const std::optional<eBuiltinMesh> shape = BuiltinMeshFromPath(e.mesh))
    {
        mesh = BuildBuiltinMesh(*shape);
        mesh.Transform(i_Renderer.GetTransform().LocalToWorldMatrix());
    }
    else if (!shapes.empty())
        mesh = BuildBodyMesh(shapes);
    // Nothing to draw is remembered too (an entry without a mesh), so it is not bound again each frame.
    if (!mesh.vertices.empty() && mesh.vertices.size() <= 65535) e.gpu = UploadSkinnedMesh(BindSkin(mesh, shapes));
    return &skins.emplace(i_Renderer.InstanceId(), std::move(e)).first->second;
}

void Gles3Renderer::Impl::DrawSkinned(const Program& i_Program, SkinnedMeshRenderer& i_Renderer, bool i_SetMaterial)
{
    if (i_Renderer.Mesh().empty()) return;
    SkinEntry* skin = SkinFor(i_Renderer);
    if (!skin->gpu.vao) return;
    boneScratch.clear();
    const auto& bones = i_Renderer.Bones();
    for (std::size_t i = 0; i < skin->inverseBind.size(); ++i)
    {
        const GameObject* bone = i < bones.size() ? bones[i].Get() : nullptr;
        // A destroyed bone keeps its bind pose: B = P, so B * inverse(P) is the identity.
        boneScratch.push_back(bone ? bone->GetTransform().LocalToWorldMatrix() * skin->inverseBind[i] : glm::mat4(1.0f));
    }
    if (boneScratch.empty()) boneScratch.push_back(glm::mat4(1.0f));
    glEnable(GL_CULL_FACE);
    if (i_SetMaterial)
    {
        const Color c = MaterialColor(i_Renderer);
        glUniform4fv(i_Program.color, 1, &c.x);
        glUniform1f(i_Program.desaturate, MaterialDesaturate(i_Renderer));
    }
    // The bones pose the mesh in the world; the renderer's own local scale then squashes that pose
    // about the root bone, in the renderer's axes, so a body can bulge and stretch without touching
    // the bodies and colliders it is skinned to. At scale 1 this is the identity.
    glm::mat4 squash(1.0f);
    const glm::vec3 scale = i_Renderer.GetTransform().LocalScale();
    if (scale != glm::vec3(1.0f))
    {
        const GameObject* root = i_Renderer.RootBone().Get();
        const glm::vec3 pivot = (root ? root->GetTransform() : i_Renderer.GetTransform()).Position();
        const glm::mat4 axes = glm::mat4_cast(i_Renderer.GetTransform().Rotation());
        squash = glm::translate(glm::mat4(1.0f), pivot) * axes * glm::scale(glm::mat4(1.0f), scale) *
                 glm::transpose(axes) * glm::translate(glm::mat4(1.0f), -pivot);
    }
    SetFrontFace(squash);
    glUniformMatrix4fv(i_Program.model, 1, GL_FALSE, &squash[0][0]);
    glUniformMatrix4fv(i_Program.bones, static_cast<GLsizei>(boneScratch.size()), GL_FALSE, &boneScratch[0][0][0]);
    glBindVertexArray(skin->gpu.vao);
    glDrawElements(GL_TRIANGLES, skin->gpu.indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
}

void Gles3Renderer::Impl::ForgetDeadSkins()
{
    for (auto it = skins.begin(); it != skins.end();)
    {
        if (!it->second.renderer)
        {
            DestroyMesh(it->second.gpu);
            it = skins.erase(it);
        }
        else
            ++it;
    }
}

} // namespace engine
