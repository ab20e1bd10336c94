/*
 * Samples the frame rate in an endless routine and writes it to a text, while a manager decides
 * whether the counter and its toggle button can be seen. Start finds the text and launches
 * Refresh, which updates count and label and then calls Show to pass the label on. The manager
 * reads the debug configuration again on each update, so a change of the setting takes effect
 * while the game runs.
 */
#include "devtools/Fps.h"

#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cfenv>
#include <cmath>

namespace TavrinSDKSlim
{

std::string Fps::FormatLabel(float i_Count)
{
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
    const int previous = std::fegetround();
    // Makes the result independent of the caller's rounding mode: 59.5 and 60.5 both give 60. The
    // previous mode is restored below so later arithmetic is not affected.
    std::fesetround(FE_TONEAREST);
    const long rounded = std::lrint(i_Count);
    std::fesetround(previous);
    return "FPS :" + std::to_string(rounded);
}

void Fps::Start()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (engine::Text* text = m_Text.Get())
    {
        text->SetColor(textColor);
        text->SetFontSize(38);
    }
    StartRoutine(Refresh());
}

void Fps::Show()
{
    if (engine::Text* text = m_Text.Get()) text->SetText(label);
}

engine::Routine Fps::Refresh()
{
    for (;;)
    {
        // Real-time waits: a game-time wait begun just before a pause would never end, and the counter
        // would freeze on its last rate instead of saying "Pause".
        if (engine::Time().TimeScale() == 1.0f)
        {
            co_await engine::WaitForSecondsRealtime{0.1f};
            const float dt = engine::Time().UnscaledDeltaTime();
            // A frame of 0.02 s gives about 50; a zero duration gives 0 instead of a division by
            // zero.
            count = dt > 0.0f ? 1.0f / dt : 0.0f;
            label = FormatLabel(count);
            Show();
            co_await engine::WaitForSecondsRealtime{0.5f};
        }
        else
        {
            label = "Pause";
            Show();
            co_await engine::WaitForSecondsRealtime{0.5f};
        }
    }
}

void Fps::Reflect(engine::Reflector& r) { r.Field("textColor", textColor); }

} // namespace TavrinSDKSlim

void FPSManager::Awake()
{
    if (engine::Button* button = ToggleButton.Get())
        button->OnClick().Add(this, [this] {
            if (engine::GameObject* counter = FPSObject.Get()) counter->SetActive(!counter->ActiveSelf());
        });
}

void FPSManager::OnDestroy()
{
    // The handler captures this, so it is removed under the same key that Awake added it with.
    if (engine::Button* button = ToggleButton.Get()) button->OnClick().Remove(this);
}

void FPSManager::Update()
{
    const GameConfig* config = GameConfig::Instance();
    const bool show = config && config->Debug.ShowFPSCounter();
    if (engine::Button* button = ToggleButton.Get())
    {
        if (button->GetGameObject().ActiveSelf() != show) button->GetGameObject().SetActive(show);
        // Also closes a counter left open by an earlier click. Turning the setting on again brings
        // back only the button, and the counter waits for a new click.
        if (!show)
            if (engine::GameObject* counter = FPSObject.Get()) counter->SetActive(false);
    }
}

void FPSManager::Reflect(engine::Reflector& r)
{
    r.Field("ToggleButton", ToggleButton);
    r.Field("FPSObject", FPSObject);
}
