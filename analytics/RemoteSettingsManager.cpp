/*
 * While enabled, listens for the analytics manager's ready event and answers it by starting a
 * fetch and then a delayed call. Both end in OnFirebaseRemoteConfigCompleted, where
 * m_IsFirebaseRemoteCalled acts as a latch: the first arrival sets it and raises the event, and a
 * later one returns at once. Nothing here clears the latch, so a second ready signal may fetch
 * again but cannot raise the event again.
 */
#include "analytics/RemoteSettingsManager.h"

#include "analytics/AnalyticsManager.h"
#include "core/GameEvents.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace TavrinSDKSlim
{

void RemoteSettingsManager::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    FirebaseRemoteConfig.Awake();
}

void RemoteSettingsManager::OnEnable()
{
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Add(this, [this] { OnFirebaseInitialized(); });
}

void RemoteSettingsManager::OnDisable()
{
    Singleton::OnDisable();
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Remove(this);
}

void RemoteSettingsManager::OnDestroy()
{
    Singleton::OnDestroy();
    // The delayed call captures a plain `this`, unlike the fetch callback with its Ref, so it must
    // not outlive the manager.
    m_Timeout.Kill();
}

void RemoteSettingsManager::OnFirebaseInitialized()
{
    FirebaseRemoteConfig.OnFirebaseInitialized();
    // A completion may come after this manager is gone (the service keeps it); it must then do nothing.
    engine::Ref<RemoteSettingsManager> self(this);
    // When the fetch is skipped, the time-out alone ends the cycle, with false.
    if (!(AnalyticsManagerBase::IsRunningInAuthoringTool && IgnoreRemoteConfigInEditor))
        FirebaseRemoteConfig.Fetch([self](bool i_IsUpdated) {
            if (RemoteSettingsManager* live = self.Get()) live->OnFirebaseRemoteConfigCompleted(i_IsUpdated);
        });
    if (m_IsFirebaseRemoteCalled) return; // the fetch already answered: no time-out to wait for
    // Stops a timer left by an earlier ready signal, since m_Timeout can track only one.
    m_Timeout.Kill();
    // With the default of 3 seconds, an answer at 2 raises true and kills this call; an answer at
    // 5 finds the latch already set at 3.
    m_Timeout = engine::Tweens()
                    .DelayedCall(FirebaseRemoteConfigTimeout, [this] { OnFirebaseRemoteConfigCompleted(false); }, false)
                    .SetId(GameManagerV1::TweenIDs::NoKillOnReset)
                    .SetTarget(engine::ObjectRef(this));
}

void RemoteSettingsManager::OnFirebaseRemoteConfigCompleted(bool i_IsUpdated)
{
    if (m_IsFirebaseRemoteCalled) return; // a late completion, after the time-out
    // Set before the event is raised, so a listener that asks IsFirebaseRemoteCalled already sees
    // true.
    m_IsFirebaseRemoteCalled = true;
    m_Timeout.Kill();
    OnFirebaseRemotConfigUpdated.Raise(i_IsUpdated);
}

void RemoteSettingsManager::ClearStoredSettings() { engine::Engine::Current().Store().DeleteAll(); }

int RemoteSettingsManager::MaxContinueAmount() { return Instance().FirebaseRemoteConfig.MaxContinueAmount.Value(); }

void RemoteSettingsManager::SetMaxContinueAmount(int i_Value)
{
    Instance().FirebaseRemoteConfig.MaxContinueAmount.SetValue(i_Value);
}

void RemoteSettingsManager::Reflect(engine::Reflector& r)
{
    r.Field("FirebaseRemoteConfigTimeout", FirebaseRemoteConfigTimeout);
    r.Field("IgnoreRemoteConfigInEditor", IgnoreRemoteConfigInEditor);
    r.Field("FirebaseRemoteConfig", FirebaseRemoteConfig);
}

} // namespace TavrinSDKSlim
