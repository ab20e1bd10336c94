/*
 * Turns presses and setting changes into a tint on the target graphic and into raised events. The
 * visible state is not stored: setters, the press and release handlers and the enable hooks call
 * ApplyTransition, which derives it afresh from the press flag, the button's own flag and the
 * canvas groups above. LateUpdate repeats this because a group changes without telling the button.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine
{

void Button::SetInteractable(bool i_Interactable)
{
    m_Interactable = i_Interactable;
    ApplyTransition();
}

bool Button::IsInteractable() const
{
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetGameObject());
}

void Button::SetTransition(eTransition i_Transition)
{
    m_Transition = i_Transition;
    // ApplyTransition returns early for None, so without this reset the last tint would stay on
    // the graphic.
    if (i_Transition == eTransition::None)
        if (Graphic* g = m_TargetGraphic.Get()) g->SetTint(colors::White);
    ApplyTransition();
}

void Button::SetColors(const ColorBlock& i_Colors)
{
    m_Colors = i_Colors;
    ApplyTransition();
}

void Button::SetTargetGraphic(Graphic* i_Graphic)
{
    if (Graphic* old = m_TargetGraphic.Get(); old && old != i_Graphic) old->SetTint(colors::White);
    m_TargetGraphic = i_Graphic;
    ApplyTransition();
}

Button::eState Button::CurrentState() const
{
    // Disabled wins over a held press; if interaction returns during the hold, the button shows
    // pressed again.
    if (!IsInteractable()) return eState::Disabled;
    return m_Pressed ? eState::Pressed : eState::Normal;
}

void Button::ApplyTransition()
{
    if (m_Transition != eTransition::ColorTint) return;
    Graphic* g = m_TargetGraphic.Get();
    if (!g) return;
    Color tint = m_Colors.normalColor;
    switch (CurrentState())
    {
    case eState::Normal:
        break;
    case eState::Pressed:
        tint = m_Colors.pressedColor;
        break;
    case eState::Disabled:
        tint = m_Colors.disabledColor;
        break;
    }
    g->SetTint(tint * m_Colors.colorMultiplier);
}

void Button::OnPointerDown(const PointerEventData& i_Event)
{
    m_Pressed = true;
    ApplyTransition();
    if (IsInteractable()) m_OnDown.Raise(i_Event);
}

void Button::OnPointerUp(const PointerEventData& i_Event)
{
    m_Pressed = false;
    ApplyTransition();
    if (IsInteractable()) m_OnUp.Raise(i_Event);
}

void Button::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable()) m_OnClick.Raise();
}

void Button::Awake()
{
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyTransition(); }

void Button::OnDisable()
{
    // The press is dropped here, so a button disabled while held does not come back pressed.
    m_Pressed = false;
    ApplyTransition();
}

void Button::LateUpdate() { ApplyTransition(); }

} // namespace engine
