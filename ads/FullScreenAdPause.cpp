#include "ads/FullScreenAdPause.h"

#include "engine/runtime/Engine.h"

namespace TavrinSDKSlim
{

void FullScreenAdPause::Hold()
{
    // A second hold (an ad displayed while another is up) keeps the first one's set: the sources it
    // muted no longer count as unmuted, and would be lost from the set.
    if (s_Held || !engine::Engine::HasCurrent()) return;
    std::vector<engine::AudioSource*> sources;
    engine::CurrentScene().FindObjectsOfType(sources, true);
    s_Muted.clear();
    for (engine::AudioSource* source : sources)
        if (source->IsPlaying() && !source->Mute())
        {
            source->SetMute(true);
            s_Muted.emplace_back(source);
        }
    s_Held = true;
    s_TimeScale = engine::Time().TimeScale();
    engine::Time().SetTimeScale(0.0f);
}

void FullScreenAdPause::Release()
{
    if (!s_Held) return;
    s_Held = false;
    for (const engine::Ref<engine::AudioSource>& source : s_Muted)
        if (engine::AudioSource* live = source.Get()) live->SetMute(false);
    if (engine::Engine::HasCurrent()) engine::Time().SetTimeScale(s_TimeScale);
}

void FullScreenAdPause::Reset()
{
    s_Muted.clear();
    s_Held = false;
    s_TimeScale = 1.0f;
}

} // namespace TavrinSDKSlim
