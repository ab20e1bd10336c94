#pragma once
// Screens and buttons, `GameConfig::Menus`: decline-button and needle timings, the revive countdown,
// the press feedback of every button, screen fades, and the consent screen's texts and addresses.

#include "core/config/ConfigTypes.h"
#include "engine/assets/Reflector.h"

#include <string>

namespace TavrinSDKSlim
{

/// The press animation of buttons.
enum class eButtonScaleAnim : int
{
    /// Scale to 1 + ExtendedButtonPunchScale on press and back on release.
    ScaleInOut = 0,
    /// A punch of ExtendedButtonPunchScale.
    Punch = 1,
};

} // namespace TavrinSDKSlim

ENGINE_ENUM_NAMES(TavrinSDKSlim::eButtonScaleAnim,
                  {TavrinSDKSlim::eButtonScaleAnim::ScaleInOut, "ScaleInOut"},
                  {TavrinSDKSlim::eButtonScaleAnim::Punch, "Punch"});

namespace TavrinSDKSlim
{

/// The consent screen's texts.
struct TextData
{
    std::string TitleText = "We've updated our Terms";
    std::string TermsOfServiceLinkText = "Terms of Service";
    std::string PrivacyPolicyLinkText = "Privacy Policy";
    std::string AgreeConditionText = "By tapping \"Accept\" you agree to them";
    std::string AcceptButtonText = "Accept";

    void Reflect(engine::Reflector& r)
    {
        r.Field("TitleText", TitleText);
        r.Field("TermsOfServiceLinkText", TermsOfServiceLinkText);
        r.Field("PrivacyPolicyLinkText", PrivacyPolicyLinkText);
        r.Field("AgreeConditionText", AgreeConditionText);
        r.Field("AcceptButtonText", AcceptButtonText);
    }
};

/// Consent screen data, read by the consent screen and by the ad network's start-up.
struct GDPRData
{
    /// The consent screen must be shown until consent is stored.
    bool IsGDPRRequired = false;
    /// Opened by the privacy-policy link.
    std::string PrivacyPolicyURL;
    /// Opened by the terms link.
    std::string TermsOfServiceURL;
    TextData Text;

    void Reflect(engine::Reflector& r)
    {
        r.Field("IsGDPRRequired", IsGDPRRequired);
        r.Field("PrivacyPolicyURL", PrivacyPolicyURL);
        r.Field("TermsOfServiceURL", TermsOfServiceURL);
        r.Field("Text", Text);
    }
};

/// SDK layer of the menu record: everything but the game's level-completed delay and screen fades.
struct MenuVariablesEditorBase
{
    /// The welcome screen shows its settings button.
    bool UseScreenSettings = false;
    /// When a level is finally lost while the revive screen is open: true opens the level-failed
    /// screen, false resets the game at once.
    bool OpenLevelFailedScreenAfterReviveScreen = false;
    /// Seconds before the decline button shows on the level-completed and revive screens.
    float TimeToShowNoThanks = 2.0f;
    /// Seconds of the decline button's appearance.
    float ShowNoThanksDuration = 1.0f;
    EaseId ShowNoThanksEase = 7; // InOutQuad
    /// Seconds of one swing of the needle on the rewarded-video claim button.
    float RV_NeedleRotationDuration = 1.3f;
    EaseId RV_NeedleRotationEase = 2; // InSine
    /// Seconds after which a screen's buttons, turned off, come back on.
    float RV_ButtonBlockDuration = 3.0f;
    /// Global switch for the press animation of buttons.
    bool ExtendedButtonCanDoScaleAnim = false;
    /// Global switch for button haptics.
    bool ExtendedButtonCanDoHaptics = false;
    eButtonScaleAnim ExtendedButtonScaleAnimType = eButtonScaleAnim::Punch;
    /// Strength of the press animation (punch amount; ScaleInOut presses to 1 + this value).
    float ExtendedButtonPunchScale = 0.2f;
    /// Seconds of the press animation.
    float ExtendedButtonPunchScaleDuration = 0.25f;
    /// Vibrations of a punch.
    int ExtendedButtonPunchScaleVibrato = 7;
    /// Elasticity of a punch.
    float ExtendedButtonPunchScaleElasticity = 0.66f;
    /// Ease of the press-in of ScaleInOut.
    EaseId ExtendedButtonPunchScaleEaseIn = 27; // OutBack
    /// Ease of the release of ScaleInOut.
    EaseId ExtendedButtonPunchScaleEaseOut = 9; // OutCubic
    /// Seconds of the revive screen's countdown.
    float TimeToAllowRevive = 10.0f;
    GDPRData GDPR;

    void Reflect(engine::Reflector& r)
    {
        r.Field("UseScreenSettings", UseScreenSettings);
        r.Field("OpenLevelFailedScreenAfterReviveScreen", OpenLevelFailedScreenAfterReviveScreen);
        r.Field("TimeToShowNoThanks", TimeToShowNoThanks);
        r.Field("ShowNoThanksDuration", ShowNoThanksDuration);
        r.Field("ShowNoThanksEase", ShowNoThanksEase, 0, k_EaseIdCount - 1);
        r.Field("RV_NeedleRotationDuration", RV_NeedleRotationDuration);
        r.Field("RV_NeedleRotationEase", RV_NeedleRotationEase, 0, k_EaseIdCount - 1);
        r.Field("RV_ButtonBlockDuration", RV_ButtonBlockDuration);
        r.Field("ExtendedButtonCanDoScaleAnim", ExtendedButtonCanDoScaleAnim);
        r.Field("ExtendedButtonCanDoHaptics", ExtendedButtonCanDoHaptics);
        r.Field("ExtendedButtonScaleAnimType", ExtendedButtonScaleAnimType);
        r.Field("ExtendedButtonPunchScale", ExtendedButtonPunchScale);
        r.Field("ExtendedButtonPunchScaleDuration", ExtendedButtonPunchScaleDuration);
        r.Field("ExtendedButtonPunchScaleVibrato", ExtendedButtonPunchScaleVibrato);
        r.Field("ExtendedButtonPunchScaleElasticity", ExtendedButtonPunchScaleElasticity);
        r.Field("ExtendedButtonPunchScaleEaseIn", ExtendedButtonPunchScaleEaseIn, 0, k_EaseIdCount - 1);
        r.Field("ExtendedButtonPunchScaleEaseOut", ExtendedButtonPunchScaleEaseOut, 0, k_EaseIdCount - 1);
        r.Field("TimeToAllowRevive", TimeToAllowRevive);
        r.Field("GDPR", GDPR);
    }

  protected:
    MenuVariablesEditorBase() = default;
};

} // namespace TavrinSDKSlim

struct MenuVariablesEditor : TavrinSDKSlim::MenuVariablesEditorBase
{
    /// Seconds of real time between a level's completion and the level-completed screen.
    float LevelCompeleteDelay = 1.0f;
    /// Fade-in seconds of menu screens and of the HUD.
    float ScreenFadeInDuration = 0.25f;
    /// Fade-out seconds of menu screens and of the HUD.
    float ScreenFadeOutDuration = 0.15f;

    void Reflect(engine::Reflector& r)
    {
        MenuVariablesEditorBase::Reflect(r);
        r.Field("LevelCompeleteDelay", LevelCompeleteDelay);
        r.Field("ScreenFadeInDuration", ScreenFadeInDuration);
        r.Field("ScreenFadeOutDuration", ScreenFadeOutDuration);
    }
};
