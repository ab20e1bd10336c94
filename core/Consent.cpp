/*
 * Combines the configuration switch with the stored consent flag, then calls the installed opener
 * when the screen is due.
 */
#include "core/Consent.h"

#include "core/GameConfig.h"
#include "core/StorageManager.h"

namespace TavrinSDKSlim
{

bool Consent::IsRequired()
{
    const GameConfig* config = GameConfig::Instance();
    // Without a configuration the test stops at the null pointer and consent counts as not
    // required.
    return config && config->Menus.GDPR.IsGDPRRequired && !StorageManager::Instance().IsGDPRConsentGiven();
}

bool Consent::ShowIfNotYetAccepted(eConsentApplies i_NetworkAnswer, bool i_InAuthoringTool)
{
    if (!IsRequired()) return false;
    if (i_NetworkAnswer == eConsentApplies::DoesNotApply && !i_InAuthoringTool) return false;
    // Calling an empty std::function throws std::bad_function_call, so a missing opener ends in
    // false instead.
    if (!s_Open) return false;
    s_Open();
    return true;
}

} // namespace TavrinSDKSlim
