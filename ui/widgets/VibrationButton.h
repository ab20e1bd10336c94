#pragma once
// The welcome screen's vibration switch (shown when the game has no settings screen): each click
// inverts the stored "IsVibrationOn" and the image pair shows it. Parts (an extended button and an
// image toggle among its children) are found when it is created.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "core/SceneRefs.h"

namespace TavrinSDKSlim
{
class ExtendedButton;
class ImageToggle;
} // namespace TavrinSDKSlim

class VibrationButton : public engine::Component, public TavrinSDKSlim::ISceneRefs
{
  public:
    engine::Ref<TavrinSDKSlim::ExtendedButton> m_VibrationButton;
    engine::Ref<TavrinSDKSlim::ImageToggle> m_VibrationImageToggle;

    void SetRefs() override;
    void Awake() override { SetRefs(); }
    /// Sets the button up and shows the stored switch.
    void OnEnable() override;
    /// Inverts the stored switch and shows it.
    virtual void OnVibrationButtonClick();
    /// The image pair shows the stored switch.
    void UpdateVibrationButtonImage();
};
