/*
 * Runs a two-state switch whose enabling, set-up and presses all pass through SetState, so the
 * images, m_isOn and the callback change together; a part that was not found is skipped.
 */
#include "ui/widgets/ToggleButton2.h"

#include "core/ExtensionMethods.h"
#include "engine/assets/Reflector.h"
#include "engine/ui/RichText.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/widgets/ImageToggle.h"

namespace TavrinSDKSlim::UI
{

void ToggleButton2::SetRefs()
{
    engine::GameObject& self = GetGameObject();
    m_Button = self.GetComponentInChildren<ExtendedButton>(true);
    m_Title = ExtensionMethods::FindDeepChild<engine::RichText>(self, "Title");
    m_ToggleImage = self.GetComponentInChildren<ImageToggle>(true);
}

void ToggleButton2::Awake()
{
    SetRefs();
}

void ToggleButton2::OnEnable()
{
    if (ExtendedButton* button = m_Button.Get()) button->Setup([this] { OnButtonDown(); });
    SetState(m_isOn);
}

void ToggleButton2::Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback)
{
    if (engine::RichText* title = m_Title.Get()) title->SetText(i_Title);
    // Runs before the new callback is stored, so i_Callback first hears a state at the next
    // SetState.
    SetState(i_State);
    OnToggle = std::move(i_Callback);
}

void ToggleButton2::SetState(bool i_SetTrue)
{
    if (ImageToggle* images = m_ToggleImage.Get()) images->Set(i_SetTrue);
    // Stored before the callback runs, so an OnToggle that reads m_isOn sees the new state.
    m_isOn = i_SetTrue;
    if (OnToggle) OnToggle(i_SetTrue);
}

void ToggleButton2::OnButtonDown()
{
    SetState(!m_isOn);
}

void ToggleButton2::Reflect(engine::Reflector& r)
{
    r.Field("m_isOn", m_isOn);
}

} // namespace TavrinSDKSlim::UI
