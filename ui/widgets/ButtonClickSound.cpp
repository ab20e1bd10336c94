/*
 * Turns a pointer click into the interface click sound, provided an interactable button sits on
 * the same object.
 */
#include "ui/widgets/ButtonClickSound.h"

#include "core/SoundManager.h"
#include "engine/ui/Button.h"

namespace TavrinSDKSlim
{

void ButtonClickSound::OnPointerClick(const engine::PointerEventData&)
{
    const engine::Button* button = GetComponent<engine::Button>();
    if (button && button->IsInteractable()) SoundManagerV1::SoundManager::Instance().PlayUIClickSound();
}

} // namespace TavrinSDKSlim
