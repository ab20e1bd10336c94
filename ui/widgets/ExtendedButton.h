#pragma once
// The button every screen uses: the toolkit's button with a press animation, a haptic tick, a
// disabled look, a set-up/reset cycle tied to the screen that shows it and an interactivity callback
// that says why the state changed.
//
// Life of a button:
//   authored -> created (first-time set-up: scale captured, own material copy) -> enabled (scale
//   restored) -> Setup by its screen (callbacks bound, interactable) -> pressed any number of times
//   -> reset with its screen (callbacks dropped, not interactable, not set up) -> Setup again at the
//   next showing.
// Setup is ignored until the button has been reset, so a screen binds its callbacks once per showing.
//
// The disabled look. SetInteractable(false) darkens every graphic listed in m_Images, m_Texts and
// m_TextsTMP (their normal colour times the colour block's disabled colour; outlines too), asks the
// ColorMultiply modules to do the same, and sets "_Desaturate" to 1 on the button's own copy of
// MaterialOverride, which its main image (m_OriginalImage) draws with; the main image is otherwise
// left to the toolkit's colour transition. SetInteractable(true) puts everything back. A reset
// (reason Reset) makes the button non-interactable without touching the look, so a screen fading out
// does not flash its buttons grey.
//
// Press feedback, on pointer down and up before the pointer callbacks, only while the button is
// interactable: with both the button's CanDoScaleAnim and the menu setting
// ExtendedButtonCanDoScaleAnim, a punch (or a scale in and out) of m_ScalerTransform, else the
// button itself; on down, with both CanDoHaptics and ExtendedButtonCanDoHaptics, the haptic player
// plays HapticType.
//
// Normal colours of the listed graphics. Entries missing from the colour arrays (a template that
// lists only the graphics) are read from the graphics at the first-time set-up, which for a
// template is the moment it is built, i.e. as authored.

#include "core/HapticManager.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "ui/widgets/ExtendedButtonTypes.h"

#include <glm/glm.hpp>

#include <functional>
#include <string_view>
#include <vector>

struct MenuVariablesEditor;

namespace engine
{
class CanvasGroup;
class Image;
class Text;
class RichText;
} // namespace engine

namespace TavrinSDKSlim
{

class ExtendedButtonModuleBehaviour;

class ExtendedButton : public engine::Button,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler
{
  public:
    /// The float property of MaterialOverride that desaturates the disabled button (1) or not (0).
    static constexpr std::string_view k_MaterialID_Desaturated = "_Desaturate";

    // -- settings (template fields of the same names) -----------------------------------------------
    bool CanDoScaleAnim = true;
    eButtonScaleSizeType ScaleSizeType = eButtonScaleSizeType::Default;
    /// Press scale when ScaleSizeType is CustomScale.
    glm::vec3 CustomScale{1.0f};
    bool CanDoHaptics = true;
    HapticTypes HapticType = HapticTypes::LightImpact;
    /// Reset the button when it is disabled (its screen closed).
    bool ResetOnDisable = true;
    /// Material of the main image; replaced by a copy of itself at the first-time set-up. May be none.
    engine::MaterialPtr MaterialOverride;

    // -- authored parts (template fields of the same names, "m_ScalerTransform" and so on) --------
    /// What the press animation scales; the button's own object when none.
    engine::GameObject* ScalerTransform() const;
    void SetScalerTransform(engine::GameObject* i_Object);
    /// Drives the whole button's alpha (SetGraphicsVisibility, the fading variant).
    engine::CanvasGroup* ButtonCanvasGroup() const;
    void SetCanvasGroup(engine::CanvasGroup* i_Group);
    /// The main image: takes the material, excluded from the tint.
    engine::Image* OriginalImage() const;
    void SetOriginalImage(engine::Image* i_Image);
    /// The graphics the disabled look tints; their normal colours are captured at the next set-up.
    void SetTintedGraphics(std::vector<engine::Ref<engine::Image>> i_Images, std::vector<engine::Ref<engine::Text>> i_Texts,
                           std::vector<engine::Ref<engine::RichText>> i_RichTexts);
    void SetModules(std::vector<engine::Ref<ExtendedButtonModuleBehaviour>> i_Modules);

    // -- callbacks (empty until bound; each may stay empty) -------------------------------------------
    PointerCallback OnDownEvent;
    PointerCallback OnUpEvent;
    PointerCallback OnBeginDragEvent;
    PointerCallback OnDragEvent;
    PointerCallback OnEndDragEvent;
    std::function<void()> onDown;
    std::function<void()> onUp;
    /// Raised with (new flag, reason) when SetInteractable changes the flag. Add and remove handlers
    /// by owner; Setup and SetEvents replace them all by their argument.
    engine::Event<bool, eButtonInteractivityChangeReason> OnInteractivityChanged;

