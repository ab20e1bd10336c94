#pragma once
// A promotional video fetched from the network: at start it GETs VideoAdUrlBase64 (the video as
// Base64 text), decodes it and stores it as "VideoAd.mp4" in the persistent data folder, then plays it
// when PlayWhenReady is set.
//
// The download is held to HttpLimits (connect and total time-outs, a size limit). The bytes go to a
// temporary file beside the final one, which is renamed into place only once the whole body arrived,
// decoded as Base64 and opened as a playable video; any failure removes the temporary file, leaves an
// earlier "VideoAd.mp4" untouched, logs one warning and keeps the player idle (its first child, the
// visible part, stays hidden). The file name is always k_AdName: nothing of the address or the body
// chooses it. There is no retry.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpService.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TavrinSDKSlim
{

class VideoPlayer;

class VideoAdPlayer : public engine::Component
{
  public:
    static constexpr std::string_view k_AdName = "VideoAd.mp4";

    /// Found among the children when not set.
    engine::Ref<TavrinSDKSlim::VideoPlayer> VideoPlayer;
    bool PlayWhenReady = true;
    /// Address of the Base64-encoded video.
    std::string VideoAdUrlBase64;
    /// Not read.
    std::string VideoAdUrlMP4;
    engine::HttpLimits Limits;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    /// True once the video is stored and prepared.
    bool IsReady() const { return m_Ready; }
    /// Why the last download failed, empty when none did.
    const std::string& LastError() const { return m_Error; }

    /// Stores `i_Text` (Base64) as `i_Folder`/k_AdName through a temporary file; false with the reason
    /// in `o_Error` when the text is not Base64, not a playable video or cannot be written, and then no
    /// file of this call remains.
    static bool StoreVideo(const std::filesystem::path& i_Folder, std::string_view i_Text, std::string& o_Error);

  private:
    engine::Routine Download();
    bool m_Ready = false;
    std::string m_Error;
};

} // namespace TavrinSDKSlim
