// Pass 4 of the GLES 3 renderer: see-through world items, blended without writing depth, back to
// front within each sorting order. Quads of consecutive sprites, lines, trails and particles share
// one batch upload; a see-through mesh between them flushes the batch so the order holds.

#include "engine/gles3/Gles3RendererInternal.h"

#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>

namespace engine
{

using namespace gles3;

void Gles3Renderer::Impl::DrawWorldItems()
{
    if (worldItems.empty()) return;
    for (WorldItem& item : worldItems) item.depth = DepthOf(item.component->GetTransform().Position());
    std::sort(worldItems.begin(), worldItems.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Program& quad = P(eShader::Quad);
    const auto flush = [&] {
        if (batch.Empty()) return;
        glUseProgram(quad.id);
        glDisable(GL_CULL_FACE);
        stats.drawCalls += batch.Draw(quad, viewProj);
    };
    for (const WorldItem& item : worldItems)
    {
        switch (item.kind)
        {
        case WorldItem::eKind::Mesh:
        {
            flush();
            const Program& lit = P(eShader::Lit);
            UseLit(lit);
            DrawMesh(lit, *static_cast<MeshRenderer*>(item.component), true);
            ++stats.meshes;
            break;
        }
        case WorldItem::eKind::Sprite: AddSprite(*static_cast<SpriteRenderer*>(item.component)); break;
        case WorldItem::eKind::Line: AddLine(*static_cast<LineRenderer*>(item.component)); break;
        case WorldItem::eKind::Trail: AddTrail(*static_cast<TrailRenderer*>(item.component)); break;
        case WorldItem::eKind::Particles: AddParticles(*static_cast<ParticleSystem*>(item.component)); break;
        }
    }
    flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace engine
