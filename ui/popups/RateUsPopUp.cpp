/*
 * Decides when to ask for a rating, shows the popup and handles the answer. A level check arrives
 * through the analytics event, TryShowRateUsOnSpecificLevel applies the conditions, and the answer
 * handlers log the choice and hide the canvas. The rating has no variable of its own: ApplySchema
 * and OnStarPressed write it as star sprites, and NumberOfStars and IsFiveStars read it back from
 * them. The level subscription lasts from Awake to OnDestroy, the button handlers from OnEnable to
 * OnDisable. InteractionManager passes show, close and theme requests on to the popup.
 */
#include "ui/popups/RateUsPopUp.h"

#include "analytics/AnalyticsManager.h"
#include "core/StorageManager.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/platform/UrlService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Managers.h"

#include <algorithm>

namespace TavrinSDKSlim
{

void RateUsPopupSchema::Reflect(engine::Reflector& r)
{
    r.Field("PanelBg", PanelBg);
    r.Field("TitleBg", TitleBg);
    r.Field("StarOn", StarOn);
    r.Field("StarOff", StarOff);
    r.Field("YesButtonBg", YesButtonBg);
    r.Field("TitleTextColor", TitleTextColor);
    r.Field("YesButtonTextColor", YesButtonTextColor);
}

// The underscores on both sides keep levels apart in the joined list. After levels 12 and 3 it
// reads "_12__3_", and a search for "_2_" finds nothing although the digit occurs in it.
std::string RateUsPopUp::LevelKey(int i_Level) { return "_" + std::to_string(i_Level) + "_"; }

bool RateUsPopUp::TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode)
{
    // Cleared first, so that every early return leaves false rather than the result of an earlier
    // attempt.
    m_IsShownRateUs = false;
    const GameSettings* settings = GameSettings::Instance();
    if (!settings) return false;
    const RateUsEditor& rateUs = settings->RateUs;
    if (!RateUsEditor::IsRateUsEnabled()) return false;
    if (i_PopupMode != rateUs.RateUsPopupMode) return false;
    if (std::find(rateUs.RateUsLevels.begin(), rateUs.RateUsLevels.end(), i_LevelId) == rateUs.RateUsLevels.end())
        return false;
    StorageManager& storage = StorageManager::Instance();
    const std::string key = LevelKey(i_LevelId);
    const std::string shown = storage.RateUsLevelsBlackList();
    if (shown.find(key) != std::string::npos) return false;
    if (!storage.IsAllowedToShow()) return false;
    // Recorded only once all tests have passed, so a refused attempt does not use the level up.
    // With "_3_" stored, showing at level 7 leaves "_3__7_".
    storage.SetRateUsLevelsBlackList(shown + key);
    ShowRateUs();
    m_IsShownRateUs = true;
    return m_IsShownRateUs;
}

void RateUsPopUp::ShowRateUs()
{
    if (engine::Canvas* canvas = CanvasRoot.Get()) canvas->GetGameObject().SetActive(true);
}

void RateUsPopUp::CloseRateUs()
{
    if (engine::Canvas* canvas = CanvasRoot.Get()) canvas->GetGameObject().SetActive(false);
}

int RateUsPopUp::NumberOfStars() const
{
    int filled = 0;
    // A star counts as filled when its sprite equals the theme's StarOn path. Changing
    // SelectedSchema therefore needs ApplySchema right after it, or the old sprites are compared
    // with the new paths.
    for (const auto& star : Stars)
        if (star && star->Sprite() == SelectedSchema.StarOn) ++filled;
    return filled;
}

bool RateUsPopUp::IsFiveStars() const
{
    // Looks for the absence of an empty star instead of counting to five, so it follows however
    // many images Stars holds. For an empty list it is true, while NumberOfStars gives 0.
    return std::none_of(Stars.begin(), Stars.end(),
                        [&](const engine::Ref<engine::Image>& s) { return s && s->Sprite() == SelectedSchema.StarOff; });
}

void RateUsPopUp::OnStarPressed(int i_Index)
{
    if (engine::Button* yes = ButtonYes.Get()) yes->SetInteractable(true);
    // Every star is repainted, so a later press can also lower the rating. Index 2 fills stars 0,
    // 1 and 2 and empties 3 and 4, which NumberOfStars then reads as 3.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (engine::Image* star = Stars[i].Get())
            star->SetSprite(static_cast<int>(i) <= i_Index ? SelectedSchema.StarOn : SelectedSchema.StarOff);
}

void RateUsPopUp::OnLaterPressed()
{
    AnalyticsManager::Instance().LogRateUsEvent("Later");
    CloseRateUs();
}

void RateUsPopUp::OnNoPressed()
{
    StorageManager::Instance().SetIsAllowedToShow(false);
    AnalyticsManager::Instance().LogRateUsEvent("No");
    CloseRateUs();
}

void RateUsPopUp::OnYesPressed()
{
    StorageManager::Instance().SetIsAllowedToShow(false);
    AnalyticsManager::Instance().LogRateUsEvent("Yes", NumberOfStars());
    // A lower rating has already been logged with its star count above; it just does not lead to
    // the store.
    if (IsFiveStars()) OpenStorePage();
    CloseRateUs();
}

void RateUsPopUp::OpenStorePage()
{
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || settings->General.GooglePlayId.empty()) return;
    const std::string& id = settings->General.GooglePlayId;
    // A malformed identifier is refused (one message) by the link check and logs nothing.
    if (!engine::OpenUrl("market://details?id=" + id)) return;
    AnalyticsManager::Instance().LogOpenStoreUrlEvent(id);
}

