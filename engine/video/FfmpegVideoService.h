#pragma once
// The video service over FFmpeg (libavformat, libavcodec, libswscale): any container and codec the
// installed FFmpeg decodes, converted to RGBA.

#include "engine/video/VideoService.h"

namespace engine
{

class FfmpegVideoService final : public VideoService
{
  public:
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& i_Path, std::string* o_Error) override;
};

} // namespace engine
