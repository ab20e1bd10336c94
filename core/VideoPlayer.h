#pragma once
// A video player: plays a clip into the RawImage on its object, paced by real time (a video keeps
// playing while the game is paused).
//
// The clip is an asset path ("video/PromoBlocks.mp4") or a file address ("file:///..." or a plain
// absolute path) set by code. Prepare() opens it through the engine's video service; a clip that is
// missing or not playable leaves the player unprepared with one warning, and Play() then does
// nothing. While playing, each frame decodes the pictures that are due and shows the latest; at the
// end the clip starts over when Loop is set, else playback stops. Decoding reuses one frame buffer.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/video/VideoService.h"

#include <memory>
#include <string>

namespace engine
{
class RawImage;
}

namespace TavrinSDKSlim
{

class VideoPlayer : public engine::Component
{
  public:
    /// Asset path of the clip (relative to the asset root), or a file address.
    std::string Clip;
    bool Loop = true;
    bool PlayOnAwake = false;

    /// Sets the clip and drops any prepared one.
    void SetClip(std::string i_Clip);
    /// Opens the clip; true when it can be played.
    bool Prepare();
    bool IsPrepared() const { return m_Decoder != nullptr; }
    void Play();
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    /// Pictures shown since the clip was prepared.
    long long FramesShown() const { return m_FramesShown; }
    const engine::VideoInfo* Info() const { return m_Decoder ? &m_Decoder->Info() : nullptr; }

    void Awake() override;
    void Update() override;
    /// "Clip", "Loop", "PlayOnAwake".
    void Reflect(engine::Reflector& r) override;

    /// The file a clip text names: a file address or absolute path as is, else under the asset root.
    static std::string ResolveClip(const std::string& i_Clip);

  private:
    bool ShowNext();
    std::unique_ptr<engine::VideoDecoder> m_Decoder;
    engine::VideoFrame m_Frame;
    engine::Ref<engine::RawImage> m_Target;
    bool m_Playing = false;
    double m_Clock = 0.0;      // seconds played since the clip (re)started
    double m_ShownTime = -1.0; // presentation time of the picture on screen
    long long m_FramesShown = 0;
};

} // namespace TavrinSDKSlim
