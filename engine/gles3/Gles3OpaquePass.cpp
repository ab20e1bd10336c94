// Pass 2 of the GLES 3 renderer: opaque meshes, depth-tested and written, lit by the frame's light.
// A mesh whose material colour is see-through is handed to pass 4 (Gles3TransparentPass.cpp) instead.

#include "engine/gles3/Gles3RendererInternal.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine
{

using namespace gles3;

void Gles3Renderer::Impl::DrawOpaque()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);

    const Program& lit = P(eShader::Lit);
    UseLit(lit);
    for (MeshRenderer* m : meshes)
    {
        if (MaterialColor(*m).w < 0.999f)
        {
            worldItems.push_back({m->SortingOrder(), DepthOf(m->GetTransform().Position()), sequence++,
                                  WorldItem::eKind::Mesh, m});
            continue;
        }
        DrawMesh(lit, *m, true);
        ++stats.meshes;
    }
    const Program& litSkinned = P(eShader::LitSkinned);
    UseLit(litSkinned);
    for (SkinnedMeshRenderer* s : skinned)
    {
        DrawSkinned(litSkinned, *s, true);
        ++stats.skinnedMeshes;
    }
    glBindVertexArray(0);
}

} // namespace engine
