// Pass 3 of the GLES 3 renderer: outlines. Each outline marks its meshes' silhouette in the stencil
// buffer, then draws the meshes pushed out along their smoothed normals outside the mark; the mark
// reference counts up per outline, so one stencil clear serves up to 255 outlines.

#include "engine/gles3/Gles3RendererInternal.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace engine
{

using namespace gles3;

void Gles3Renderer::Impl::DrawOutlines()
{
    if (outlines.empty()) return;
    const float widthScale = static_cast<float>(size.y) / std::max(settings.outlineReferenceHeight, 1.0f);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    int ref = 0;
    for (Outline* outline : outlines)
    {
        if (outline->Width() <= 0.0f || outline->GetColor().w <= 0.0f) continue;
        outlineScratch.clear();
        outline->GetGameObject().GetComponentsInChildren(outlineScratch);
        if (outlineScratch.empty()) continue;
        if (++ref > 255)
        {
            glClear(GL_STENCIL_BUFFER_BIT);
            ref = 1;
        }
        // 1. Mark the silhouette, whole (depth is not tested, so hidden parts count as well).
        glDisable(GL_DEPTH_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, ref, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        for (int pass = 0; pass < 2; ++pass)
        {
            // Pass 0 marks, pass 1 draws the pushed-out hull outside the mark.
            if (pass == 1)
            {
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glStencilFunc(GL_NOTEQUAL, ref, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                if (outline->Mode() == Outline::eMode::OutlineAll) glDisable(GL_DEPTH_TEST);
                else
                {
                    glEnable(GL_DEPTH_TEST);
                    glDepthFunc(outline->Mode() == Outline::eMode::OutlineVisible ? GL_LEQUAL : GL_GREATER);
                }
                if (outline->GetColor().w < 0.999f)
                {
                    glEnable(GL_BLEND);
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                }
            }
            const float width = pass == 0 ? 0.0f : outline->Width() * widthScale;
            for (int skinnedPass = 0; skinnedPass < 2; ++skinnedPass)
            {
                const Program& program = P(skinnedPass ? eShader::OutlineSkinned : eShader::Outline);
                UseLit(program);
                glUniform1f(program.width, width);
                glUniform4fv(program.color, 1, &outline->GetColor().x);
                for (Renderer* r : outlineScratch)
                {
                    if (!r->IsActiveAndEnabled()) continue;
                    if (skinnedPass == 0)
                    {
                        if (auto* mesh = dynamic_cast<MeshRenderer*>(r)) DrawMesh(program, *mesh, false);
                    }
                    else if (auto* skin = dynamic_cast<SkinnedMeshRenderer*>(r))
                        DrawSkinned(program, *skin, false);
                }
            }
            glDisable(GL_CULL_FACE);
        }
        glDisable(GL_BLEND);
        ++stats.outlines;
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

} // namespace engine
