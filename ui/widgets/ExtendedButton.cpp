/*
 * Extends the engine's button with callbacks that are bound once per use, tinting of its graphics,
 * and scale and haptic feedback. The original look is captured once, by Awake or the first Setup,
 * whichever comes first, and later looks are computed from that capture. Setup binds the callbacks
 * and turns the button on; ResetState drops them and turns it off, and until then a further Setup
 * is ignored. Each colour list runs parallel to its list of graphics, index by index.
 */
#include "ui/widgets/ExtendedButton.h"

#include "core/ManagerRoot.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ReflectEnum.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ExtendedButtonModuleBehaviour.h"
#include "ui/widgets/UiSettings.h"

namespace TavrinSDKSlim
{

namespace
{
constexpr engine::EnumEntry k_SizeTypes[] = {{0, "Default"}, {1, "CustomScale"}};
constexpr engine::EnumEntry k_HapticTypes[] = {
    {0, "Selection"},    {1, "Success"},     {2, "Warning"},     {3, "Failure"},    {4, "LightImpact"},
    {5, "MediumImpact"}, {6, "HeavyImpact"}, {7, "RigidImpact"}, {8, "SoftImpact"}, {9, "None"}};

// Starts at the number of colours already held, so colours from the scene data are kept and only
// the missing tail is read: with 5 graphics and 3 colours, entries 3 and 4 are added. An empty
// reference still gets an entry, white, to keep the indexes aligned.
template <class G>
void CaptureColors(const std::vector<engine::Ref<G>>& i_Graphics, std::vector<engine::Color>& io_Colors)
{
    for (std::size_t i = io_Colors.size(); i < i_Graphics.size(); ++i)
        io_Colors.push_back(i_Graphics[i] ? i_Graphics[i]->GetColor() : engine::colors::White);
}
} // namespace

const MenuVariablesEditor& ExtendedButton::MenuVars()
{
    return MenuSettings();
}

// ---------------------------------------------------------------------------------------------
// Set-up and reset
// ---------------------------------------------------------------------------------------------

void ExtendedButton::setIsSetup(bool i_Value)
{
    // Clearing the flag leaves the captured look in place; only setting it can trigger the
    // one-time set-up.
    m_IsSetup = i_Value;
    if (i_Value) firstTimeSetup();
}

engine::GameObject* ExtendedButton::ScalerTransform() const { return m_ScalerTransform.Get(); }
void ExtendedButton::SetScalerTransform(engine::GameObject* i_Object) { m_ScalerTransform = i_Object; }
engine::CanvasGroup* ExtendedButton::ButtonCanvasGroup() const { return m_CanvasGroup.Get(); }
void ExtendedButton::SetCanvasGroup(engine::CanvasGroup* i_Group) { m_CanvasGroup = i_Group; }
engine::Image* ExtendedButton::OriginalImage() const { return m_OriginalImage.Get(); }
void ExtendedButton::SetOriginalImage(engine::Image* i_Image) { m_OriginalImage = i_Image; }
// Modules should be in place before the one-time set-up, because that is where they are handed the
// material and the colours.
void ExtendedButton::SetModules(std::vector<engine::Ref<ExtendedButtonModuleBehaviour>> i_Modules)
{
    m_Modules = std::move(i_Modules);
}

// The captured colours are left alone: an index that already has one keeps it, and only indexes
// beyond the captured count are read later.
void ExtendedButton::SetTintedGraphics(std::vector<engine::Ref<engine::Image>> i_Images,
                                       std::vector<engine::Ref<engine::Text>> i_Texts,
                                       std::vector<engine::Ref<engine::RichText>> i_RichTexts)
{
    m_Images = std::move(i_Images);
    m_Texts = std::move(i_Texts);
    m_TextsTMP = std::move(i_RichTexts);
}

void ExtendedButton::CaptureMissingColors()
{
    CaptureColors(m_Images, m_ImagesOriginalColors);
    CaptureColors(m_Texts, m_TextsOriginalColors);
    CaptureColors(m_TextsTMP, m_TextsTMPOriginalColors);
    // Outlines have their own list, filled by the same rule, with black standing in for an empty
    // reference.
    for (std::size_t i = m_TextsTMPOutlineOriginalColors.size(); i < m_TextsTMP.size(); ++i)
        m_TextsTMPOutlineOriginalColors.push_back(m_TextsTMP[i] ? m_TextsTMP[i]->OutlineColor()
                                                                : engine::colors::Black);
}

void ExtendedButton::firstTimeSetup()
{
    // A second run could take a scale in mid-animation for the original one and would copy the
    // material again.
    if (m_OneTimeSetup) return;
    m_OriginalScale = GetTransform().LocalScale();
    CaptureMissingColors();
    if (MaterialOverride)
    {
        // The button's own copy: desaturating it must not grey every button sharing the asset.
        MaterialOverride = engine::Material::InstanceOf(*MaterialOverride);
        // The image has to draw with the copy, or changes made to the copy in SetAssetsState would
        // not show on it.
        if (engine::Image* image = m_OriginalImage.Get()) image->SetMaterial(MaterialOverride);
    }
    // Comes after the copy, so the modules receive this button's own material and not the shared
    // asset.
    for (const auto& module : m_Modules)
        if (module) module->SetData(MaterialOverride, Colors());
    m_OneTimeSetup = true;
}

void ExtendedButton::Setup(std::function<void()> i_OnClick, PointerCallback i_OnDownEvent,
                           PointerCallback i_OnUpEvent, PointerCallback i_OnBeginDragEvent,
                           PointerCallback i_OnDragEvent, PointerCallback i_OnEndDragEvent,
                           InteractivityChangedCallback i_OnInteractivityChanged)
{
    // Callbacks passed while the button is already set up are dropped, which lets a screen call
    // Setup at each enable without binding twice. ResetState opens the way for new ones.
    if (m_IsSetup) return;
    setIsSetup(true);
    SetEvents(std::move(i_OnClick), std::move(i_OnDownEvent), std::move(i_OnUpEvent),
              std::move(i_OnBeginDragEvent), std::move(i_OnDragEvent), std::move(i_OnEndDragEvent),
              std::move(i_OnInteractivityChanged));
    // The interactivity callback is bound by now, so it hears the button being switched from off
    // to on.
    SetInteractable(true);
}

void ExtendedButton::SetEvents(std::function<void()> i_OnClick, PointerCallback i_OnDownEvent,
                               PointerCallback i_OnUpEvent, PointerCallback i_OnBeginDragEvent,
                               PointerCallback i_OnDragEvent, PointerCallback i_OnEndDragEvent,
                               InteractivityChangedCallback i_OnInteractivityChanged)
{
    // An empty click is not added. The callbacks below are overwritten instead, so an omitted one
    // clears what was there.
    if (i_OnClick) OnClick().Add(this, std::move(i_OnClick));
    OnDownEvent = std::move(i_OnDownEvent);
    OnUpEvent = std::move(i_OnUpEvent);
    OnBeginDragEvent = std::move(i_OnBeginDragEvent);
    OnDragEvent = std::move(i_OnDragEvent);
    OnEndDragEvent = std::move(i_OnEndDragEvent);
    OnInteractivityChanged.Clear();
    if (i_OnInteractivityChanged) OnInteractivityChanged.Add(this, std::move(i_OnInteractivityChanged));
}

void ExtendedButton::ResetState()
{
    m_IsSetup = false;
    OnClick().Clear();
    OnDownEvent = {};
    OnUpEvent = {};
    OnBeginDragEvent = {};
    OnDragEvent = {};
    OnEndDragEvent = {};
    onDown = {};
    onUp = {};
    // Cleared before the button is turned off, so the old listeners are not told about the reset.
    OnInteractivityChanged.Clear();
    // The Reset reason switches input off but keeps the present look, so the button does not turn
    // grey when its screen resets it.
    SetInteractable(false, eButtonInteractivityChangeReason::Reset);
}

// ---------------------------------------------------------------------------------------------
// Interactivity and look
// ---------------------------------------------------------------------------------------------

void ExtendedButton::SetInteractable(bool i_Value)
{
    SetInteractable(i_Value, eButtonInteractivityChangeReason::Manual);
}

void ExtendedButton::SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason)
{
    const bool previous = Interactable();
    SetToolkitInteractable(i_Value);
    // The look is applied again even when the value is unchanged; only a reset leaves it alone.
    if (i_Reason != eButtonInteractivityChangeReason::Reset)
        SetAssetsState(i_Value ? eButtonState::Normal : eButtonState::Disabled);
    // Raised last, when the flag and the look already agree, and only for a real change.
    if (previous != i_Value) OnInteractivityChanged.Raise(i_Value, i_Reason);
}

