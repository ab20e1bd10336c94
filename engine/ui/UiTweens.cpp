/*
 * Builds tweens that animate one property of a UI component through its own getter and setter.
 * Each function captures the component's address in two lambdas, hands them to the current tween
 * manager with the end value and duration, and names the component as the tween's target. The
 * getter supplies the value the motion starts from and the setter receives the steps, so whatever
 * the setter does for ordinary callers also happens while tweening.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

// The getters and setters hold plain references: the tween's target is the same component, and a
// tween whose target is destroyed is killed before it could call them again.

Tween DOFade(CanvasGroup& io_Group, float i_To, float i_Duration)
{
    // The lambdas copy this pointer because they run after the function has returned, when a
    // reference to the local would dangle. SetTarget() ties the tween's life to the component,
    // which keeps the copied pointer from being used after the component is gone.
    CanvasGroup* g = &io_Group;
    return Tweens()
        .To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, i_To, i_Duration)
        .SetTarget(ObjectRef(g));
}

Tween DOFade(Graphic& io_Graphic, float i_To, float i_Duration)
{
    Graphic* g = &io_Graphic;
    // Only the fourth channel is read and written, so a colour change made elsewhere during the
    // fade is kept.
    return Tweens()
        .To([g] { return g->GetColor().w; }, [g](float a) { g->SetAlpha(a); }, i_To, i_Duration)
        .SetTarget(ObjectRef(g));
}

Tween DOColor(Graphic& io_Graphic, const Color& i_To, float i_Duration)
{
    Graphic* g = &io_Graphic;
    return Tweens()
        .To([g] { return g->GetColor(); }, [g](glm::vec4 c) { g->SetColor(c); }, i_To, i_Duration)
        .SetTarget(ObjectRef(g));
}

Tween DOFillAmount(Image& io_Image, float i_To, float i_Duration)
{
    Image* image = &io_Image;
    return Tweens()
        .To([image] { return image->FillAmount(); }, [image](float v) { image->SetFillAmount(v); }, i_To,
            i_Duration)
        .SetTarget(ObjectRef(image));
}

Tween DOAnchorPos(RectTransform& io_Rect, const glm::vec2& i_To, float i_Duration)
{
    RectTransform* r = &io_Rect;
    return Tweens()
        .To([r] { return r->AnchoredPosition(); }, [r](glm::vec2 p) { r->SetAnchoredPosition(p); }, i_To,
            i_Duration)
        .SetTarget(ObjectRef(r));
}

Tween DOAnchorPosX(RectTransform& io_Rect, float i_To, float i_Duration)
{
    RectTransform* r = &io_Rect;
    // The y is read again at each step instead of being captured once, so an x and a y tween can
    // run on the same element together. If x reaches 40 while the other tween has y at 7, this
    // writes (40, 7).
    return Tweens()
        .To([r] { return r->AnchoredPosition().x; },
            [r](float x) { r->SetAnchoredPosition({x, r->AnchoredPosition().y}); }, i_To, i_Duration)
        .SetTarget(ObjectRef(r));
}

Tween DOAnchorPosY(RectTransform& io_Rect, float i_To, float i_Duration)
{
    RectTransform* r = &io_Rect;
    return Tweens()
        .To([r] { return r->AnchoredPosition().y; },
            [r](float y) { r->SetAnchoredPosition({r->AnchoredPosition().x, y}); }, i_To, i_Duration)
        .SetTarget(ObjectRef(r));
}

Tween DOAnchorPos3D(RectTransform& io_Rect, const glm::vec3& i_To, float i_Duration)
{
    RectTransform* r = &io_Rect;
    return Tweens()
        .To([r] { return r->AnchoredPosition3D(); }, [r](glm::vec3 p) { r->SetAnchoredPosition3D(p); }, i_To,
            i_Duration)
        .SetTarget(ObjectRef(r));
}

Tween DOSizeDelta(RectTransform& io_Rect, const glm::vec2& i_To, float i_Duration)
{
    RectTransform* r = &io_Rect;
    return Tweens()
        .To([r] { return r->SizeDelta(); }, [r](glm::vec2 s) { r->SetSizeDelta(s); }, i_To, i_Duration)
        .SetTarget(ObjectRef(r));
}

} // namespace engine
