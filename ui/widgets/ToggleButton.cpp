/*
 * Joins a child button, a title, an image pair and two position markers into one on/off switch.
 * Awake looks the children up, OnEnable starts listening for clicks, and both Set and a click go
 * through SetState, which places the knob, swaps its images, stores the state and notifies
 * OnToggle.
 */
#include "ui/widgets/ToggleButton.h"

#include "core/ExtensionMethods.h"
#include "engine/assets/Reflector.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "ui/widgets/ImageToggle.h"

namespace TavrinSDKSlim::UI
{

// ---------------------------------------------------------------------------------------------
// ToggleButton
// ---------------------------------------------------------------------------------------------

void ToggleButton::SetRefs()
{
    engine::GameObject& self = GetGameObject();
    m_Button = self.GetComponentInChildren<engine::Button>(true);
    m_Title = ExtensionMethods::FindDeepChild<engine::RichText>(self, "Title");
    m_ToggleImage = self.GetComponentInChildren<ImageToggle>(true);
    m_OffPosition = ExtensionMethods::FindDeepChild(self, "offPosition");
    m_OnPosition = ExtensionMethods::FindDeepChild(self, "onPosition");
}

void ToggleButton::Awake()
{
    SetRefs();
}

void ToggleButton::OnEnable()
{
    if (engine::Button* button = m_Button.Get()) button->OnClick().Add(this, [this] { OnButtonDown(); });
    // Snaps the knob to the stored state at each showing; a callback that is already bound is
    // notified here too.
    SetState(m_isOn, false);
}

void ToggleButton::OnDisable()
{
    // Empties the button's whole click list, not just the entry added in OnEnable.
    if (engine::Button* button = m_Button.Get()) button->OnClick().Clear();
}

void ToggleButton::Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback)
{
    if (engine::RichText* title = m_Title.Get()) title->SetText(i_Title);
    SetState(i_State, false);
    // Assigned after SetState, so the new callback is not told of the initial state; one bound
    // earlier still is.
    OnToggle = std::move(i_Callback);
}

void ToggleButton::SetState(bool i_SetTrue, bool i_Animate)
{
    // Stops a slide still under way, which would otherwise keep pulling the knob towards the
    // previous marker.
    engine::Tweens().Kill(engine::ObjectRef(this));
    const engine::GameObject* marker = (i_SetTrue ? m_OnPosition : m_OffPosition).Get();
    if (ImageToggle* knob = m_ToggleImage.Get())
    {
        if (marker)
        {
            engine::Transform& t = knob->GetTransform();
            const glm::vec3 goal = marker->GetTransform().LocalPosition();
            if (i_Animate)
                engine::DOLocalMove(t, goal, 0.25f)
                    .SetEase(engine::Ease::OutCirc)
                    .SetTarget(engine::ObjectRef(this));
            else
                t.SetLocalPosition(goal);
        }
        knob->Set(i_SetTrue);
    }
    // Stored before the callback runs, so a handler that reads m_isOn sees the new value. The
    // callback runs even when the state is unchanged.
    m_isOn = i_SetTrue;
    if (OnToggle) OnToggle(i_SetTrue);
}

void ToggleButton::OnButtonDown()
{
    engine::Tweens().Kill(engine::ObjectRef(this));
    SetState(!m_isOn, true);
}

void ToggleButton::Reflect(engine::Reflector& r)
{
    r.Field("m_isOn", m_isOn);
}

} // namespace TavrinSDKSlim::UI
