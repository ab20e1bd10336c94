#pragma once
// The splash screen that covers the first seconds: the logo stays, fades out, then the background
// fades out. Nothing waits for it; the game starts behind it.
//
// With the default timings the start notification comes at 0.025 s, the logo is fully visible until
// 1.025 s and gone at 2.775 s, IsFinished turns true and the background starts to fade at 3.375 s,
// and the splash is gone at 4.625 s (the finished notification is raised twice: on completion and
// on disposal of the sequence; the second time the canvas is already hidden).

#include "core/Singleton.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <optional>

namespace engine
{
class Canvas;
class Image;
} // namespace engine

namespace TavrinSDKSlim
{

class SplashScreenManager : public Singleton<SplashScreenManager>
{
  public:
    std::function<void()> OnSplashScreenShownStart = [] {};
    std::function<void()> OnSplashScreenShownFinished = [] {};
    /// Show the splash on a device.
    bool ShowSplash = false;
    /// Show the splash when running inside the authoring tool (this build never does).
    bool ShowSplashOnEditor = false;
    /// False from the start of a splash until its background begins to fade.
    bool IsFinished = true;
    float LogoFadeDuration = 1.75f;      ///< seconds
    float LogoFadeDelay = 1.0f;          ///< seconds the logo stays fully visible
    float BackgroundFadeDuration = 1.25f; ///< seconds
    float BackgroundFadeDelay = 0.0f;    ///< seconds between the logo fade and the background fade

    engine::Ref<engine::Canvas> m_SplashCanvas;
    engine::Ref<engine::Image> m_SplashBackground;
    engine::Ref<engine::Image> m_SplashLogo;

    /// Overrides ShowSplash for every splash that wakes from now on (the executable shows the splash in
    /// an interactive window and never in headless or screenshot runs); nullopt restores the field.
    static void SetShowOverride(std::optional<bool> i_Show) { s_ShowOverride = i_Show; }

    /// Resolves the canvas and images, then shows the splash when it is enabled for this build.
    void OnAwakeEvent() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void Show();
    void End();
    engine::TweenSequence m_Sequence;
    static inline std::optional<bool> s_ShowOverride;
};

} // namespace TavrinSDKSlim
