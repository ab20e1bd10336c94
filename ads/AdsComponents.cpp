// The advertising components, by the type names templates use.

#include "ads/AdsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ads/AdsManager.h"
#include "ads/Button_ClaimMoney_RV_1.h"
#include "ads/ExtendedButton_RV.h"
#include "ads/CrossPromoVid.h"
#include "ads/VideoAdPlayer.h"

namespace TavrinSDKSlim
{

void RegisterAdsComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<AdsManager>("AdsManager");
    io_Registry.Register<ExtendedButton_RV>("ExtendedButton_RV");
    io_Registry.Register<Button_ClaimMoney_RV_1>("Button_ClaimMoney_RV_1");
    io_Registry.Register<CrossPromoVid>("CrossPromoVid");
    io_Registry.Register<VideoAdPlayer>("VideoAdPlayer");
}

} // namespace TavrinSDKSlim
