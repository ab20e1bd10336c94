/*
 * Shows the splash as one timed tween sequence, built when the manager wakes and left to run by
 * itself. OnAwakeEvent fills in missing scene references, then decides whether to call Show. Show
 * lays out the logo fade, the IsFinished callback and the background fade, and both completion and
 * disposal of the sequence lead to End. The callbacks capture this, so they rely on the manager
 * being alive.
 */
#include "core/SplashScreenManager.h"

#include "core/ExtensionMethods.h"
#include "engine/assets/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace TavrinSDKSlim
{

void SplashScreenManager::Reflect(engine::Reflector& r)
{
    r.Field("KeepAlive", KeepAlive);
    r.Field("ShowSplash", ShowSplash);
    r.Field("ShowSplashOnEditor", ShowSplashOnEditor);
    r.Field("LogoFadeDuration", LogoFadeDuration);
    r.Field("LogoFadeDelay", LogoFadeDelay);
    r.Field("BackgroundFadeDuration", BackgroundFadeDuration);
    r.Field("BackgroundFadeDelay", BackgroundFadeDelay);
    r.Field("m_SplashCanvas", m_SplashCanvas);
    r.Field("m_SplashBackground", m_SplashBackground);
    r.Field("m_SplashLogo", m_SplashLogo);
}

void SplashScreenManager::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    engine::GameObject& self = GetGameObject();
    // References already set are kept; only empty ones are searched for below this object. The two
    // images are found by object name, so renaming those objects breaks the lookup.
    if (!m_SplashCanvas) m_SplashCanvas = self.GetComponentInChildren<engine::Canvas>(true);
    if (!m_SplashBackground)
        m_SplashBackground = ExtensionMethods::FindDeepChild<engine::Image>(self, "SplashBackground");
    if (!m_SplashLogo) m_SplashLogo = ExtensionMethods::FindDeepChild<engine::Image>(self, "SplashLogo");

    constexpr bool k_InAuthoringTool = false; // this build always runs as on a device
    // An override wins in both directions: false hides the splash even when ShowSplash is true.
    const bool showOnDevice = s_ShowOverride.value_or(ShowSplash);
    if ((k_InAuthoringTool && ShowSplashOnEditor) || (!k_InAuthoringTool && showOnDevice)) Show();
}

void SplashScreenManager::Show()
{
    IsFinished = false;
    if (m_SplashBackground) m_SplashBackground->GetGameObject().SetActive(true);

    engine::TweenSequence sequence = engine::Tweens().Sequence();
    // This callback already makes the sequence 0.025 s long, so the logo delay appended next ends
    // at 1.025 s with the default delay of 1 s.
    sequence.InsertCallback(0.025f, [this] { ExtensionMethods::InvokeSafe(OnSplashScreenShownStart); });
    sequence.AppendInterval(LogoFadeDelay);
    if (m_SplashLogo)
        sequence.Append(engine::DOFade(*m_SplashLogo, 0.0f, LogoFadeDuration).OnComplete([] {
            // A collection request after the logo goes: nothing to collect in this runtime.
        }));
    sequence.AppendInterval(BackgroundFadeDelay);
    // Inserting past the end lengthens the sequence, so the background fade starts right here.
    sequence.InsertCallback(LogoFadeDelay + LogoFadeDuration + BackgroundFadeDelay + 0.5f * BackgroundFadeDuration,
                            [this] { IsFinished = true; });
    // With default timings the callback above sits at 1 + 1.75 + 0 + 0.625 = 3.375 s. That time is
    // absolute, so a missing logo does not move it. Without a background the sequence ends there.
    if (m_SplashBackground) sequence.Append(engine::DOFade(*m_SplashBackground, 0.0f, BackgroundFadeDuration));
    sequence.SetTarget(engine::ObjectRef(this));
    sequence.OnComplete([this] { End(); });
    sequence.OnKill([this] { End(); });
    m_Sequence = sequence;
}

void SplashScreenManager::End()
{
    // Runs more than once for a splash, so each step here, and each handler of the notification,
    // has to bear repetition.
    if (m_SplashCanvas) m_SplashCanvas->GetGameObject().SetActive(false);
    ExtensionMethods::InvokeSafe(OnSplashScreenShownFinished);
}

} // namespace TavrinSDKSlim
