#pragma once
// The answer to a rewarded-video request: the only result code that crosses module boundaries.

namespace TavrinSDKSlim
{

enum class eRewardVideoCallResult : int
{
    Success = 0,
    AdsMediationNotInitialized = 1,
    AdsMediationIsDisabledByRemoteSettings = 2,
    RewardVideoIsDisabledByRemoteSettings = 3,
    RewardVideoIsNotAvailable = 4,
};

static_assert(static_cast<int>(eRewardVideoCallResult::RewardVideoIsNotAvailable) == 4);

} // namespace TavrinSDKSlim
