#pragma once
// The rate-us popup: at chosen levels the game asks the player for a rating with five stars and three
// answers (later, no, yes). A five-star yes opens the app's store page.
//
// The analytics manager asks (OnRateUsPopupCheck) whenever a level loads or is completed; the popup
// appears only when the remote switch "IsRateUsEnabled" is on, the moment is the configured one
// (GameSettings.RateUs.RateUsPopupMode), the level is one of GameSettings.RateUs.RateUsLevels, it has not
// been shown at that level before (the stored "RateUsLevelsBlackList" of "_N_" entries) and no yes or
// no answer was given yet (the stored "IsAllowedToShow"). The popup is shown and hidden by activating
// its canvas's object. It lives under the InteractionManager, the manager root's rate-us host.
//
// Answers: later logs "Later" and closes (the popup may come back at another listed level); no stores
// IsAllowedToShow = false, logs "No" and closes; yes stores IsAllowedToShow = false, logs "Yes" with the
// filled stars, opens the store page when all five are filled, and closes. The store page is
// "market://details?id=" + GameSettings.General.GooglePlayId, through engine::OpenUrl; an empty
// identifier opens nothing.

#include "core/GameSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace engine
{
class Button;
class Canvas;
class Image;
class Text;
}

namespace TavrinSDKSlim
{

/// A colour theme of the popup: sprites by asset path and two text colours.
struct RateUsPopupSchema
{
    std::string PanelBg;
    std::string TitleBg;
    std::string StarOn;
    std::string StarOff;
    std::string YesButtonBg;
    engine::Color TitleTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color YesButtonTextColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Reflect(engine::Reflector& r);
};

class RateUsPopUp : public engine::Component
{
  public:
    engine::Ref<engine::Button> ButtonLater;
    engine::Ref<engine::Button> ButtonNo;
    engine::Ref<engine::Button> ButtonYes;
    engine::Ref<engine::Canvas> CanvasRoot;
    std::vector<RateUsPopupSchema> Schemas;
    RateUsPopupSchema SelectedSchema;
    /// The stars start filled and the yes button is usable at once.
    bool StarsOnByDefault = false;
    engine::Ref<engine::Image> PanelBg;
    engine::Ref<engine::Image> TitleBg;
    engine::Ref<engine::Text> TitleText;
    std::vector<engine::Ref<engine::Image>> Stars;
    /// A star's position among its siblings is its index in Stars.
    std::vector<engine::Ref<engine::Button>> StarsButtons;
    engine::Ref<engine::Image> YesButtonBg;
    engine::Ref<engine::Text> YesButtonTextColor;

    /// The attempt: shows the popup when every condition above holds (tested in that order) and records
    /// the level; returns whether it was shown.
    bool TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode);
    void ShowRateUs();
    void CloseRateUs();
    /// Star images showing the theme's filled star.
    int NumberOfStars() const;
    /// No star image shows the empty star.
    bool IsFiveStars() const;
    /// Result of the last attempt.
    bool IsShownRateUs() const { return m_IsShownRateUs; }

    /// The star step: fills stars 0..i_Index, empties the rest, makes yes usable.
    void OnStarPressed(int i_Index);
    void OnLaterPressed();
    void OnNoPressed();
    void OnYesPressed();
    /// Opens the store page of GameSettings.General.GooglePlayId (nothing when empty) and logs it.
    static void OpenStorePage();
    /// Paints every star with the theme's on or off star as StarsOnByDefault says, and the themed parts.
    void ApplySchema();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    /// The stored-list entry of a level: "_N_".
    static std::string LevelKey(int i_Level);

  private:
    bool m_IsShownRateUs = false;
};

/// The manager root's rate-us host: holds the popup and a theme to hand it.
class InteractionManager : public engine::Component
{
  public:
    engine::Ref<RateUsPopUp> RateUsPopup;
    RateUsPopupSchema SelectedSchema;

    /// Registers itself with the manager root it sits under.
    void Awake() override;
    void ShowRateUsPopup();
    void CloseRateUsPopup();
    /// Authoring aid: copies SelectedSchema into the popup's and repaints it.
    void onSelectedSchema();
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim
