/*
 * Shows and flips a vibration flag held in StorageManager, with no copy here: a click writes the
 * inverse there, then the images are set from the stored value.
 */
#include "ui/widgets/VibrationButton.h"

#include "core/StorageManager.h"
#include "engine/core/GameObject.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/widgets/ImageToggle.h"

using TavrinSDKSlim::StorageManager;

void VibrationButton::SetRefs()
{
    m_VibrationButton = GetGameObject().GetComponentInChildren<TavrinSDKSlim::ExtendedButton>(true);
    m_VibrationImageToggle = GetGameObject().GetComponentInChildren<TavrinSDKSlim::ImageToggle>(true);
}

void VibrationButton::OnEnable()
{
    if (TavrinSDKSlim::ExtendedButton* button = m_VibrationButton.Get())
        button->Setup([this] { OnVibrationButtonClick(); });
    // The flag may have changed while this was disabled, so each enable reads it again.
    UpdateVibrationButtonImage();
}

void VibrationButton::OnVibrationButtonClick()
{
    StorageManager& storage = StorageManager::Instance();
    storage.SetIsVibrationOn(!storage.IsVibrationOn());
    UpdateVibrationButtonImage();
}

void VibrationButton::UpdateVibrationButtonImage()
{
    // Without an image toggle a click still changes the stored flag.
    if (TavrinSDKSlim::ImageToggle* images = m_VibrationImageToggle.Get())
        images->Set(StorageManager::Instance().IsVibrationOn());
}
