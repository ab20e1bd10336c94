/*
 * Drives the consent screen: it fills the labels from the game configuration, opens the two policy
 * links and records acceptance. SetRefs has to run before Open and OnEnable, since both work on
 * the references it finds and skip the ones that are absent.
 */
#include "ui/screens/Screen_GDPR.h"

#include "core/ExtensionMethods.h"
#include "core/GameConfig.h"
#include "core/StorageManager.h"
#include "engine/platform/UrlService.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ExtendedButton.h"

using TavrinSDKSlim::ExtendedButton;
using TavrinSDKSlim::ExtensionMethods;

void Screen_GDPR::SetRefs()
{
    // Without the base call the screen would have no canvas group to fade and no button lists to
    // reset on close.
    MenuScreenBase::SetRefs();
    const engine::GameObject& self = GetGameObject();
    m_TitleText = ExtensionMethods::FindDeepChild<engine::Text>(self, "Title");
    m_TermsOfServiceLinkText = ExtensionMethods::FindDeepChild<engine::Text>(self, "TermsOfService");
    m_PrivacyPolicyLinkText = ExtensionMethods::FindDeepChild<engine::Text>(self, "PrivacyPolicy");
    m_AgreeConditionText = ExtensionMethods::FindDeepChild<engine::Text>(self, "AgreeCondition");
    m_AcceptButtonText = ExtensionMethods::FindDeepChild<engine::Text>(self, "Accept");
    m_TermsOfServiceButton = ExtensionMethods::FindDeepChild<ExtendedButton>(self, "TermsOfServiceButton");
    m_PrivacyPolicyButton = ExtensionMethods::FindDeepChild<ExtendedButton>(self, "PrivacyPolicyButton");
    m_AcceptButton = ExtensionMethods::FindDeepChild<ExtendedButton>(self, "AcceptButton");
}

void Screen_GDPR::Open()
{
    MenuScreenBase::Open();
    const GameConfig* config = GameConfig::Instance();
    // Without a configuration the screen still opens, because the base call has already started
    // it, and its labels keep the texts they had.
    if (!config) return;
    const TavrinSDKSlim::TextData& text = config->Menus.GDPR.Text;
    const auto set = [](const engine::Ref<engine::Text>& i_Label, const std::string& i_Text) {
        if (engine::Text* label = i_Label.Get()) label->SetText(i_Text);
    };
    set(m_TitleText, text.TitleText);
    set(m_PrivacyPolicyLinkText, text.PrivacyPolicyLinkText);
    set(m_TermsOfServiceLinkText, text.TermsOfServiceLinkText);
    set(m_AgreeConditionText, text.AgreeConditionText);
    set(m_AcceptButtonText, text.AcceptButtonText);
}

void Screen_GDPR::OnEnable()
{
    // Set up on each enable, because closing resets every extended button and thereby ends its
    // set-up cycle.
    if (ExtendedButton* b = m_AcceptButton.Get()) b->Setup([this] { OnAccept(); });
    if (ExtendedButton* b = m_TermsOfServiceButton.Get()) b->Setup([this] { OnTermsOfService(); });
    if (ExtendedButton* b = m_PrivacyPolicyButton.Get()) b->Setup([this] { OnPrivacyPolicy(); });
}

void Screen_GDPR::OnAccept()
{
    // Consent is stored before the event is raised, so a listener that checks it reads true. Close
    // only starts the fade, which ends at a later tween update, so listeners run while the screen
    // is still closing.
    TavrinSDKSlim::StorageManager::Instance().SetIsGDPRConsentGiven(true);
    Close();
    OnAcceptButtonPressed.Raise();
}

void Screen_GDPR::OnTermsOfService()
{
    // The address is read at each press, so a changed configuration takes effect without setting
    // the button up again.
    if (const GameConfig* config = GameConfig::Instance()) engine::OpenUrl(config->Menus.GDPR.TermsOfServiceURL);
}

void Screen_GDPR::OnPrivacyPolicy()
{
    if (const GameConfig* config = GameConfig::Instance()) engine::OpenUrl(config->Menus.GDPR.PrivacyPolicyURL);
}