void ExtendedButton::SetGraphicsVisibility(bool i_Value)
{
    // Changes only the alpha; the button's interactivity is not touched here.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(i_Value ? 1.0f : 0.0f);
}

void ExtendedButton::SetAssetsState(eButtonState i_ButtonState)
{
    for (const auto& module : m_Modules)
        if (module && module->m_Type == eExtendedButtonModuleType::ColorMultiply)
            module->SetColorMultiplyState(i_ButtonState);

    // Set back to 0 first, so that any state other than Disabled brings the colour back.
    if (MaterialOverride) MaterialOverride->SetFloat(k_MaterialID_Desaturated, 0.0f);
    engine::Color multiplier = engine::colors::White;
    if (i_ButtonState == eButtonState::Disabled)
    {
        multiplier = Colors().disabledColor;
        if (MaterialOverride) MaterialOverride->SetFloat(k_MaterialID_Desaturated, 1.0f);
    }

    // Colours listed shorter than their graphics (a button created in code) are read now.
    CaptureMissingColors();
    // Multiplies the captured colour, not the current one, so repeated calls do not add up: 0.8
    // times 0.5 gives 0.4 every time, never 0.2. The original image is left out of this tint;
    // where there is a material override, its desaturation greys that image.
    for (std::size_t i = 0; i < m_Images.size(); ++i)
        if (engine::Image* image = m_Images[i].Get(); image && image != m_OriginalImage.Get())
            image->SetColor(m_ImagesOriginalColors[i] * multiplier);
    for (std::size_t i = 0; i < m_Texts.size(); ++i)
        if (engine::Text* text = m_Texts[i].Get()) text->SetColor(m_TextsOriginalColors[i] * multiplier);
    for (std::size_t i = 0; i < m_TextsTMP.size(); ++i)
        if (engine::RichText* text = m_TextsTMP[i].Get())
        {
            text->SetColor(m_TextsTMPOriginalColors[i] * multiplier);
            text->SetOutlineColor(m_TextsTMPOutlineOriginalColors[i] * multiplier);
        }
}

