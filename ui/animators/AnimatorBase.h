#pragma once
// The UI animation components: each wraps the one tween it creates, tags, pauses, resumes and kills
// itself, and returns its object to the value captured when it was created.
//
// Life cycle, shared by Scaler, Rotator, Mover, AnchorMover and TextBlinker:
//   creation   with RandomStartTime, StartTime becomes a random fraction; the subclass captures its
//              start value
//   enable     subscribes to the game reset; ResetValues(); StartAnimation() when PlayOnEnable
//   disable    unsubscribes; StopAnimation()
//   game reset ResetValues(), unless FinalID is one of the ids a reset never touches (-100, -90)
// Stopping kills the tween with completion: the property jumps to the tween's end value, so a
// component disabled mid-tween is left at the end value and put back to its start value only when it
// is enabled again. Starting a component that is running completes the old tween first.
//
// Starting a tween, after the subclass created it over Duration seconds: its ease (Ease), its
// relative flag (IsRelative; not for TextBlinker), its loops (LoopCount with LoopType; -1 loops for
// ever, 0 and 1 play one pass), then it is tagged with FinalID (unless k_NoId), and when
// 0 < StartTime < 1 it jumps to StartTime x Duration and plays on from there.
//
// Template fields: every public field below by its name; Ease by number, LoopType and UpdateType by
// value name or number.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace TavrinSDKSlim
{

class AnimatorBase : public engine::Component
{
  public:
    static constexpr int k_NoId = -9999;

    /// The running tween; the component owns it.
    engine::Tween Tween;
    bool PlayOnEnable = false;
    /// At creation, replace StartTime by a random fraction in [0, 1].
    bool RandomStartTime = false;
    /// Fraction of Duration a new tween starts at; used only strictly between 0 and 1.
    float StartTime = 0.0f;
    /// Tag the tween with SharedTweenID instead of Id.
    bool UseSharedTweenID = false;
    int Id = k_NoId;
    /// One of the reserved tween ids of the game flow (default -80, which a reset kills).
    int SharedTweenID = -80;
    /// Seconds of one pass.
    float Duration = 1.0f;
    engine::Ease Ease = engine::Ease::Linear;
    bool IsRelative = false;
    /// Scaler only: the update phase of its tween.
    engine::UpdateType UpdateType = engine::UpdateType::Normal;
    /// Scaler only: its tween runs on real time.
    bool UpdateFrameIndependant = false;
    /// Passes; -1 for ever.
    int LoopCount = 0;
    engine::LoopType LoopType = engine::LoopType::Restart;

    /// SharedTweenID when UseSharedTweenID, else Id.
    int FinalID() const { return UseSharedTweenID ? SharedTweenID : Id; }

    void Awake() override;
    void Start() override;
    /// Does nothing; a subclass may prepare a restart here.
    virtual void SetRestartAction() {}
    void OnEnable() override;
    void OnDisable() override;
    /// The game reset handler (see the header).
    virtual void OnGameReset();
    /// Stops the tween; subclasses then put the property back to the captured start value.
    virtual void ResetValues();
    /// (Re)starts the effect from the current state, completing a running tween first.
    virtual void StartAnimation();
    /// Kills the running tween with completion.
    virtual void StopAnimation();
    /// ResetValues() then StartAnimation().
    virtual void RestartAnimation();
    /// Pauses the running tween; nothing when there is none.
    virtual void PauseAnimation();
    /// Tags `i_Tween` with FinalID unless it is k_NoId.
    virtual void SetId(engine::Tween i_Tween);
    /// Resumes the paused tween; nothing when there is none.
    void ContinueAnimation();

    void Reflect(engine::Reflector& r) override;

  protected:
    /// The shared end of every subclass's StartAnimation: settings, ownership, tag and start time.
    void FinishTween(engine::Tween i_Tween, bool i_ApplyRelative = true);
};

} // namespace TavrinSDKSlim
