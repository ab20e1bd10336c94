/*
 * Shared life cycle of the UI animators. Enabling resets the values and optionally starts the
 * animation; disabling stops it. Derived classes build the tween in StartAnimation and pass it to
 * FinishTween, which applies the common settings and stores it in Tween, the handle that stopping,
 * pausing and continuing act on.
 */
#include "ui/animators/AnimatorBase.h"

#include "core/GameEvents.h"
#include "engine/assets/Reflector.h"
#include "engine/core/Random.h"
#include "engine/render/ReflectEnum.h"

#include <algorithm>

namespace TavrinSDKSlim
{

namespace
{
constexpr engine::EnumEntry k_LoopTypes[] = {{0, "Restart"}, {1, "Yoyo"}, {2, "Incremental"}};
constexpr engine::EnumEntry k_UpdateTypes[] = {{0, "Normal"}, {1, "Late"}, {2, "Fixed"}};
} // namespace

void AnimatorBase::Awake()
{
    // Replaces the StartTime loaded from the scene data, once per object rather than on each
    // start.
    if (RandomStartTime) StartTime = engine::Random::Global().Value();
}

void AnimatorBase::Start()
{
    SetRestartAction();
}

void AnimatorBase::OnEnable()
{
    // Paired with the Remove in OnDisable, since the handler captures this.
    GameManagerV1::GameEvents::OnGameReset.Add(this, [this] { OnGameReset(); });
    ResetValues();
    if (PlayOnEnable) StartAnimation();
}

void AnimatorBase::OnDisable()
{
    GameManagerV1::GameEvents::OnGameReset.Remove(this);
    StopAnimation();
}

void AnimatorBase::OnGameReset()
{
    const auto& reserved = GameManagerV1::TweenIDsBase::IdsBase();
    // Animators whose tween id is in the reserved list are left as they are on a game reset.
    if (std::find(reserved.begin(), reserved.end(), FinalID()) != reserved.end()) return;
    ResetValues();
}

void AnimatorBase::ResetValues()
{
    StopAnimation();
}

void AnimatorBase::StartAnimation()
{
    if (Tween.IsActive()) Tween.Kill(true);
}

void AnimatorBase::StopAnimation()
{
    if (Tween.IsActive()) Tween.Kill(true);
}

void AnimatorBase::RestartAnimation()
{
    // Both calls are virtual, so a derived class restores its own values before starting again.
    ResetValues();
    StartAnimation();
}

void AnimatorBase::PauseAnimation()
{
    if (Tween.IsActive()) Tween.Pause();
}

void AnimatorBase::ContinueAnimation()
{
    if (Tween.IsActive()) Tween.Play();
}

void AnimatorBase::SetId(engine::Tween i_Tween)
{
    // k_NoId means no id was chosen, so the tween is left untagged.
    if (i_Tween.IsActive() && FinalID() != k_NoId) i_Tween.SetId(FinalID());
}

void AnimatorBase::FinishTween(engine::Tween i_Tween, bool i_ApplyRelative)
{
    i_Tween.SetEase(Ease);
    if (i_ApplyRelative) i_Tween.SetRelative(IsRelative);
    i_Tween.SetLoops(LoopCount, LoopType);
    Tween = i_Tween;
    SetId(Tween);
    // StartTime is a fraction of Duration: 0.25 with a Duration of 2 jumps to 0.5 seconds. The
    // values 0 and 1 cause no jump.
    if (StartTime > 0.0f && StartTime < 1.0f) Tween.Goto(StartTime * Duration, true);
}

void AnimatorBase::Reflect(engine::Reflector& r)
{
    r.Field("PlayOnEnable", PlayOnEnable);
    r.Field("RandomStartTime", RandomStartTime);
    r.Field("StartTime", StartTime);
    r.Field("UseSharedTweenID", UseSharedTweenID);
    r.Field("Id", Id);
    r.Field("SharedTweenID", SharedTweenID);
    r.Field("Duration", Duration);
    r.Field("Ease", Ease);
    r.Field("IsRelative", IsRelative);
    engine::ReflectEnum(r, "UpdateType", UpdateType, k_UpdateTypes);
    r.Field("UpdateFrameIndependant", UpdateFrameIndependant);
    r.Field("LoopCount", LoopCount);
    engine::ReflectEnum(r, "LoopType", LoopType, k_LoopTypes);
}

} // namespace TavrinSDKSlim
