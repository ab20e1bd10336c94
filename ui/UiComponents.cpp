// The component types of the menus, the HUD and the widgets, by the names the UI templates use.

#include "ui/UiComponents.h"
#include "ui/menu/MenuManager.h"
#include "ui/widgets/ProgressBar.h"
#include "engine/assets/ComponentRegistry.h"
#include "ui/animators/AnchorMover.h"
#include "ui/widgets/ButtonClickSound.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/widgets/ExtendedButtonModuleBehaviour.h"
#include "ui/widgets/ExtendedButton_FadeAnim.h"
#include "ui/hud/HUDManager.h"
#include "ui/widgets/ImageToggle.h"
#include "ui/menu/MenuScreensRefs.h"
#include "ui/animators/Mover.h"
#include "ui/animators/Rotator.h"
#include "ui/animators/Scaler.h"
#include "ui/screens/Screen_Game.h"
#include "ui/screens/Screen_LevelCompleted.h"
#include "ui/screens/Screen_LevelFailed.h"
#include "ui/screens/Screen_LevelFailedwithRevive.h"
#include "ui/screens/Screen_Settings.h"
#include "ui/screens/Screen_Welcome.h"
#include "ui/screens/SettingsButton.h"
#include "ui/animators/TextBlinker.h"
#include "ui/widgets/ToggleButton.h"
#include "ui/widgets/ToggleButton2.h"
#include "ui/widgets/VibrationButton.h"
#include "ui/popups/PopupsComponents.h"
#include "ui/screens/Screen_GDPR.h"
#include "core/Consent.h"

namespace TavrinSDKSlim
{

void RegisterUiComponents(engine::ComponentRegistry& io_Registry)
{
    // Framework and HUD.
    io_Registry.Register<MenuManagerV1::MenuManager>("MenuManager");
    io_Registry.Register<MenuManagerV1::MenuScreensRefs>("MenuScreensRefs");
    io_Registry.Register<HUDManager>("HUDManager");
    // Screens, by their class names.
    io_Registry.Register<Screen_Welcome>("Screen_Welcome");
    io_Registry.Register<Screen_Game>("Screen_Game");
    io_Registry.Register<Screen_LevelCompleted>("Screen_LevelCompleted");
    io_Registry.Register<Screen_LevelFailed>("Screen_LevelFailed");
    io_Registry.Register<Screen_LevelFailedwithRevive>("Screen_LevelFailedwithRevive");
    io_Registry.Register<Screen_Settings>("Screen_Settings");
    // Buttons and their parts.
    io_Registry.Register<ExtendedButton>("ExtendedButton");
    io_Registry.Register<ExtendedButton_FadeAnim>("ExtendedButton_FadeAnim");
    io_Registry.Register<ExtendedButtonModuleBehaviour>("ExtendedButtonModuleBehaviour");
    io_Registry.Register<ImageToggle>("ImageToggle");
    io_Registry.Register<UI::ToggleButton>("ToggleButton");
    io_Registry.Register<UI::ToggleButton2>("ToggleButton2");
    io_Registry.Register<::SettingsButton>("SettingsButton");
    io_Registry.Register<::VibrationButton>("VibrationButton");
    io_Registry.Register<ButtonClickSound>("ButtonClickSound");
    // The SDK's bar shares the class name with the gameplay bar; templates tell the two apart by namespace.
    io_Registry.Register<TavrinSDKSlim::ProgressBar>("TavrinSDKSlim.ProgressBar");
    // Animation components.
    io_Registry.Register<Scaler>("Scaler");
    io_Registry.Register<Rotator>("Rotator");
    io_Registry.Register<Mover>("Mover");
    io_Registry.Register<AnchorMover>("AnchorMover");
    io_Registry.Register<TextBlinker>("TextBlinker");
    io_Registry.Register<Screen_GDPR>("Screen_GDPR");
    RegisterPopupsComponents(io_Registry);
    // The ad network's start-up opens the consent screen through the foundation's consent rule.
    Consent::SetScreenOpener([] { MenuManagerV1::MenuManagerBase::Instance().OpenMenuScreen("Screen_GDPR"); });
}

} // namespace TavrinSDKSlim
