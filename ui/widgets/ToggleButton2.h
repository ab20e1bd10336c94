#pragma once
// The toggle over an extended button: pressing it swaps the image pair and reports the new state.
// See ToggleButton.h for the callback rules the two toggles share.

#include "ui/widgets/ToggleButton.h"

namespace TavrinSDKSlim::UI
{

class ToggleButton2 : public engine::Component, public ISceneRefs
{
  public:
    engine::Ref<ExtendedButton> m_Button;
    engine::Ref<engine::RichText> m_Title;
    engine::Ref<ImageToggle> m_ToggleImage;
    ToggleCallback OnToggle;
    bool m_isOn = false;

    void SetRefs() override;
    void Awake() override;
    /// Sets the extended button up with OnButtonDown as its click; shows the current state.
    void OnEnable() override;
    virtual void Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback);
    /// Shows the images, stores the state and calls OnToggle.
    virtual void SetState(bool i_SetTrue);
    virtual void OnButtonDown();

    /// Field: "m_isOn".
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim::UI