    // -- operations --------------------------------------------------------------------------------
    /// Binds the screen's callbacks for this showing and makes the button interactable; ignored while
    /// the button is already set up.
    void Setup(std::function<void()> i_OnClick = {}, PointerCallback i_OnDownEvent = {},
               PointerCallback i_OnUpEvent = {}, PointerCallback i_OnBeginDragEvent = {},
               PointerCallback i_OnDragEvent = {}, PointerCallback i_OnEndDragEvent = {},
               InteractivityChangedCallback i_OnInteractivityChanged = {});
    /// Adds `i_OnClick` to the click listeners when given; replaces the five pointer callbacks and the
    /// interactivity handlers by the arguments (absent ones leave none).
    void SetEvents(std::function<void()> i_OnClick = {}, PointerCallback i_OnDownEvent = {},
                   PointerCallback i_OnUpEvent = {}, PointerCallback i_OnBeginDragEvent = {},
                   PointerCallback i_OnDragEvent = {}, PointerCallback i_OnEndDragEvent = {},
                   InteractivityChangedCallback i_OnInteractivityChanged = {});

    /// Once per button (creation and Setup): captures the scale, copies the material, hands material
    /// and colour block to the modules.
    virtual void firstTimeSetup();
    /// Not set up any more: click listeners and callbacks dropped, SetInteractable(false, Reset).
    virtual void ResetState();
    /// SetInteractable(i_Value, Manual).
    virtual void SetInteractable(bool i_Value);
    /// Sets the toolkit's flag; the look follows unless `i_Reason` is Reset; the interactivity
    /// handlers run only when the flag changed.
    virtual void SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason);
    /// The canvas group's alpha: 1 when true, 0 when false.
    virtual void SetGraphicsVisibility(bool i_Value);
    /// Applies the look of `i_ButtonState` to the modules, the material and the listed graphics.
    virtual void SetAssetsState(eButtonState i_ButtonState);

    bool IsSetup() const { return m_IsSetup; }
    bool IsOneTimeSetupDone() const { return m_OneTimeSetup; }
    /// The local scale captured at the first-time set-up.
    glm::vec3 OriginalScale() const { return m_OriginalScale; }
    /// `GameConfig::Menus`, read at each use.
    static const MenuVariablesEditor& MenuVars();

    // -- engine hooks ------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& i_Event) override;
    void OnPointerUp(const engine::PointerEventData& i_Event) override;
    void OnBeginDrag(const engine::PointerEventData& i_Event) override;
    void OnDrag(const engine::PointerEventData& i_Event) override;
    void OnEndDrag(const engine::PointerEventData& i_Event) override;

    /// The toolkit button's fields, then every field above by its name (enums by value name).
    void Reflect(engine::Reflector& r) override;

  protected:
    /// Writing true also runs the first-time set-up.
    void setIsSetup(bool i_Value);
    /// The press animation and haptic of a press (`i_Down`) or release.
    void DoInputFeedback(bool i_Down);
    /// The toolkit's flag alone: no look change, no callback.
    void SetToolkitInteractable(bool i_Value) { engine::Button::SetInteractable(i_Value); }

    bool m_OneTimeSetup = false;
    bool m_IsSetup = false;
    glm::vec3 m_OriginalScale{1.0f};

  private:
    void CaptureMissingColors();

    /// What the press animation scales; the button's own object when none.
    engine::Ref<engine::GameObject> m_ScalerTransform;
    /// Drives the whole button's alpha (SetGraphicsVisibility, the fading variant).
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    /// The main image: takes the material, excluded from the tint.
    engine::Ref<engine::Image> m_OriginalImage;
    std::vector<engine::Ref<engine::Image>> m_Images;
    std::vector<engine::Color> m_ImagesOriginalColors;
    std::vector<engine::Ref<engine::Text>> m_Texts;
    std::vector<engine::Color> m_TextsOriginalColors;
    std::vector<engine::Ref<engine::RichText>> m_TextsTMP;
    std::vector<engine::Color> m_TextsTMPOriginalColors;
    std::vector<engine::Color> m_TextsTMPOutlineOriginalColors;
    std::vector<engine::Ref<ExtendedButtonModuleBehaviour>> m_Modules;


};

} // namespace TavrinSDKSlim
