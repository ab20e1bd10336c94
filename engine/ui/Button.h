#pragma once
// Buttons: a pressable element with click, down and up notifications and a colour transition.
//
// Interactable. A button reacts only while its own flag is set and every canvas group above allows
// interaction. A button that does not react still takes the press (its graphic blocks the pointer),
// so nothing beneath it is clicked either.
//
// Notifications, raised only while interactable: OnPointerDownEvent when the pointer goes down on
// it, OnPointerUpEvent when that press ends (wherever the pointer is then), OnClick when the press
// ends over the button itself. Derived buttons override the handler methods and call the base.
//
// Colour transition. The target graphic (by default the first graphic on the button's object)
// gets a tint from the colour block, times its multiplier: disabled while not interactable,
// pressed while held, normal otherwise. The tint is applied when the state changes and after every
// frame's updates, so a canvas group that turns interaction off is shown by the next frame.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>

namespace engine
{

class Graphic;

/// The tints of a button's states.
struct ColorBlock
{
    Color normalColor = colors::White;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f; ///< applied to every state's colour
    float fadeDuration = 0.1f;    ///< seconds of the cross-fade the backend may draw

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
    void Reflect(Reflector& io_Reflector);
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    enum class eTransition : std::uint8_t
    {
        None = 0,
        ColorTint = 1,
    };
    enum class eState : std::uint8_t
    {
        Normal = 0,
        Pressed = 1,
        Disabled = 2,
    };

    /// The button's own flag (canvas groups may still block it; see IsInteractable).
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool i_Interactable);
    /// The flag and every canvas group above allow interaction, and the button is enabled and active.
    bool IsInteractable() const;

    eTransition Transition() const { return m_Transition; }
    void SetTransition(eTransition i_Transition);
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& i_Colors);
    /// The graphic the transition tints, or none.
    const Ref<Graphic>& TargetGraphic() const { return m_TargetGraphic; }
    void SetTargetGraphic(Graphic* i_Graphic);

    /// Clicks: handlers added with an owner, removed by owner or all at once (Clear).
    Event<>& OnClick() { return m_OnClick; }
    Event<const PointerEventData&>& OnPointerDownEvent() { return m_OnDown; }
    Event<const PointerEventData&>& OnPointerUpEvent() { return m_OnUp; }

    /// True between a pointer-down on the button and the end of that press.
    bool IsPressed() const { return m_Pressed; }
    eState CurrentState() const;

    void OnPointerDown(const PointerEventData& i_Event) override;
    void OnPointerUp(const PointerEventData& i_Event) override;
    void OnPointerClick(const PointerEventData& i_Event) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  protected:
    /// Re-applies the colour transition for the current state.
    void ApplyTransition();

  private:
    bool m_Interactable = true;
    eTransition m_Transition = eTransition::ColorTint;
    ColorBlock m_Colors;
    Ref<Graphic> m_TargetGraphic;
    Event<> m_OnClick;
    Event<const PointerEventData&> m_OnDown;
    Event<const PointerEventData&> m_OnUp;
    bool m_Pressed = false;
};

} // namespace engine
