#pragma once
// Video playback: opening a clip and decoding it frame by frame into RGBA pixels. One interface, a
// null twin (no decoder: every clip fails to open) and FFmpeg's libavformat/libavcodec at the edge
// (FfmpegVideoService.h). Game thread only; decoding one frame is a bounded amount of work.
//
//   auto clip = engine::Video().Open(path, &error);
//   engine::VideoFrame frame;
//   while (clip && clip->NextFrame(frame)) Show(frame);
//
// A file that is not a playable video (no video stream, no decoder, damaged data, a picture larger
// than k_MaxVideoSide) fails to open with a readable reason.

#include "engine/core/ScopedService.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

inline constexpr int k_MaxVideoSide = 4096;

struct VideoInfo
{
    int width = 0;           ///< pixels
    int height = 0;          ///< pixels
    double framesPerSecond = 0.0;
    double durationSeconds = 0.0; ///< 0 when the container does not say
};

/// One decoded picture: rows top first, 4 bytes per pixel (R, G, B, A = 255).
struct VideoFrame
{
    int width = 0;
    int height = 0;
    double timeSeconds = 0.0; ///< presentation time from the clip's start
    std::vector<std::uint8_t> rgba;
};

class VideoDecoder
{
  public:
    virtual ~VideoDecoder() = default;
    virtual const VideoInfo& Info() const = 0;
    /// Decodes the next picture into `o_Frame` (its buffer is reused); false at the end of the clip or
    /// on damaged data.
    virtual bool NextFrame(VideoFrame& o_Frame) = 0;
    /// Back to the first picture; false when the clip cannot seek.
    virtual bool Rewind() = 0;
};

class VideoService
{
  public:
    virtual ~VideoService() = default;
    /// Opens the clip at `i_Path`; nullptr with the reason in `o_Error` (when given) when it cannot.
    virtual std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& i_Path, std::string* o_Error) = 0;
};

class NullVideoService final : public VideoService
{
  public:
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path&, std::string* o_Error) override
    {
        if (o_Error) *o_Error = "no video decoder";
        return nullptr;
    }
};

/// The installed service, or the null one.
VideoService& Video();
/// Installs `i_Service` (nullptr: back to the null one); returns what was installed before, or nullptr.
VideoService* InstallService(VideoService* i_Service);

} // namespace engine
