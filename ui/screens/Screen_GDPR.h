#pragma once
// The privacy consent screen: a title, links to the terms of service and the privacy policy, a consent
// sentence and an accept button; no decline. Its texts and addresses come from GameConfig.Menus.GDPR.
//
// Opened by the ad network's start-up through Consent::ShowIfNotYetAccepted (or the developer toggle);
// the links open their addresses through engine::OpenUrl and leave the screen open; accept stores
// "IsGDPRConsentGiven", closes the screen with its fade and raises OnAcceptButtonPressed.

#include "engine/core/Event.h"
#include "ui/menu/MenuScreenBase.h"

namespace engine
{
class Text;
}

namespace TavrinSDKSlim
{
class ExtendedButton;
}

class Screen_GDPR : public TavrinSDKSlim::MenuManagerV1::MenuScreenBase
{
  public:
    using MenuScreenBase::Open;

    /// Raised after an accept.
    static inline engine::Event<> OnAcceptButtonPressed;

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_TermsOfServiceLinkText;
    engine::Ref<engine::Text> m_PrivacyPolicyLinkText;
    engine::Ref<engine::Text> m_AgreeConditionText;
    engine::Ref<engine::Text> m_AcceptButtonText;
    engine::Ref<TavrinSDKSlim::ExtendedButton> m_TermsOfServiceButton;
    engine::Ref<TavrinSDKSlim::ExtendedButton> m_PrivacyPolicyButton;
    engine::Ref<TavrinSDKSlim::ExtendedButton> m_AcceptButton;

    /// The base parts, then the labels and buttons by their child names ("Title", "TermsOfService",
    /// "PrivacyPolicy", "AgreeCondition", "Accept", "TermsOfServiceButton", "PrivacyPolicyButton",
    /// "AcceptButton").
    void SetRefs() override;
    /// The base opening, then the five labels from GDPRData.Text.
    void Open() override;
    /// Binds the three buttons.
    void OnEnable() override;

    void OnAccept();
    void OnTermsOfService();
    void OnPrivacyPolicy();
};
