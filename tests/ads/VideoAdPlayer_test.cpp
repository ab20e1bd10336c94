// The promotional video download against a local server: a good answer is stored under the fixed
// name and prepared; a time-out, an oversized body, text that is not Base64 or not a video, a body
// cut short or an error status leave no file behind and the player idle.

#include "ads/VideoAdPlayer.h"
#include "core/StorageManager.h"
#include "core/VideoPlayer.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/GameObject.h"
#include "engine/net/Base64.h"
#include "engine/net/CurlHttpService.h"
#include "engine/video/FfmpegVideoService.h"
#include "support/LocalHttpServer.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace
{

using namespace TavrinSDKSlim;
namespace fs = std::filesystem;

// Downloads a Base64-wrapped clip over real HTTP from a local server and checks what ends up in
// the storage folder and on screen. The fixture points storage at a folder of its own, installs
// the curl and FFmpeg services and builds the engine last; Run then creates a player, ticks until
// it reports ready or an error, and hands it back. Tests compare the folder's full listing, so a
// leftover temporary file would be noticed as well as a wrong name. ReadFile returns an empty
// string when the file cannot be opened.
std::string ReadFile(const fs::path& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Base64Of(const std::string& i_Bytes)
{
    return engine::EncodeBase64(reinterpret_cast<const std::uint8_t*>(i_Bytes.data()), i_Bytes.size());
}

struct Download : ::testing::Test
{
    Download()
    {
        // A folder left by an earlier process with the same id would falsify the listings, so it
        // is cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        StorageManager::SetPersistentDataPath(folder.string());
    }
    // The body runs before the members are destroyed, so the path is still valid here.
    ~Download() override
    {
        StorageManager::SetPersistentDataPath("");
        fs::remove_all(folder);
    }

    /// Runs a player against `i_Url` until it is ready or has failed (at most 10 s of wall time).
    VideoAdPlayer& Run(const std::string& i_Url, const engine::HttpLimits& i_Limits)
    {
        engine::GameObject& root = t.Scene().CreateObject("VideoAd");
        engine::GameObject& screen = t.Scene().CreateObject("Screen", &root);
        screen.AddComponent<VideoPlayer>();
        // The screen starts hidden, so finding it active later means the player switched it on.
        screen.SetActive(false);
        auto& player = root.AddComponent<VideoAdPlayer>();
        // Despite its name the field takes a plain address; it is the response body that is
        // Base64. Address and limits are set before the first tick, when the component starts.
        player.VideoAdUrlBase64 = i_Url;
        player.Limits = i_Limits;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The transfer takes real time, so the deadline is measured on a steady clock and the loop
        // sleeps briefly between frames instead of spinning.
        while (!player.IsReady() && player.LastError().empty() && std::chrono::steady_clock::now() < until)
        {
            t.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        t.Tick();
        return player;
    }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    const fs::path folder = fs::temp_directory_path() / ("arena_download_" + std::to_string(::getpid()));
    const std::string clip = ReadFile(engine::ResolveAssetPath("video/PromoBlocks.mp4"));
    engine::CurlHttpService http;
    // Members are destroyed in reverse order, so the engine and its players go first, then each
    // scope, then the service it refers to. Moving the engine above the services would break this.
    engine::ScopedService<engine::HttpService> httpScope{http};
    engine::FfmpegVideoService video;
    engine::ScopedService<engine::VideoService> videoScope{video};
    test::TestEngine t;
};

TEST_F(Download, StoresAPlayableVideoUnderItsOwnNameAndPlaysIt)
{
    // An unreadable clip would be empty, and the later comparisons would say nothing about a
    // video.
    ASSERT_FALSE(clip.empty());
    test::LocalHttpServer server({{"/promo?file=../../evil.mp4", {Base64Of(clip)}}});
    VideoAdPlayer& player = Run(server.Url("/promo?file=../../evil.mp4"), {});
    ASSERT_TRUE(player.IsReady()) << player.LastError();
    // The file name in the query has no influence: the clip is stored under the fixed name, inside
    // the folder.
    EXPECT_EQ(Files(), std::vector<std::string>{"VideoAd.mp4"});
    EXPECT_EQ(ReadFile(folder / "VideoAd.mp4"), clip);
    // Ready: the visible child shows and the player plays.
    EXPECT_TRUE(player.GetGameObject().Child(0).ActiveSelf());
    EXPECT_TRUE(player.VideoPlayer->IsPlaying());
}

TEST_F(Download, EveryFailureLeavesNoFile)
{
    const std::string wrapped = Base64Of(clip);
    test::LocalHttpServer server({
        {"/slow", {wrapped, 200, -2, -1, std::chrono::milliseconds(1500)}},
        {"/big", {std::string(4000, 'A'), 200}},
        {"/big-unsized", {std::string(4000, 'A'), 200, -1}},
        {"/text", {"this is <not> base64!", 200}},
        {"/notvideo", {Base64Of("hello, this is not a video"), 200}},
        {"/cut", {wrapped, 200, -2, 200}},
        {"/gone", {"nope", 404}},
    });
    const struct
    {
        const char* path;
        std::size_t maxBytes;
        const char* error; // part of the reason
    } cases[] = {
        {"/slow", 1u << 24, "timed out"},      {"/big", 1000, "larger than 1000"},
        {"/big-unsized", 1000, "larger than 1000"}, {"/text", 1u << 24, "not Base64"},
        {"/notvideo", 1u << 24, "not a playable video"}, {"/cut", 1u << 24, ""},
        {"/gone", 1u << 24, "404"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        engine::HttpLimits limits;
        limits.totalTimeoutMs = 400;
        limits.maxBytes = c.maxBytes;
        VideoAdPlayer& player = Run(server.Url(c.path), limits);
        EXPECT_FALSE(player.IsReady());
        EXPECT_NE(player.LastError().find(c.error), std::string::npos) << player.LastError();
        // An empty expected text is found in any string, so for "/cut" this check is the one that
        // requires a reason to be given.
        EXPECT_FALSE(player.LastError().empty());
        // The folder is shared by all the cases, so a file left by one would also fail those after
        // it.
        EXPECT_TRUE(Files().empty());
        EXPECT_FALSE(player.GetGameObject().Child(0).ActiveSelf());
    }
}

TEST_F(Download, AFailedDownloadKeepsTheVideoStoredBefore)
{
    std::string error;
    // StoreVideo is static and takes the body directly, so replacing a stored clip is tested
    // without a server or a player.
    ASSERT_TRUE(VideoAdPlayer::StoreVideo(folder, Base64Of(clip), error)) << error;
    EXPECT_FALSE(VideoAdPlayer::StoreVideo(folder, Base64Of("junk"), error));
    // The refused body neither removes the earlier clip nor leaves a second file beside it.
    EXPECT_EQ(Files(), std::vector<std::string>{"VideoAd.mp4"});
    EXPECT_EQ(ReadFile(folder / "VideoAd.mp4"), clip);
}

} // namespace
