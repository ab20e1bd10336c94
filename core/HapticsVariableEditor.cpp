#include "core/HapticsVariableEditor.h"

#include "core/GameEvents.h"
#include "core/HapticManager.h"
#include "core/ManagerRoot.h"
#include "engine/assets/Reflector.h"
#include "engine/tween/Tween.h"

void HapticsVariableEditor::PlayHaptic(HapticTypes i_Pattern)
{
    if (!m_IsHapticReady) return;
    m_IsHapticReady = false;

    if (TavrinSDKSlim::HapticManager* player = TavrinSDKSlim::ManagerRoot::FindHapticPlayer())
        player->Haptic(i_Pattern, false, true);

    // A game reset kills every tween but the reserved ids; the gate must survive it, or a reset within
    // the delay would leave haptics closed for good. Any other kill reopens it early, never late.
    std::weak_ptr<char> alive = m_Alive;
    auto reopen = [this, alive] {
        if (!alive.expired()) m_IsHapticReady = true;
    };
    engine::Tweens()
        .DelayedCall(m_DelayBetweenHaptics, reopen, true)
        .SetId(TavrinSDKSlim::GameManagerV1::TweenIDsBase::NoKillOnReset)
        .OnKill(reopen);
}

void HapticsVariableEditor::Reflect(engine::Reflector& r)
{
    r.Field("Melee", Melee);
    r.Field("Collect", Collect);
    r.Field("Kick", Kick);
    r.Field("Kill", Kill);
    r.Field("Complete", Complete);
    r.Field("Fail", Fail);
    r.Field("m_DelayBetweenHaptics", m_DelayBetweenHaptics);
}

void HapticsVariableEditor::CopySettings(const HapticsVariableEditor& i_Other)
{
    Melee = i_Other.Melee;
    Collect = i_Other.Collect;
    Kick = i_Other.Kick;
    Kill = i_Other.Kill;
    Complete = i_Other.Complete;
    Fail = i_Other.Fail;
    m_DelayBetweenHaptics = i_Other.m_DelayBetweenHaptics;
}
