#pragma once
// A short count-down overlay (3, 2, 1) before a real interstitial: the ad is requested when the
// count-down reaches its last step, and the overlay closes one step later. Measured in real time, so
// the game's time scale does not stretch it. A new Show restarts the count-down and drops the earlier
// show-ad action.

#include "core/SceneRefs.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>

namespace engine
{
class Text;
}

namespace TavrinSDKSlim
{

class AdsInterstitialPreview : public engine::Component, public ISceneRefs
{
  public:
    bool IsEnabled = true;
    int StepCount = 3;
    /// Seconds of real time per step.
    float DelayPerStep = 0.5f;
    /// The overlay object (child "Root").
    engine::Ref<engine::GameObject> Root;
    /// The count label (on the descendant "Count").
    engine::Ref<engine::Text> CountText;

    void Show() { Show({}, {}); }
    /// Disabled: calls `i_ShowAdCallback` then `i_CloseCallback` at once. Else counts StepCount down to
    /// 0, calling `i_ShowAdCallback` after step 1's wait and Close after step 0's.
    void Show(std::function<void()> i_ShowAdCallback, std::function<void()> i_CloseCallback);
    /// Calls the close callback (once), hides the overlay and stops the count-down.
    void Close();
    bool IsCounting() const { return m_Counting; }

    void SetRefs() override;
    void Awake() override { SetRefs(); }
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine CountDown();
    void SetCount(int i_Step);

    std::function<void()> m_ShowAdCallback;
    std::function<void()> m_CloseCallback;
    float m_DelayNow = 0.0f;
    bool m_Counting = false;
    engine::RoutineHandle m_Routine{};
};

} // namespace TavrinSDKSlim
