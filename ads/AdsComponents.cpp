// The advertising components, by the type names templates use.

#include "ads/AdsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ads/AdsDevelopmentTools.h"
#include "ads/AdsInterstitialPreview.h"
#include "ads/AdsManager.h"
#include "ads/MAXMediation.h"
#include "ads/OtherMediations.h"
#include "ads/Button_ClaimMoney_RV_1.h"
#include "ads/ExtendedButton_RV.h"
#include "ads/CrossPromoVid.h"
#include "ads/VideoAdPlayer.h"

namespace TavrinSDKSlim
{

// Each call ties a component type to the text that stands for it in templates. That text is a key
// in its own right: a class can be renamed without touching it, but changing the text cuts off
// templates that still use the old one. A new component of this module needs its own line here.
void RegisterAdsComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<AdsManager>("AdsManager");
    io_Registry.Register<MAXMediation>("MAXMediation");
    // An ad network is one mediation component plus a separate component for each of its three
    // formats, so the four are registered one by one. IronSource and Orlend below follow the same
    // pattern.
    io_Registry.Register<MAXBanner>("MAXBanner");
    io_Registry.Register<MAXInterstitial>("MAXInterstitial");
    io_Registry.Register<MAXRewardVideo>("MAXRewardVideo");
    io_Registry.Register<AdsInterstitialPreview>("AdsInterstitialPreview");
    io_Registry.Register<IronSourceMediation>("IronSourceMediation");
    io_Registry.Register<IronSourceBanner>("IronSourceBanner");
    io_Registry.Register<IronSourceInterstitial>("IronSourceInterstitial");
    io_Registry.Register<IronSourceRewardVideo>("IronSourceRewardVideo");
    io_Registry.Register<OrlendMediation>("OrlendMediation");
    io_Registry.Register<OrlendBanner>("OrlendBanner");
    io_Registry.Register<OrlendInterstitial>("OrlendInterstitial");
    io_Registry.Register<OrlendRewardVideo>("OrlendRewardVideo");
    // This and the next three types share the header AdsDevelopmentTools.h.
    io_Registry.Register<AdsScreensDummy>("AdsScreensDummy");
    io_Registry.Register<BannerHelpManager>("BannerHelpManager");
    io_Registry.Register<AdsBannerBgPanel>("AdsBannerBgPanel");
    io_Registry.Register<AdsDebugButtons>("AdsDebugButtons");
    io_Registry.Register<ExtendedButton_RV>("ExtendedButton_RV");
    io_Registry.Register<Button_ClaimMoney_RV_1>("Button_ClaimMoney_RV_1");
    io_Registry.Register<CrossPromoVid>("CrossPromoVid");
    io_Registry.Register<VideoAdPlayer>("VideoAdPlayer");
}

} // namespace TavrinSDKSlim
