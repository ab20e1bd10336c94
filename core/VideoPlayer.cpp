/*
 * Plays a clip by advancing a real-time clock and decoding pictures until the one on screen is
 * current. Play() opens the decoder on demand and shows a picture at once; Update() then calls
 * ShowNext() for pictures that fall due, by comparing m_Clock with m_ShownTime.
 */
#include "core/VideoPlayer.h"

#include "engine/assets/JsonAsset.h"
#include "engine/assets/Reflector.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RawImage.h"

namespace TavrinSDKSlim
{

std::string VideoPlayer::ResolveClip(const std::string& i_Clip)
{
    constexpr std::string_view k_File = "file://";
    if (i_Clip.compare(0, k_File.size(), k_File) == 0) return i_Clip.substr(k_File.size());
    if (!i_Clip.empty() && i_Clip.front() == '/') return i_Clip;
    return engine::ResolveAssetPath(i_Clip).string();
}

void VideoPlayer::SetClip(std::string i_Clip)
{
    Stop();
    Clip = std::move(i_Clip);
    // Without a decoder, the next Play() has to open the new clip through Prepare().
    m_Decoder.reset();
}

bool VideoPlayer::Prepare()
{
    m_Decoder.reset();
    m_FramesShown = 0;
    if (Clip.empty()) return false;
    std::string error;
    m_Decoder = engine::Video().Open(ResolveClip(Clip), &error);
    if (!m_Decoder) engine::Log::Warning("video " + Clip + " is not playable (" + error + ")");
    return m_Decoder != nullptr;
}

void VideoPlayer::Play()
{
    if (!m_Decoder && !Prepare()) return;
    if (m_Playing) return;
    m_Playing = true;
    m_Clock = 0.0;
    m_ShownTime = -1.0;
    ShowNext();
}

void VideoPlayer::Stop() { m_Playing = false; }

void VideoPlayer::Awake()
{
    // Looked up before Play(), which hands a picture to the target at once.
    m_Target = engine::Ref<engine::RawImage>(GetComponent<engine::RawImage>());
    if (PlayOnAwake) Play();
}

bool VideoPlayer::ShowNext()
{
    if (!m_Decoder->NextFrame(m_Frame))
    {
        // Loop is tested first, so a clip that does not loop is never rewound. A clip with no
        // picture even after rewinding stops instead of being retried.
        if (!Loop || !m_Decoder->Rewind() || !m_Decoder->NextFrame(m_Frame))
        {
            m_Playing = false;
            return false;
        }
        // The clock restarts with the clip; left at 10 s, say, it would make the pictures of the
        // new pass due at once.
        m_Clock = m_Frame.timeSeconds;
    }
    m_ShownTime = m_Frame.timeSeconds;
    ++m_FramesShown;
    if (engine::RawImage* target = m_Target.Get()) target->SetPixels(m_Frame.width, m_Frame.height, m_Frame.rgba);
    return true;
}

void VideoPlayer::Update()
{
    if (!m_Playing || !m_Decoder) return;
    m_Clock += engine::Time().UnscaledDeltaTime();
    // At 25 pictures per second the step is 0.04, so the picture after 0.40 is due at 0.44; the
    // 1e-9 below absorbs rounding.
    const double step = m_Decoder->Info().framesPerSecond > 0.0 ? 1.0 / m_Decoder->Info().framesPerSecond : 1.0 / 30.0;
    // At most a few pictures per frame: a long hitch skips ahead instead of decoding the backlog.
    for (int i = 0; i < 4 && m_Playing && m_ShownTime + step <= m_Clock + 1e-9; ++i)
        if (!ShowNext()) break;
}

void VideoPlayer::Reflect(engine::Reflector& r)
{
    r.Field("Clip", Clip);
    r.Field("Loop", Loop);
    r.Field("PlayOnAwake", PlayOnAwake);
}

} // namespace TavrinSDKSlim
