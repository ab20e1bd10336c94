// Canvas graphics for the GLES 3 renderer: images and labels as quads of the shared batch.
//
// An image covers its rectangle (RectTransform::LocalRect through its object's local-to-world
// matrix, so rotation, scale and punches show); with PreserveAspect the quad shrinks to the sprite's
// aspect, centred. A Filled image passes its fill to the fragment shader, which cuts it in the quad's
// uv square:
//   Horizontal / Vertical  the part within `amount` of the origin edge
//   Radial90               a quarter sweep around the origin corner (BottomLeft, TopLeft, TopRight,
//                          BottomRight), from one edge toward the other
//   Radial180              a half sweep around the middle of the origin edge (Bottom, Left, Top, Right)
//   Radial360              a full sweep around the centre, starting at the origin side (Bottom,
//                          Right, Top, Left)
// Clockwise sweeps turn clockwise as seen on screen.

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/gles3/Gles3Internal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gles3
{
namespace
{

/// The material's colour and desaturation applied on top of a graphic's own colour.
void ApplyMaterial(const Graphic& i_Graphic, Color& io_Color, float& o_Desaturate)
{
    o_Desaturate = 0.0f;
    if (const MaterialPtr& material = i_Graphic.GetMaterial())
    {
        if (material->HasProperty(Material::k_Color)) io_Color *= material->MainColor();
        o_Desaturate = std::clamp(material->GetFloat("_Desaturate"), 0.0f, 1.0f);
    }
}

/// Screen pixels one local unit of `i_Object` covers.
float PixelsPerUnit(const CanvasDraw& i_Draw, const glm::mat4& i_LocalToWorld)
{
    const float worldPerLocal = glm::length(glm::vec3(i_LocalToWorld[0]));
    if (!i_Draw.camera) return worldPerLocal; // screen space: world units are pixels
    const Camera& cam = *i_Draw.camera;
    if (cam.Orthographic()) return worldPerLocal * i_Draw.screenHeight / (2.0f * cam.OrthographicSize());
    const float depth = std::max(cam.WorldToScreenPoint(glm::vec3(i_LocalToWorld[3])).z, cam.NearClipPlane());
    return worldPerLocal * i_Draw.screenHeight / (2.0f * depth * std::tan(glm::radians(cam.FieldOfView()) * 0.5f));
}

void AddImage(CanvasDraw& io_Draw, const Image& i_Image)
{
    Color color = i_Image.EffectiveColor();
    float desaturate = 0.0f;
    ApplyMaterial(i_Image, color, desaturate);
    if (color.w <= 0.0f) return;
    const bool filled = i_Image.Type() == Image::eType::Filled;
    if (filled && i_Image.FillAmount() <= 0.0f) return;
    const RectTransform* rect = i_Image.GetRectTransform();
    if (!rect) return;

    const auto* raw = dynamic_cast<const RawImage*>(&i_Image);
    const TextureInfo& texture = raw && raw->HasPixels()
                                     ? io_Draw.textures->Pixels(raw->InstanceId(), raw->PixelWidth(), raw->PixelHeight(),
                                                                raw->Pixels().data(), raw->Revision())
                                     : io_Draw.textures->Get(i_Image.Sprite());
    Rect r = rect->LocalRect();
    if (i_Image.PreserveAspect() && r.size.x > 0.0f && r.size.y > 0.0f)
    {
        const float spriteAspect = static_cast<float>(texture.width) / static_cast<float>(texture.height);
        const glm::vec2 fitted = r.size.x / r.size.y > spriteAspect ? glm::vec2(r.size.y * spriteAspect, r.size.y)
                                                                   : glm::vec2(r.size.x, r.size.x / spriteAspect);
        r = {r.Center() - fitted * 0.5f, fitted};
    }
    const glm::mat4 m = io_Draw.turn * rect->GetTransform().LocalToWorldMatrix();
    const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec2 lo = r.Min(), hi = r.Max();
    QuadState state{texture.id, false, desaturate, {}};
    if (filled)
        state.fill = ImageFill(static_cast<int>(i_Image.FillMethod()), i_Image.FillOrigin(), i_Image.FillAmount(),
                               i_Image.FillClockwise());
    io_Draw.batch->AddQuad(state, {at(lo.x, lo.y), {0, 0}, color}, {at(lo.x, hi.y), {0, 1}, color},
                           {at(hi.x, hi.y), {1, 1}, color}, {at(hi.x, lo.y), {1, 0}, color});
    ++io_Draw.graphics;
}

void AddLabel(CanvasDraw& io_Draw, const TextBase& i_Label)
{
    Color color = i_Label.EffectiveColor();
    float desaturate = 0.0f;
    ApplyMaterial(i_Label, color, desaturate);
    if (color.w <= 0.0f || i_Label.GetText().empty()) return;
    const RectTransform* rect = i_Label.GetRectTransform();
    if (!rect) return;
    const glm::mat4 m = io_Draw.turn * rect->GetTransform().LocalToWorldMatrix();
    io_Draw.text->AddText(*io_Draw.batch, i_Label, rect->LocalRect(), m, PixelsPerUnit(io_Draw, m), color, desaturate);
    ++io_Draw.graphics;
}

void AddObject(CanvasDraw& io_Draw, const GameObject& i_Object, bool i_IsCanvasRoot)
{
    if (!i_Object.ActiveInHierarchy()) return;
    if (!i_IsCanvasRoot)
        if (const Canvas* nested = i_Object.GetComponent<Canvas>(); nested && nested->Enabled() && nested->OverrideSorting())
            return;
    for (std::size_t i = 0; i < i_Object.ComponentCount(); ++i)
    {
        const Component& c = i_Object.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(&c)) AddImage(io_Draw, *image);
        else if (const auto* label = dynamic_cast<const TextBase*>(&c)) AddLabel(io_Draw, *label);
    }
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) AddObject(io_Draw, i_Object.Child(i), false);
}

} // namespace