// ---------------------------------------------------------------------------------------------
// Engine hooks
// ---------------------------------------------------------------------------------------------

void ExtendedButton::Awake()
{
    engine::Button::Awake();
    // Does nothing when a Setup made before Awake has already captured the look.
    firstTimeSetup();
}

void ExtendedButton::OnEnable()
{
    engine::Button::OnEnable();
    // A press cut short by disabling can leave the object at a changed scale, so each enable
    // returns to the captured one. That capture must exist by now, which is why Awake takes it.
    GetTransform().SetLocalScale(m_OriginalScale);
}

void ExtendedButton::OnDisable()
{
    engine::Button::OnDisable();
    // Lets the next enable bind new callbacks. With ResetOnDisable off, the old ones stay bound
    // and a later Setup is ignored.
    if (m_IsSetup && ResetOnDisable) ResetState();
}

void ExtendedButton::DoInputFeedback(bool i_Down)
{
    if (!IsInteractable()) return;
    const MenuVariablesEditor& menus = MenuVars();
    // Both the button's own switch and the menu-wide one must be on; the haptics below follow the
    // same rule.
    if (CanDoScaleAnim && menus.ExtendedButtonCanDoScaleAnim)
    {
        engine::GameObject& target = m_ScalerTransform ? *m_ScalerTransform : GetGameObject();
        engine::Transform& transform = target.GetTransform();
        // Press and release animate the same scale, so whatever still runs on the target is
        // stopped before the next animation begins.
        engine::Tweens().Kill(engine::ObjectRef(&target));

        // A custom scale is used as it stands. The default depends on the animation: with a punch
        // scale of 0.1, Punch gets 0.1 as the amount to swing by, while ScaleInOut gets 1.1 as the
        // size to reach.
        glm::vec3 scale(1.0f);
        if (ScaleSizeType == eButtonScaleSizeType::CustomScale)
            scale = CustomScale;
        else if (ScaleSizeType == eButtonScaleSizeType::Default)
            scale = glm::vec3(1.0f) * (menus.ExtendedButtonScaleAnimType == eButtonScaleAnim::Punch
                                           ? menus.ExtendedButtonPunchScale
                                           : 1.0f + menus.ExtendedButtonPunchScale);

        switch (menus.ExtendedButtonScaleAnimType)
        {
        // The whole punch is played by the press; the release only cuts it off and puts the scale
        // back to 1 at once.
        case eButtonScaleAnim::Punch:
            if (i_Down)
                engine::DOPunchScale(transform, scale, menus.ExtendedButtonPunchScaleDuration,
                                     menus.ExtendedButtonPunchScaleVibrato,
                                     menus.ExtendedButtonPunchScaleElasticity);
            else
                transform.SetLocalScale(glm::vec3(1.0f));
            break;
        case eButtonScaleAnim::ScaleInOut:
            // The press grows to the target and the release returns to 1, over the same duration
            // but each with its own ease.
            engine::DOScale(transform, i_Down ? scale : glm::vec3(1.0f),
                            menus.ExtendedButtonPunchScaleDuration)
                .SetEase(static_cast<engine::Ease>(i_Down ? menus.ExtendedButtonPunchScaleEaseIn
                                                          : menus.ExtendedButtonPunchScaleEaseOut));
            break;
        }
    }
    // Haptics belong to the press alone, and are skipped when no haptic player is found.
    if (i_Down && CanDoHaptics && menus.ExtendedButtonCanDoHaptics)
        if (HapticManager* haptics = ManagerRoot::FindHapticPlayer())
            haptics->Haptic(HapticType, false, true);
}

