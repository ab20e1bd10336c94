#pragma once
// One promoted game of the cross-promotion window: its store identifiers per platform and its clip.

#include "engine/assets/Reflector.h"

#include <string>

namespace TavrinSDKSlim
{

struct AdConfiguration
{
    bool IOS = false;
    std::string IOSAppID;
    bool Android = true;
    /// The promoted game's Google Play identifier; empty: tapping the window opens nothing.
    std::string AndroidAppID;
    /// Asset path of the clip ("video/PromoBlocks.mp4").
    std::string VideoClip;

    void Reflect(engine::Reflector& r)
    {
        r.Field("IOS", IOS);
        r.Field("IOSAppID", IOSAppID);
        r.Field("Android", Android);
        r.Field("AndroidAppID", AndroidAppID);
        r.Field("VideoClip", VideoClip);
    }
};

} // namespace TavrinSDKSlim