void AddCanvasGraphics(CanvasDraw& io_Draw, const Canvas& i_Canvas)
{
    io_Draw.turn = io_Draw.camera ? i_Canvas.ReadingTurn(*io_Draw.camera) : glm::mat4(1.0f);
    AddObject(io_Draw, i_Canvas.GetGameObject(), true);
}

FillParams ImageFill(int i_Method, int i_Origin, float i_Amount, bool i_Clockwise)
{
    FillParams f;
    if (i_Amount >= 1.0f) return f;
    constexpr float k_Pi = glm::pi<float>();
    const float sign = i_Clockwise ? -1.0f : 1.0f;
    switch (static_cast<Image::eFillMethod>(i_Method))
    {
    case Image::eFillMethod::Horizontal:
        f.mode = 1;
        f.axis = i_Origin == Image::Right ? glm::vec3(-1.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        f.limit = i_Amount;
        break;
    case Image::eFillMethod::Vertical:
        f.mode = 1;
        f.axis = i_Origin == Image::Top ? glm::vec3(0.0f, -1.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
        f.limit = i_Amount;
        break;
    case Image::eFillMethod::Radial90:
    {
        static const glm::vec2 k_Corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const int o = std::clamp(i_Origin, 0, 3);
        const glm::vec2 q = glm::vec2(0.5f) - k_Corner[o]; // toward the inside
        // Clockwise starts 45 degrees counter-clockwise of the diagonal, and the other way round.
        const glm::vec2 start = i_Clockwise ? glm::vec2(q.x - q.y, q.x + q.y) : glm::vec2(q.x + q.y, q.y - q.x);
        f = {2, glm::vec3(0.0f), k_Corner[o], glm::normalize(start), sign, i_Amount * k_Pi * 0.5f};
        break;
    }
    case Image::eFillMethod::Radial180:
    {
        static const glm::vec2 k_Edge[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        const int o = std::clamp(i_Origin, 0, 3);
        const glm::vec2 n = glm::normalize(glm::vec2(0.5f) - k_Edge[o]);
        const glm::vec2 start = i_Clockwise ? glm::vec2(-n.y, n.x) : glm::vec2(n.y, -n.x);
        f = {2, glm::vec3(0.0f), k_Edge[o], start, sign, i_Amount * k_Pi};
        break;
    }
    case Image::eFillMethod::Radial360:
    {
        static const glm::vec2 k_Start[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        f = {2, glm::vec3(0.0f), glm::vec2(0.5f), k_Start[std::clamp(i_Origin, 0, 3)], sign, i_Amount * 2.0f * k_Pi};
        break;
    }
    }
    return f;
}

} // namespace engine::gles3
