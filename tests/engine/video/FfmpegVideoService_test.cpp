/*
 * Decodes two shipped clips from start to end with the FFmpeg-backed service, then checks that
 * files it cannot decode are refused with a message instead of a decoder.
 */
#include "engine/assets/JsonAsset.h"
#include "engine/video/FfmpegVideoService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

TEST(FfmpegVideo, DecodesEveryFrameOfTheShippedClips)
{
    engine::FfmpegVideoService video;
    for (const char* clip : {"video/PromoBlocks.mp4", "video/PromoRacer.mp4"})
    {
        SCOPED_TRACE(clip);
        std::string error;
        auto decoder = video.Open(engine::ResolveAssetPath(clip), &error);
        ASSERT_TRUE(decoder) << error;
        EXPECT_EQ(decoder->Info().width, 180);
        EXPECT_EQ(decoder->Info().height, 320);
        EXPECT_NEAR(decoder->Info().framesPerSecond, 30.0, 1e-6);
        engine::VideoFrame frame;
        int frames = 0;
        // Below zero, so the first frame, at time 0, passes the strictly increasing check.
        double last = -1.0;
        while (decoder->NextFrame(frame))
        {
            ++frames;
            EXPECT_GT(frame.timeSeconds, last);
            last = frame.timeSeconds;
            // Four bytes a pixel with no row padding: 180 * 320 * 4 = 230400.
            ASSERT_EQ(frame.rgba.size(), 180u * 320u * 4u);
        }
        EXPECT_EQ(frames, 60);
        // The decoder has run off its end here, so this also shows that rewinding works from
        // there.
        ASSERT_TRUE(decoder->Rewind());
        ASSERT_TRUE(decoder->NextFrame(frame));
        EXPECT_NEAR(frame.timeSeconds, 0.0, 1e-6);
    }
}

TEST(FfmpegVideo, RefusesFilesThatAreNotVideo)
{
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "arena_not_a_video.mp4";
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
    std::ofstream(junk) << "this is not a video at all";
    engine::FfmpegVideoService video;
    for (const std::filesystem::path& path : {junk, std::filesystem::path("/nonexistent/clip.mp4")})
    {
        std::string error;
        EXPECT_FALSE(video.Open(path, &error)) << path;
        EXPECT_FALSE(error.empty());
    }
    std::filesystem::remove(junk);
    std::string error;
    EXPECT_FALSE(engine::NullVideoService().Open(engine::ResolveAssetPath("video/PromoBlocks.mp4"), &error));
    EXPECT_EQ(error, "no video decoder");
}

} // namespace
