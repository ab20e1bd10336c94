// The component types of the menus and the HUD, by the names the UI templates use. The rewarded-video
// buttons and the collectable sender sit in their own modules but are registered here, with the
// screens that carry them.

#include "ads/Button_ClaimMoney_RV_1.h"
#include "ads/ExtendedButton_RV.h"
#include "collectables/CollectableSender.h"
#include "core/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "ui/AnchorMover.h"
#include "ui/ButtonClickSound.h"
#include "ui/ExtendedButton.h"
#include "ui/ExtendedButtonModuleBehaviour.h"
#include "ui/ExtendedButton_FadeAnim.h"
#include "ui/HUDManager.h"
#include "ui/ImageToggle.h"
#include "ui/MenuScreensRefs.h"
#include "ui/Mover.h"
#include "ui/Rotator.h"
#include "ui/Scaler.h"
#include "ui/Screen_Game.h"
#include "ui/Screen_LevelCompleted.h"
#include "ui/Screen_LevelFailed.h"
#include "ui/Screen_LevelFailedwithRevive.h"
#include "ui/Screen_Settings.h"
#include "ui/Screen_Welcome.h"
#include "ui/SettingsButton.h"
#include "ui/TextBlinker.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleButton2.h"
#include "ui/VibrationButton.h"

namespace TavrinSDKSlim
{

void RegisterUiComponents(engine::ComponentRegistry& io_Registry)
{
    // Framework and HUD.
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
    io_Registry.Register<ExtendedButton_RV>("ExtendedButton_RV");
    io_Registry.Register<Button_ClaimMoney_RV_1>("Button_ClaimMoney_RV_1");
    io_Registry.Register<Collectable::CollectableSender>("CollectableSender");
    io_Registry.Register<ImageToggle>("ImageToggle");
    io_Registry.Register<UI::ToggleButton>("ToggleButton");
    io_Registry.Register<UI::ToggleButton2>("ToggleButton2");
    io_Registry.Register<::SettingsButton>("SettingsButton");
    io_Registry.Register<::VibrationButton>("VibrationButton");
    io_Registry.Register<ButtonClickSound>("ButtonClickSound");
    // Animation components.
    io_Registry.Register<Scaler>("Scaler");
    io_Registry.Register<Rotator>("Rotator");
    io_Registry.Register<Mover>("Mover");
    io_Registry.Register<AnchorMover>("AnchorMover");
    io_Registry.Register<TextBlinker>("TextBlinker");
}

} // namespace TavrinSDKSlim