void ExtendedButton::OnPointerDown(const engine::PointerEventData& i_Event)
{
    engine::Button::OnPointerDown(i_Event);
    // Feedback comes before the callbacks, so a callback that turns the button off does not
    // suppress it. The callbacks themselves do not depend on the interactivity check inside
    // DoInputFeedback.
    DoInputFeedback(true);
    if (OnDownEvent) OnDownEvent(i_Event);
    if (onDown) onDown();
}

void ExtendedButton::OnPointerUp(const engine::PointerEventData& i_Event)
{
    engine::Button::OnPointerUp(i_Event);
    DoInputFeedback(false);
    if (OnUpEvent) OnUpEvent(i_Event);
    if (onUp) onUp();
}

// The three drag handlers pass the event straight on, with no feedback and no interactivity check;
// without a callback the event is ignored.
void ExtendedButton::OnBeginDrag(const engine::PointerEventData& i_Event)
{
    if (OnBeginDragEvent) OnBeginDragEvent(i_Event);
}

void ExtendedButton::OnDrag(const engine::PointerEventData& i_Event)
{
    if (OnDragEvent) OnDragEvent(i_Event);
}

void ExtendedButton::OnEndDrag(const engine::PointerEventData& i_Event)
{
    if (OnEndDragEvent) OnEndDragEvent(i_Event);
}

void ExtendedButton::Reflect(engine::Reflector& r)
{
    // The base fields come first. The strings below are the keys of the scene data, so renaming
    // one would cut it off from existing data.
    engine::Button::Reflect(r);
    r.Field("CanDoScaleAnim", CanDoScaleAnim);
    engine::ReflectEnum(r, "ScaleSizeType", ScaleSizeType, k_SizeTypes);
    r.Field("CustomScale", CustomScale);
    r.Field("CanDoHaptics", CanDoHaptics);
    engine::ReflectEnum(r, "HapticType", HapticType, k_HapticTypes);
    r.Field("ResetOnDisable", ResetOnDisable);
    engine::ReflectMaterial(r, "MaterialOverride", MaterialOverride);
    r.Field("m_ScalerTransform", m_ScalerTransform);
    r.Field("m_CanvasGroup", m_CanvasGroup);
    r.Field("m_OriginalImage", m_OriginalImage);
    r.Field("m_Images", m_Images);
    // A colour list may be shorter than its graphics list in the data; CaptureMissingColors reads
    // the rest from the graphics.
    r.Field("m_ImagesOriginalColors", m_ImagesOriginalColors);
    r.Field("m_Texts", m_Texts);
    r.Field("m_TextsOriginalColors", m_TextsOriginalColors);
    r.Field("m_TextsTMP", m_TextsTMP);
    r.Field("m_TextsTMPOriginalColors", m_TextsTMPOriginalColors);
    r.Field("m_TextsTMPOutlineOriginalColors", m_TextsTMPOutlineOriginalColors);
    r.Field("m_Modules", m_Modules);
}

} // namespace TavrinSDKSlim
