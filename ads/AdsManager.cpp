#include "ads/AdsManager.h"

#include "core/MainThreadDispatcher.h"
#include "engine/core/GameObject.h"

namespace TavrinSDKSlim
{

void AdsManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    if (!GetGameObject().GetComponent<MainThreadDispatcher>()) GetGameObject().AddComponent<MainThreadDispatcher>();
}

void AdsManagerBase::LevelLoaded() { m_IsRewardVideoShownOnThisLevel = false; }

} // namespace TavrinSDKSlim
