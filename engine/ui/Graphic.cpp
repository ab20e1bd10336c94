/*
 * Supplies what graphics share: a colour combined at read time and a hit test that rejects
 * inactive or non-target graphics before doing any geometry.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

Color Graphic::EffectiveColor() const
{
    Color c = m_Color * m_Tint;
    // Only alpha takes the group factor: 0.8 under groups giving 0.5 becomes 0.4.
    c.w *= CanvasGroup::AlphaAt(GetGameObject());
    return c;
}

bool Graphic::Raycast(const glm::vec2& i_Screen) const
{
    if (!m_RaycastTarget || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = GetRectTransform();
    // Without a rectangle nothing is hit.
    return rect && rect->ContainsScreenPoint(i_Screen);
}

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

void Graphic::Awake() { RectTransform::Require(GetGameObject()); }

} // namespace engine
