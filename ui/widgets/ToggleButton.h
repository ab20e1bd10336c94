#pragma once
// Two-state toggle buttons: a title, a plain (ToggleButton) or extended (ToggleButton2.h) button, and an
// image pair that shows the state. The settings screen's MUSIC, SFX and VIBRATION rows are
// ToggleButtons; ToggleButton slides its knob (the image toggle's object) between the "offPosition"
// and "onPosition" markers, ToggleButton2 only swaps the images.
//
// Both call their callback (OnToggle) on every state set, including the one each makes when it is
// enabled, so the owner's switch always matches what is shown. Set(title, state, callback) reports
// the state to the callback it replaces, then keeps the new one.
//
// Parts are found by name when the component is created: the button among the children, the rich
// text "Title", the image toggle among the children, the "offPosition" / "onPosition" markers
// (siblings of the knob, so their local positions are the knob's goals).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "core/SceneRefs.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class GameObject;
class RichText;
} // namespace engine

namespace TavrinSDKSlim
{
class ExtendedButton;
class ImageToggle;
} // namespace TavrinSDKSlim

namespace TavrinSDKSlim::UI
{

/// The new state of a toggle.
using ToggleCallback = std::function<void(bool i_State)>;

class ToggleButton : public engine::Component, public ISceneRefs
{
  public:
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::RichText> m_Title;
    engine::Ref<ImageToggle> m_ToggleImage;
    engine::Ref<engine::GameObject> m_OffPosition;
    engine::Ref<engine::GameObject> m_OnPosition;
    ToggleCallback OnToggle;
    bool m_isOn = false;

    /// Finds the parts by name (see the header).
    void SetRefs() override;
    void Awake() override;
    /// Listens to the button's clicks; shows the current state at once (calling OnToggle).
    void OnEnable() override;
    /// Drops every click listener of the button.
    void OnDisable() override;
    /// Title text, then SetState(i_State, false) (which reports to the previous callback), then the
    /// callback is kept.
    virtual void Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback);
    /// Moves the knob to the state's marker (0.25 s, out-circular, when animated; at once otherwise),
    /// shows the images, stores the state and calls OnToggle.
    virtual void SetState(bool i_SetTrue, bool i_Animate);
    /// A click: the other state, animated.
    virtual void OnButtonDown();

    /// Field: "m_isOn".
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim::UI
