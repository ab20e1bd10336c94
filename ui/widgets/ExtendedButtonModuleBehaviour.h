#pragma once
// A child graphic of an extended button with its own colour states: a badge or an icon that should
// darken with the button without being the button's main image.
//
// The owning button hands its material and colour block to every module at its first-time set-up
// (SetData) and its look to every module on each state change (SetState). Only ColorMultiply modules
// react: each present graphic takes its normal colour times the state's multiplier, white for Normal
// and the colour block's disabled colour for Disabled. ColorSet and SpriteSwap modules keep their
// graphics as they are.
//
// Normal colours. With CaptureColorsOnSetup (the default) the module reads them from its graphics
// when the button first sets it up, so a template only names the graphics; a template that gives the
// colours itself clears the flag.

#include "core/config/ConfigTypes.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "ui/widgets/ExtendedButtonTypes.h"

namespace engine
{
class Image;
class Text;
class RichText;
} // namespace engine

namespace TavrinSDKSlim
{

class ExtendedButtonModuleBehaviour : public engine::Component
{
  public:
    eExtendedButtonModuleType m_Type = eExtendedButtonModuleType::ColorMultiply;
    /// Take the button's material into m_Image at set-up.
    bool m_CopyImageMaterialFromParent = true;
    /// Take the button's colour block at set-up.
    bool m_CopyColorStatesFromParent = true;
    /// Whose disabled colour darkens the graphics.
    engine::ColorBlock m_ColorStates;
    /// Read the normal colours from the graphics at set-up (see the header).
    bool CaptureColorsOnSetup = true;

    engine::Ref<engine::Image> m_Image;
    engine::Color m_ImageOriginalColor{1.0f};
    engine::Ref<engine::Text> m_Text;
    engine::Color m_TextOriginalColor{1.0f};
    engine::Ref<engine::RichText> m_TextsTMP;
    engine::Color m_TextsTMPOriginalColor{1.0f};
    engine::Color m_TextsTMPOutlineOriginalColor{0.0f, 0.0f, 0.0f, 1.0f};

    /// Called by the owning button at its first-time set-up. `i_Material` may be null.
    void SetData(const engine::MaterialPtr& i_Material, const engine::ColorBlock& i_ColorBlock);
    /// Only a ColorMultiply module reacts (SetColorMultiplyState).
    void SetState(eButtonState i_ButtonState);
    /// Each present graphic: its normal colour times the multiplier of the state (the outline of the
    /// rich text label too).
    void SetColorMultiplyState(eButtonState i_ButtonState);

    /// Fields: "m_Type" (by name), "m_CopyImageMaterialFromParent", "m_CopyColorStatesFromParent",
    /// "m_ColorStates", "CaptureColorsOnSetup", the three graphics (paths) and their colours.
    void Reflect(engine::Reflector& r) override;

  private:
    void CaptureColors();
    bool m_ColorsCaptured = false;
};

} // namespace TavrinSDKSlim
