/*
 * Delays an interstitial behind a visible count-down, driven by one coroutine and two stored
 * callbacks. Show stores the callbacks and starts the coroutine, which fires the first near its
 * end and then hands over to Close for the second. With the default values the ad is requested
 * after 1.5 seconds and the overlay closes after 2.
 */
#include "ads/AdsInterstitialPreview.h"

#include "core/ExtensionMethods.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace TavrinSDKSlim
{

void AdsInterstitialPreview::SetRefs()
{
    if (!Root) Root = ExtensionMethods::FindDeepChild(GetGameObject(), "Root");
    if (!CountText) CountText = ExtensionMethods::FindDeepChild<engine::Text>(GetGameObject(), "Count");
}

void AdsInterstitialPreview::SetCount(int i_Step)
{
    if (engine::Text* text = CountText.Get()) text->SetText(std::to_string(i_Step));
}

void AdsInterstitialPreview::Show(std::function<void()> i_ShowAdCallback, std::function<void()> i_CloseCallback)
{
    if (!IsEnabled)
    {
        if (i_ShowAdCallback) i_ShowAdCallback();
        if (i_CloseCallback) i_CloseCallback();
        return;
    }
    m_ShowAdCallback = std::move(i_ShowAdCallback);
    m_CloseCallback = std::move(i_CloseCallback);
    SetCount(StepCount);
    if (engine::GameObject* root = Root.Get()) root->SetActive(true);
    // Without this stop, an earlier count-down would keep running beside the new one and use up
    // its callbacks early.
    if (m_Counting) StopRoutine(m_Routine);
    m_Counting = true;
    m_Routine = StartRoutine(CountDown());
}

engine::Routine AdsInterstitialPreview::CountDown()
{
    for (int step = StepCount; step >= 0; --step)
    {
        SetCount(step);
        m_DelayNow = DelayPerStep;
        co_await engine::WaitForSecondsRealtime{DelayPerStep};
        m_DelayNow = 0.0f;
        if (step == 1 && m_ShowAdCallback)
        {
            // Moved out and cleared before the call, so the stored action cannot run twice.
            auto showAd = std::move(m_ShowAdCallback);
            m_ShowAdCallback = nullptr;
            showAd();
        }
    }
    // Cleared before Close, which would otherwise stop the very routine that is calling it.
    m_Counting = false;
    Close();
}

void AdsInterstitialPreview::Close()
{
    if (m_CloseCallback)
    {
        auto close = std::move(m_CloseCallback);
        m_CloseCallback = nullptr;
        close();
    }
    if (engine::GameObject* root = Root.Get()) root->SetActive(false);
    if (m_Counting) StopRoutine(m_Routine);
    m_Counting = false;
}

void AdsInterstitialPreview::Reflect(engine::Reflector& r)
{
    r.Field("IsEnabled", IsEnabled);
    r.Field("StepCount", StepCount);
    r.Field("DelayPerStep", DelayPerStep);
    r.Field("Root", Root);
    r.Field("CountText", CountText);
}

} // namespace TavrinSDKSlim
