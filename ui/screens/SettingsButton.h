#pragma once
// The welcome screen's settings button: closes the welcome screen, opens "Screen_Settings" and fades
// the HUD out. Its extended button (found among its children when it is created) is set up each time
// the component is enabled, i.e. each time the welcome screen shows it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "core/SceneRefs.h"

namespace TavrinSDKSlim
{
class ExtendedButton;
}

class SettingsButton : public engine::Component, public TavrinSDKSlim::ISceneRefs
{
  public:
    engine::Ref<TavrinSDKSlim::ExtendedButton> m_SettingsButton;

    void SetRefs() override;
    void Awake() override { SetRefs(); }
    void OnEnable() override;
    /// The click.
    virtual void OnSettingsButtonDown();
};
