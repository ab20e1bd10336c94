/*
 * Hands out the installed video service or a static null one; installed services are never deleted
 * here.
 */
#include "engine/video/VideoService.h"

namespace engine
{
namespace
{
VideoService* s_Video = nullptr;
}

VideoService& Video()
{
    static NullVideoService s_Null;
    return s_Video ? *s_Video : s_Null;
}

VideoService* InstallService(VideoService* i_Service)
{
    VideoService* previous = s_Video;
    s_Video = i_Service;
    return previous;
}

} // namespace engine
