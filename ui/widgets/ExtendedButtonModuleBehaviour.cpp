/*
 * Tints a module's image, text and rich text label by multiplying their remembered normal colours
 * with a multiplier for the button's state. SetData and SetColorMultiplyState both run the capture
 * first, so the normal colours are read before this code writes a tint, whichever of the two is
 * called first. Each tint starts from the stored colour rather than the one on screen, so repeated
 * state changes do not add up.
 */
#include "ui/widgets/ExtendedButtonModuleBehaviour.h"

#include "engine/assets/Reflector.h"
#include "engine/render/ReflectEnum.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace TavrinSDKSlim
{

namespace
{
// Numbers must match eExtendedButtonModuleType, because ReflectEnum ties the value of m_Type to
// these names.
constexpr engine::EnumEntry k_ModuleTypes[] = {{0, "ColorMultiply"}, {1, "ColorSet"}, {2, "SpriteSwap"}};
}

void ExtendedButtonModuleBehaviour::CaptureColors()
{
    // One capture per module: reading again while the graphics are darkened would store the
    // disabled shade as the normal colour. With CaptureColorsOnSetup off, the colour fields keep
    // their authored values.
    if (m_ColorsCaptured || !CaptureColorsOnSetup) return;
    m_ColorsCaptured = true;
    if (engine::Image* image = m_Image.Get()) m_ImageOriginalColor = image->GetColor();
    if (engine::Text* text = m_Text.Get()) m_TextOriginalColor = text->GetColor();
    if (engine::RichText* text = m_TextsTMP.Get())
    {
        m_TextsTMPOriginalColor = text->GetColor();
        m_TextsTMPOutlineOriginalColor = text->OutlineColor();
    }
}

void ExtendedButtonModuleBehaviour::SetData(const engine::MaterialPtr& i_Material,
                                            const engine::ColorBlock& i_ColorBlock)
{
    CaptureColors();
    if (m_CopyImageMaterialFromParent)
        if (engine::Image* image = m_Image.Get()) image->SetMaterial(i_Material);
    if (m_CopyColorStatesFromParent) m_ColorStates = i_ColorBlock;
}

void ExtendedButtonModuleBehaviour::SetState(eButtonState i_ButtonState)
{
    if (m_Type == eExtendedButtonModuleType::ColorMultiply) SetColorMultiplyState(i_ButtonState);
}

void ExtendedButtonModuleBehaviour::SetColorMultiplyState(eButtonState i_ButtonState)
{
    CaptureColors();
    // A normal red of 0.8 with a disabled red of 0.5 shows as 0.4; white brings back 0.8.
    const engine::Color multiplier =
        i_ButtonState == eButtonState::Disabled ? m_ColorStates.disabledColor : engine::colors::White;
    if (engine::Image* image = m_Image.Get()) image->SetColor(m_ImageOriginalColor * multiplier);
    if (engine::Text* text = m_Text.Get()) text->SetColor(m_TextOriginalColor * multiplier);
    if (engine::RichText* text = m_TextsTMP.Get())
    {
        text->SetColor(m_TextsTMPOriginalColor * multiplier);
        text->SetOutlineColor(m_TextsTMPOutlineOriginalColor * multiplier);
    }
}

void ExtendedButtonModuleBehaviour::Reflect(engine::Reflector& r)
{
    engine::ReflectEnum(r, "m_Type", m_Type, k_ModuleTypes);
    r.Field("m_CopyImageMaterialFromParent", m_CopyImageMaterialFromParent);
    r.Field("m_CopyColorStatesFromParent", m_CopyColorStatesFromParent);
    r.Field("m_ColorStates", m_ColorStates);
    r.Field("CaptureColorsOnSetup", CaptureColorsOnSetup);
    r.Field("m_Image", m_Image);
    r.Field("m_ImageOriginalColor", m_ImageOriginalColor);
    r.Field("m_Text", m_Text);
    r.Field("m_TextOriginalColor", m_TextOriginalColor);
    r.Field("m_TextsTMP", m_TextsTMP);
    r.Field("m_TextsTMPOriginalColor", m_TextsTMPOriginalColor);
    r.Field("m_TextsTMPOutlineOriginalColor", m_TextsTMPOutlineOriginalColor);
}

} // namespace TavrinSDKSlim