void RateUsPopUp::ApplySchema()
{
    // The stars carry the rating, so repainting them also discards one the player has already
    // chosen.
    for (const auto& star : Stars)
        if (star) star->SetSprite(StarsOnByDefault ? SelectedSchema.StarOn : SelectedSchema.StarOff);
    // An empty path leaves the image with the sprite it already has. The star sprites above and
    // the text colours below are applied without such a test.
    if (engine::Image* i = PanelBg.Get(); i && !SelectedSchema.PanelBg.empty()) i->SetSprite(SelectedSchema.PanelBg);
    if (engine::Image* i = TitleBg.Get(); i && !SelectedSchema.TitleBg.empty()) i->SetSprite(SelectedSchema.TitleBg);
    if (engine::Image* i = YesButtonBg.Get(); i && !SelectedSchema.YesButtonBg.empty())
        i->SetSprite(SelectedSchema.YesButtonBg);
    if (engine::Text* t = TitleText.Get()) t->SetColor(SelectedSchema.TitleTextColor);
    if (engine::Text* t = YesButtonTextColor.Get()) t->SetColor(SelectedSchema.YesButtonTextColor);
}

void RateUsPopUp::Awake()
{
    // Asked by the analytics manager at every level load and completion, shown or hidden.
    AnalyticsManager::OnRateUsPopupCheck.Add(
        this, [this](int i_Level, ePopupMode i_Mode) { TryShowRateUsOnSpecificLevel(i_Level, i_Mode); });
    // Gives the stars a known sprite before the first press, so the rating reads as none or all
    // filled, depending on StarsOnByDefault.
    ApplySchema();
}

// The subscribed lambda holds a plain pointer to this object, so it has to be removed before the
// object goes away.
void RateUsPopUp::OnDestroy() { AnalyticsManager::OnRateUsPopupCheck.Remove(this); }

void RateUsPopUp::OnEnable()
{
    // The handlers are registered with this as their key, which is what OnDisable passes to
    // Remove.
    if (engine::Button* b = ButtonLater.Get()) b->OnClick().Add(this, [this] { OnLaterPressed(); });
    if (engine::Button* b = ButtonNo.Get()) b->OnClick().Add(this, [this] { OnNoPressed(); });
    if (engine::Button* b = ButtonYes.Get())
    {
        b->OnClick().Add(this, [this] { OnYesPressed(); });
        // Yes waits for a star press after each enable. The star images are not repainted here, so
        // they keep showing the rating they had before.
        if (!StarsOnByDefault) b->SetInteractable(false);
    }
    // The index is read from the sibling order at the moment of the press, so the order of entries
    // within StarsButtons does not matter.
    for (const auto& star : StarsButtons)
        if (engine::Button* b = star.Get())
            b->OnClick().Add(this, [this, b] { OnStarPressed(b->GetGameObject().SiblingIndex()); });
}

void RateUsPopUp::OnDisable()
{
    for (engine::Button* b : {ButtonLater.Get(), ButtonNo.Get(), ButtonYes.Get()})
        if (b) b->OnClick().Remove(this);
    for (const auto& star : StarsButtons)
        if (engine::Button* b = star.Get()) b->OnClick().Remove(this);
}

void RateUsPopUp::Reflect(engine::Reflector& r)
{
    r.Field("ButtonLater", ButtonLater);
    r.Field("ButtonNo", ButtonNo);
    r.Field("ButtonYes", ButtonYes);
    r.Field("CanvasRoot", CanvasRoot);
    r.Field("Schemas", Schemas);
    r.Field("SelectedSchema", SelectedSchema);
    r.Field("StarsOnByDefault", StarsOnByDefault);
    r.Field("PanelBg", PanelBg);
    r.Field("TitleBg", TitleBg);
    r.Field("TitleText", TitleText);
    r.Field("Stars", Stars);
    r.Field("StarsButtons", StarsButtons);
    r.Field("YesButtonBg", YesButtonBg);
    r.Field("YesButtonTextColor", YesButtonTextColor);
}

// -- InteractionManager --------------------------------------------------------------------------------

void InteractionManager::Awake()
{
    // A popup assigned by the template is kept; otherwise the first one found below is used, even
    // when its object is inactive.
    if (!RateUsPopup) RateUsPopup = engine::Ref<RateUsPopUp>(GetGameObject().GetComponentInChildren<RateUsPopUp>(true));
    if (Managers* root = GetGameObject().GetComponentInParent<Managers>())
        root->InteractionManager = engine::Ref<InteractionManager>(this);
}

void InteractionManager::ShowRateUsPopup()
{
    if (RateUsPopUp* popup = RateUsPopup.Get()) popup->ShowRateUs();
}

void InteractionManager::CloseRateUsPopup()
{
    if (RateUsPopUp* popup = RateUsPopup.Get()) popup->CloseRateUs();
}

void InteractionManager::onSelectedSchema()
{
    if (RateUsPopUp* popup = RateUsPopup.Get())
    {
        // The theme is copied, so later edits to this component's own one reach the popup only
        // when this runs again.
        popup->SelectedSchema = SelectedSchema;
        popup->ApplySchema();
    }
}

void InteractionManager::Reflect(engine::Reflector& r)
{
    r.Field("RateUsPopup", RateUsPopup);
    r.Field("SelectedSchema", SelectedSchema);
}

} // namespace TavrinSDKSlim
