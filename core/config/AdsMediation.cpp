/*
 * Stores the dummy-ads switch as set and applies the development-build condition only on reading,
 * so the change event can carry true while UseDummyAdsOnDevice() returns false.
 */
#include "core/config/AdsMediation.h"

#include "core/config/DebugConfig.h"

namespace TavrinSDKSlim
{

bool AdsMediation::UseDummyAdsOnDevice() const
{
    return m_UseDummyAdsOnDevice && DebugVariablesEditorBase::IsDevelopmentBuild();
}

void AdsMediation::SetForceUseDummyAdsOnDevice(bool i_Value)
{
    m_UseDummyAdsOnDevice = i_Value;
    OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Raise(i_Value);
}

void AdsMediation::ToggleForceUseDummyAdsOnDevice()
{
    SetForceUseDummyAdsOnDevice(!m_UseDummyAdsOnDevice);
}

} // namespace TavrinSDKSlim
