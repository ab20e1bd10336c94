// Template fields of the UI components, and their registration. Field names are the names of the
// properties in the headers; enums are authored by value name.

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ReflectEnum.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiToolkitComponents.h"

#include <algorithm>

namespace engine
{

namespace
{
constexpr EnumEntry k_RenderModes[] = {{0, "ScreenSpaceOverlay"}, {1, "ScreenSpaceCamera"}, {2, "WorldSpace"}};
constexpr EnumEntry k_ScaleModes[] = {{0, "ConstantPixelSize"}, {1, "ScaleWithScreenSize"}};
constexpr EnumEntry k_MatchModes[] = {{0, "MatchWidthOrHeight"}, {1, "Expand"}, {2, "Shrink"}};
constexpr EnumEntry k_ImageTypes[] = {{0, "Simple"}, {1, "Sliced"}, {2, "Tiled"}, {3, "Filled"}};
constexpr EnumEntry k_FillMethods[] = {
    {0, "Horizontal"}, {1, "Vertical"}, {2, "Radial90"}, {3, "Radial180"}, {4, "Radial360"}};
// The numbers are the values of eTextAnchor, so a new or renumbered anchor has to be changed in
// both places. The names are what templates contain; renaming one breaks the templates that use
// it.
constexpr EnumEntry k_TextAnchors[] = {{0, "UpperLeft"},   {1, "UpperCenter"}, {2, "UpperRight"},
                                       {3, "MiddleLeft"},  {4, "MiddleCenter"}, {5, "MiddleRight"},
                                       {6, "LowerLeft"},   {7, "LowerCenter"}, {8, "LowerRight"}};
constexpr EnumEntry k_Transitions[] = {{0, "None"}, {1, "ColorTint"}};
} // namespace

// Each string is the type name a template uses for the component, so it has to stay the same even
// if the class is renamed.
void RegisterUiToolkitComponents(ComponentRegistry& io_Registry)
{
    io_Registry.Register<Canvas>("Canvas");
    io_Registry.Register<CanvasScaler>("CanvasScaler");
    io_Registry.Register<RectTransform>("RectTransform");
    io_Registry.Register<CanvasGroup>("CanvasGroup");
    io_Registry.Register<Image>("Image");
    io_Registry.Register<RawImage>("RawImage");
    io_Registry.Register<Text>("Text");
    io_Registry.Register<RichText>("RichText");
    io_Registry.Register<Button>("Button");
    io_Registry.Register<SafeArea>("SafeArea");
}

void RectTransform::Reflect(Reflector& r)
{
    Adopt();
    r.Field("AnchorMin", m_AnchorMin);
    r.Field("AnchorMax", m_AnchorMax);
    r.Field("Pivot", m_Pivot);
    r.Field("SizeDelta", m_SizeDelta);
    // The position is one vec3 in memory but two fields in a template, a 2D position and a depth.
    // The locals start from the current values, so writing a template gives out what the element
    // holds now.
    glm::vec2 position(m_AnchoredPosition);
    float depth = m_AnchoredPosition.z;
    r.Field("AnchoredPosition", position);
    r.Field("AnchoredPositionZ", depth);
    // Only a read changes the fields, so only then are the two parts joined again. Push() and
    // PushChildren() come last because they need the anchors, pivot, size and position all in
    // place; a push between fields would work from a mix of old and new values.
    if (r.IsReading())
    {
        m_AnchoredPosition = glm::vec3(position, depth);
        Push();
        PushChildren();
    }
}

void Canvas::Reflect(Reflector& r)
{
    ReflectEnum(r, "RenderMode", m_RenderMode, k_RenderModes);
    r.Field("SortingOrder", m_SortingOrder);
    r.Field("OverrideSorting", m_OverrideSorting);
    r.Field("WorldCamera", m_WorldCamera);
    r.Field("PlaneDistance", m_PlaneDistance);
    r.Field("ScaleFactor", m_ScaleFactor);
    if (r.IsReading())
    {
        // The field is read straight into the member, so the range is restored here: a factor of 0
        // or -2 becomes 1.
        if (m_ScaleFactor <= 0.0f) m_ScaleFactor = 1.0f;
        m_LaidOutSize = glm::vec2(-1.0f); // laid out again when enabled
    }
}

void CanvasScaler::Reflect(Reflector& r)
{
    ReflectEnum(r, "ScaleMode", m_ScaleMode, k_ScaleModes);
    r.Field("ScaleFactor", m_ScaleFactor);
    r.Field("ReferenceResolution", m_ReferenceResolution);
    ReflectEnum(r, "ScreenMatchMode", m_MatchMode, k_MatchModes);
    r.Field("MatchWidthOrHeight", m_Match);
    if (r.IsReading())
    {
        // The same rule as for the canvas: a scale factor that is zero or negative falls back to
        // 1.
        if (m_ScaleFactor <= 0.0f) m_ScaleFactor = 1.0f;
        // The match is a blend between two ends, so 1.5 is read as 1 and -0.2 as 0.
        m_Match = glm::clamp(m_Match, 0.0f, 1.0f);
    }
}

void CanvasGroup::Reflect(Reflector& r)
{
    r.Field("Alpha", m_Alpha);
    r.Field("Interactable", m_Interactable);
    r.Field("BlocksRaycasts", m_BlocksRaycasts);
    r.Field("IgnoreParentGroups", m_IgnoreParentGroups);
    // Sends the value just read through the setter, so an alpha from a template gets the same
    // treatment as one set by code.
    if (r.IsReading()) SetAlpha(m_Alpha);
}

// Image and TextBase call this before their own fields, and RichText reaches it through TextBase,
// so a field added here appears in all of their templates.
void Graphic::Reflect(Reflector& r)
{
    r.Field("Color", m_Color);
    ReflectMaterial(r, "Material", m_Material);
    r.Field("RaycastTarget", m_RaycastTarget);
}

void Image::Reflect(Reflector& r)
{
    Graphic::Reflect(r);
    r.Field("Sprite", m_Sprite);
    ReflectEnum(r, "Type", m_Type, k_ImageTypes);
    ReflectEnum(r, "FillMethod", m_FillMethod, k_FillMethods);
    r.Field("FillOrigin", m_FillOrigin);
    r.Field("FillClockwise", m_FillClockwise);
    r.Field("FillAmount", m_FillAmount);
    r.Field("PreserveAspect", m_PreserveAspect);
    // Reading wrote the member directly; passing it through the setter applies the image's own
    // limits to it.
    if (r.IsReading()) SetFillAmount(m_FillAmount);
}

void TextBase::Reflect(Reflector& r)
{
    Graphic::Reflect(r);
    r.Field("Text", m_Text);
    r.Field("FontSize", m_FontSize);
    ReflectEnum(r, "Alignment", m_Alignment, k_TextAnchors);
    r.Field("Font", m_Font);
    r.Field("AutoSize", m_AutoSize);
    r.Field("MinFontSize", m_MinFontSize);
    // Repeats the floor that SetMinFontSize() keeps, since reading bypasses that setter: an
    // authored 0.5 becomes 1.
    if (r.IsReading()) m_MinFontSize = std::max(m_MinFontSize, 1.0f);
}

void RichText::Reflect(Reflector& r)
{
    TextBase::Reflect(r);
    r.Field("RichTextEnabled", m_RichText);
    // Only a shared material is offered as the field's value. Once the label has its own copy,
    // that copy is private to it and must not be written out as a shared one, so the field gets
    // null instead.
    MaterialPtr shared = m_OwnFontMaterial ? nullptr : m_FontMaterial;
    ReflectMaterial(r, "FontMaterial", shared);
    // This has to come before the outline. The outline setters write to the label's own material,
    // which FontMaterial() copies from the shared one, so installing the shared material
    // afterwards would leave the authored outline behind on the earlier copy.
    if (r.IsReading()) SetSharedFontMaterial(std::move(shared));
    // The outline is authored on the label and kept in the label's own font material.
    Color outline = OutlineColor();
    // Like the colour, the width is read after the shared material is in place, so both start from
    // that material's values, or from the defaults when it has none.
    float width = OutlineWidth();
    // The setter runs only inside an entered field. Calling it regardless would make
    // FontMaterial() create a private copy for a label that authors no outline, and the label
    // would stop using the shared material.
    if (r.EnterField("OutlineColor"))
    {
        r.Value(outline);
        r.Leave();
        if (r.IsReading()) SetOutlineColor(outline);
    }
    // Colour and width are entered separately, so a template can author either one alone.
    if (r.EnterField("OutlineWidth"))
    {
        r.Value(width);
        r.Leave();
        if (r.IsReading()) SetOutlineWidth(width);
    }
}

void ColorBlock::Reflect(Reflector& r)
{
    r.Field("NormalColor", normalColor);
    r.Field("HighlightedColor", highlightedColor);
    r.Field("PressedColor", pressedColor);
    r.Field("SelectedColor", selectedColor);
    r.Field("DisabledColor", disabledColor);
    r.Field("ColorMultiplier", colorMultiplier);
    r.Field("FadeDuration", fadeDuration);
}

void Button::Reflect(Reflector& r)
{
    r.Field("Interactable", m_Interactable);
    ReflectEnum(r, "Transition", m_Transition, k_Transitions);
    r.Field("Colors", m_Colors);
    r.Field("TargetGraphic", m_TargetGraphic);
}

} // namespace engine
