// The quads of the GLES 3 renderer's see-through pass: sprites, line and trail strips facing the
// camera, and particles, added to the frame's quad batch.

#include "engine/gles3/Gles3RendererInternal.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <tuple>

namespace engine
{

using namespace gles3;

// i_Point maps an index to a position, a full width and a colour. It is called three times per
// step, for the point and its two neighbours, so it must give the same answer for an index each
// time and not count its calls. A strip of n points yields n - 1 quads, and adjoining quads share
// their two edge vertices, so no gap opens at a bend.
template <class F> void Gles3Renderer::Impl::AddStrip(std::size_t i_Count, const QuadState& i_State, F&& i_Point)
{
    // Besides skipping strips with nothing to span, this keeps the divisor i_Count - 1 below from
    // being zero or wrapping around.
    if (i_Count < 2) return;
    const bool ortho = camera->Orthographic();
    // Each point's two edge vertices lie across the strip's direction and the view direction, so the
    // strip always faces the camera.
    QuadVertex previous[2];
    for (std::size_t i = 0; i < i_Count; ++i)
    {
        const auto [p, width, color] = i_Point(i);
        // The index is clamped at both ends, so an end point takes its direction from its one
        // neighbour and an inner point from the line between both neighbours. For points at x = 0,
        // 1 and 3 the middle tangent is 3 - 0 = 3; its length does not matter, because side is
        // normalized later.
        const glm::vec3 before = std::get<0>(i_Point(i > 0 ? i - 1 : i));
        const glm::vec3 after = std::get<0>(i_Point(i + 1 < i_Count ? i + 1 : i));
        glm::vec3 tangent = after - before;
        // Coinciding neighbours give no direction; an arbitrary axis stands in so that the cross
        // product has something to work with.
        if (glm::dot(tangent, tangent) < 1e-12f) tangent = glm::vec3(1.0f, 0.0f, 0.0f);
        // Orthographic view rays are parallel, so one direction serves all points; in perspective
        // the direction to the eye differs per point.
        const glm::vec3 toEye = ortho ? -cameraForward : cameraPosition - p;
        glm::vec3 side = glm::cross(tangent, toEye);
        // A strip seen end-on has its tangent parallel to the view, and the cross product
        // vanishes. World up replaces the view direction, and if the tangent is vertical too, up
        // itself becomes the side. Without these fallbacks normalize would divide by zero and give
        // NaN vertices.
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(tangent, glm::vec3(0.0f, 1.0f, 0.0f));
        if (glm::dot(side, side) < 1e-12f) side = glm::vec3(0.0f, 1.0f, 0.0f);
        side = glm::normalize(side) * (width * 0.5f);
        // The texture runs along the strip by point index, not by distance: five points get 0,
        // 0.25, 0.5, 0.75 and 1 however they are spaced.
        const float v = static_cast<float>(i) / static_cast<float>(i_Count - 1);
        const QuadVertex a{p - side, {v, 0.0f}, color};
        const QuadVertex b{p + side, {v, 1.0f}, color};
        if (i > 0)
        {
            // The corners go round the outline; swapping a and b here would make the quad cross
            // itself.
            batch.AddQuad(i_State, previous[0], previous[1], b, a);
            ++stats.quads;
        }
        previous[0] = a;
        previous[1] = b;
    }
}

void Gles3Renderer::Impl::AddSprite(SpriteRenderer& i_Sprite)
{
    if (i_Sprite.Sprite().empty()) return;
    // The material's "_MainTex" offset and scale move the texture inside the quad (scrolling props);
    // a moved texture is drawn from its wrapping copy so that it tiles.
    const MaterialPtr& material = i_Sprite.SharedMaterial();
    const glm::vec2 offset = material ? material->GetTextureOffset("_MainTex") : glm::vec2(0.0f);
    const glm::vec2 scale = material ? material->GetTextureScale("_MainTex") : glm::vec2(1.0f);
    const bool moved = offset != glm::vec2(0.0f) || scale != glm::vec2(1.0f);
    const TextureInfo& t = moved ? textures.GetRepeating(i_Sprite.Sprite()) : textures.Get(i_Sprite.Sprite());
    const Color color = i_Sprite.GetColor() * MaterialColor(i_Sprite);
    if (color.w <= 0.0f) return;
    const glm::mat4 m = i_Sprite.GetTransform().LocalToWorldMatrix();
    // The quad is centred on the object's origin: a worldSize of 2 by 1 spans -1..1 and -0.5..0.5
    // before the transform is applied.
    const glm::vec2 h = t.worldSize * 0.5f;
    float u0 = i_Sprite.FlipX() ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = i_Sprite.FlipY() ? 1.0f : 0.0f, v1 = 1.0f - v0;
    // The flip has already swapped the ends, so scale and offset act on flipped coordinates. With
    // FlipX, scale 2 and offset 0.25, u0 becomes 2.25 and u1 becomes 0.25.
    u0 = u0 * scale.x + offset.x;
    u1 = u1 * scale.x + offset.x;
    v0 = v0 * scale.y + offset.y;
    v1 = v1 * scale.y + offset.y;
    const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    batch.AddQuad({t.id, false, MaterialDesaturate(i_Sprite), {}}, {at(-h.x, -h.y), {u0, v0}, color},
                  {at(-h.x, h.y), {u0, v1}, color}, {at(h.x, h.y), {u1, v1}, color}, {at(h.x, -h.y), {u1, v0}, color});
    ++stats.quads;
}

void Gles3Renderer::Impl::AddLine(LineRenderer& i_Line)
{
    const auto& points = i_Line.Positions();
    if (points.size() < 2) return;
    const MaterialPtr& material = i_Line.SharedMaterial();
    const TextureInfo& t = material ? textures.Get(material->GetTexture("_MainTex")) : textures.White();
    const Color tint = MaterialColor(i_Line);
    const glm::mat4 m = i_Line.UseWorldSpace() ? glm::mat4(1.0f) : i_Line.GetTransform().LocalToWorldMatrix();
    // A loop gets one extra index, which the modulo below wraps to the first point: with 4 points
    // n is 5, and index 4 reads point 0 with f = 1.
    const std::size_t n = points.size() + (i_Line.Loop() ? 1 : 0);
    AddStrip(n, {t.id, false, MaterialDesaturate(i_Line), {}}, [&](std::size_t i) {
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        const glm::vec3 p(m * glm::vec4(points[i % points.size()], 1.0f));
        return std::tuple{p, i_Line.WidthAt(f), i_Line.ColorAt(f) * tint};
    });
}

void Gles3Renderer::Impl::AddTrail(TrailRenderer& i_Trail)
{
    const std::size_t committed = i_Trail.PointCount();
    // One committed point is enough, since the head supplies the second; n is therefore at least 2
    // and the division by n - 1 is sound.
    if (committed == 0) return;
    const MaterialPtr& material = i_Trail.SharedMaterial();
    const TextureInfo& t = material ? textures.Get(material->GetTexture("_MainTex")) : textures.White();
    const Color tint = MaterialColor(i_Trail);
    // The committed points, oldest first, then the object itself as the head.
    const glm::vec3 head = i_Trail.GetTransform().Position();
    const std::size_t n = committed + 1;
    AddStrip(n, {t.id, false, MaterialDesaturate(i_Trail), {}}, [&](std::size_t i) {
        // Width and colour are looked up by distance in index from the head, against the order of
        // the points: with n = 4, index 0 (the oldest) gives 1 and index 3 (the head) gives 0.
        const float fromHead = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        const glm::vec3 p = i < committed ? i_Trail.PointAt(i).position : head;
        return std::tuple{p, i_Trail.WidthAt(fromHead), i_Trail.ColorAt(fromHead) * tint};
    });
}

void Gles3Renderer::Impl::AddParticles(ParticleSystem& i_System)
{
    if (i_System.ParticleCount() == 0) return;
    const auto* look = i_System.GetComponent<ParticleSystemRenderer>();
    const MaterialPtr* material = look ? &look->SharedMaterial() : nullptr;
    // A missing renderer component, a missing material and an empty path all end in the soft
    // procedural sprite.
    const std::string* texturePath = material && *material ? &(*material)->GetTexture("_MainTex") : nullptr;
    const TextureInfo& t = texturePath && !texturePath->empty() ? textures.Get(*texturePath)
                                                                 : textures.Procedural(eProceduralSprite::Soft);
    const Color tint = look ? MaterialColor(*look) : colors::White;
    const QuadState state{t.id, false, look ? MaterialDesaturate(*look) : 0.0f, {}};
    const bool local = i_System.SimulationSpace() == eSimulationSpace::Local;
    const glm::mat4 m = local ? i_System.GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
    // The length of the matrix's first column is the scale along x, which sizes the particle in
    // both directions even under a non-uniform scale.
    const float sizeScale = local ? glm::length(glm::vec3(m[0])) : 1.0f;
    const glm::quat rotation = camera->GetTransform().Rotation();
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const bool stretch = look && look->RenderMode() == ParticleSystemRenderer::eRenderMode::Stretch;
    for (const Particle& particle : i_System.Particles())
    {
        const glm::vec3 p(m * glm::vec4(particle.position, 1.0f));
        const glm::vec2 half = glm::vec2(particle.size) * (0.5f * sizeScale);
        glm::vec3 ax = right * half.x, ay = up * half.y;
        // A particle almost at rest has no usable direction to normalize and keeps the
        // camera-aligned axes set above.
        if (stretch && glm::dot(particle.velocity, particle.velocity) > 1e-8f)
        {
            // Stretched particles lie along their velocity, as long as they move in a tenth of a second.
            const glm::vec3 v = glm::vec3(m * glm::vec4(particle.velocity, 0.0f));
            const glm::vec3 along = glm::normalize(v);
            glm::vec3 across = glm::cross(along, cameraPosition - p);
            // Motion straight towards or away from the eye leaves no sideways direction, so the
            // particle stays a plain billboard.
            if (glm::dot(across, across) > 1e-12f)
            {
                ax = glm::normalize(across) * half.x;
                // The 0.05 applies to each side of the centre. At speed 10 with half.y = 0.1 the
                // half length is 0.1 + 0.5 = 0.6, so the quad is 1.2 long.
                ay = along * (half.y + glm::length(v) * 0.05f);
            }
        }
        const Color c = particle.color * tint;
        batch.AddQuad(state, {p - ax - ay, {0, 0}, c}, {p - ax + ay, {0, 1}, c}, {p + ax + ay, {1, 1}, c},
                      {p + ax - ay, {1, 0}, c});
        ++stats.quads;
    }
}

} // namespace engine
