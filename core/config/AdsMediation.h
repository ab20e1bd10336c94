#pragma once
// The ads-mediation settings of the game configuration, `GameConfig::AdsMediation`: the switch that
// makes development builds show dummy ads instead of network ads.
// The views of the remote ad switches and cool-downs (IsAdsEnabled, InterstitialCoolDown, ...) are
// the remote settings' own values and are read there.

#include "engine/assets/Reflector.h"
#include "engine/core/Event.h"

namespace TavrinSDKSlim
{

struct AdsMediation
{
    /// The dummy-ads switch as authored.
    bool m_UseDummyAdsOnDevice = false;

    /// Raised with the new value when the switch is changed at run time.
    static inline engine::Event<bool> OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent;

    /// The switch, in a development build only: a release build never shows dummy ads.
    bool UseDummyAdsOnDevice() const;
    /// Sets the switch and raises the change event with `i_Value`.
    void SetForceUseDummyAdsOnDevice(bool i_Value);
    /// Inverts the switch and raises the change event with the new value.
    void ToggleForceUseDummyAdsOnDevice();

    void Reflect(engine::Reflector& r) { r.Field("m_UseDummyAdsOnDevice", m_UseDummyAdsOnDevice); }
};

/// Named screen resolutions for the developer tools; the game reads none of it, and the list's
/// fields belong to those tools, so the record only keeps its place in the configuration.
struct ResolutionsData
{
    void Reflect(engine::Reflector&) {}
};

} // namespace TavrinSDKSlim
