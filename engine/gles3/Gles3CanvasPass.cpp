// The canvas passes of the GLES 3 renderer: world-space canvases (last of pass 4, depth-tested with
// the world's camera) and screen-space canvases (pass 5, in Screen pixels over everything), each in
// sorting order. Their graphics are gathered by Gles3Ui.cpp.
//
// Limits: sliced and tiled images are drawn as simple ones.

#include "engine/gles3/Gles3RendererInternal.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine
{

using namespace gles3;

void Gles3Renderer::Impl::DrawCanvases(bool i_WorldSpace)
{
    if (canvases.empty()) return;
    std::sort(canvases.begin(), canvases.end(), [](const CanvasItem& a, const CanvasItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    CanvasDraw draw;
    draw.batch = &batch;
    draw.textures = &textures;
    draw.text = &text;
    draw.camera = i_WorldSpace ? camera : nullptr;
    draw.screenHeight = Screen::Size().y;
    for (const CanvasItem& item : canvases)
    {
        if (item.canvas->IsScreenSpace() == i_WorldSpace) continue;
        if (!i_WorldSpace) item.canvas->Refresh();
        AddCanvasGraphics(draw, *item.canvas);
    }
    stats.graphics += draw.graphics;
    if (batch.Empty()) return;

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glm::mat4 projection = viewProj;
    if (i_WorldSpace)
        glEnable(GL_DEPTH_TEST);
    else
    {
        // Screen-space canvases are laid out in Screen pixels, origin bottom-left.
        glDisable(GL_DEPTH_TEST);
        glViewport(0, 0, size.x, size.y);
        const glm::vec2 screen = glm::max(Screen::Size(), glm::vec2(1.0f));
        projection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -100000.0f, 100000.0f);
    }
    const Program& quad = P(eShader::Quad);
    glUseProgram(quad.id);
    stats.drawCalls += batch.Draw(quad, projection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine
