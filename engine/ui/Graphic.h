#pragma once
// Graphics: the visible UI elements (images and text labels).
//
// The colour a graphic is drawn with is
//   EffectiveColor = Color * Tint * (1, 1, 1, alpha of the canvas groups above)
// where Color is what game code authors and animates, and Tint belongs to the element's button: its
// colour transition (normal, pressed, disabled) writes the tint, so a button press never overwrites
// the colour a screen gave its image.
//
// Every graphic needs a RectTransform; one is added on its creation hook when the object has none.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

namespace engine
{

class Canvas;
class RectTransform;

class Graphic : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& i_Color) { m_Color = i_Color; }
    /// Shorthand for changing the colour's alpha only.
    void SetAlpha(float i_Alpha) { m_Color.w = i_Alpha; }

    /// The button transition's multiplier (white when no button tints this graphic).
    const Color& Tint() const { return m_Tint; }
    void SetTint(const Color& i_Tint) { m_Tint = i_Tint; }
    /// Colour times tint, alpha times the canvas groups' alpha.
    Color EffectiveColor() const;

    /// The material drawn with; null means the backend's default UI material. Shared: a caller
    /// that wants its own copy makes one (Material::InstanceOf) and sets it.
    const MaterialPtr& GetMaterial() const { return m_Material; }
    void SetMaterial(MaterialPtr i_Material) { m_Material = std::move(i_Material); }

    /// Whether the pointer can hit this graphic (and so block what lies beneath).
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool i_Target) { m_RaycastTarget = i_Target; }
    /// True when the screen point hits this graphic: a live raycast target whose rectangle holds
    /// the point. Canvas groups are the event system's concern, not the graphic's.
    virtual bool Raycast(const glm::vec2& i_Screen) const;

    RectTransform* GetRectTransform() const;
    /// The nearest canvas above (this object included), or nullptr.
    Canvas* GetCanvas() const;

    void Awake() override;

  private:
    Color m_Color = colors::White;
    Color m_Tint = colors::White;
    MaterialPtr m_Material;
    bool m_RaycastTarget = true;
};

} // namespace engine
