/*
 * Runs one download-and-play sequence per component: Start launches a coroutine that polls the
 * request once a frame, StoreVideo turns the body into a file, and the player is then pointed at
 * that file and prepared. Control passes to Update through m_Ready, which stays false after a
 * failed step, so playback can't begin early. Failures leave their reason in m_Error.
 */
#include "ads/VideoAdPlayer.h"

#include "core/StorageManager.h"
#include "core/VideoPlayer.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Base64.h"
#include "engine/video/VideoService.h"

#include <fstream>
#include <random>

namespace TavrinSDKSlim
{

bool VideoAdPlayer::StoreVideo(const std::filesystem::path& i_Folder, std::string_view i_Text, std::string& o_Error)
{
    const auto bytes = engine::DecodeBase64(i_Text);
    if (!bytes)
    {
        o_Error = "the body is not Base64";
        return false;
    }
    // The result isn't checked here: if the folder can't be created, opening the temporary file
    // below fails and reports it.
    std::error_code ec;
    std::filesystem::create_directories(i_Folder, ec);
    // A name of our own beside the final file, so the rename stays on one file system and is atomic.
    const std::filesystem::path final = i_Folder / std::string(k_AdName);
    std::filesystem::path temp = final;
    temp += ".part-" + std::to_string(std::random_device{}());
    {
        // The inner block closes the stream, flushing buffered bytes, before the file is opened as
        // a video.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out)
        {
            std::filesystem::remove(temp, ec);
            o_Error = "cannot write " + temp.string();
            return false;
        }
    }
    std::string why;
    if (!engine::Video().Open(temp, &why))
    {
        std::filesystem::remove(temp, ec);
        o_Error = "not a playable video (" + why + ")";
        return false;
    }
    std::filesystem::rename(temp, final, ec);
    if (ec)
    {
        std::filesystem::remove(temp, ec);
        o_Error = "cannot store " + final.string();
        return false;
    }
    return true;
}

void VideoAdPlayer::Awake()
{
    if (!VideoPlayer)
        VideoPlayer = engine::Ref<TavrinSDKSlim::VideoPlayer>(GetGameObject().GetComponentInChildren<TavrinSDKSlim::VideoPlayer>(true));
}

void VideoAdPlayer::Start()
{
    if (!VideoAdUrlBase64.empty()) StartRoutine(Download());
}

engine::Routine VideoAdPlayer::Download()
{
    // The coroutine keeps the request alive, since `result` below refers into it.
    std::unique_ptr<engine::HttpRequest> request = engine::Http().Get(VideoAdUrlBase64, Limits);
    while (!request->Poll()) co_await engine::NextFrame{};
    const engine::HttpResult& result = request->Result();
    if (!result.ok)
    {
        m_Error = result.error;
        engine::Log::Warning("promotional video not downloaded: " + m_Error);
        co_return;
    }
    const std::filesystem::path folder = StorageManager::PersistentDataPath();
    if (folder.empty())
    {
        m_Error = "no data folder";
        co_return;
    }
    if (!StoreVideo(folder, result.body, m_Error))
    {
        engine::Log::Warning("promotional video not stored: " + m_Error);
        co_return;
    }
    // With no player the file is still stored, but m_Ready stays false.
    if (TavrinSDKSlim::VideoPlayer* player = VideoPlayer.Get())
    {
        player->SetClip((folder / std::string(k_AdName)).string());
        m_Ready = player->Prepare();
    }
}

void VideoAdPlayer::Update()
{
    TavrinSDKSlim::VideoPlayer* player = VideoPlayer.Get();
    // Nothing here clears m_Ready, so while PlayWhenReady holds, a player that stops is started
    // again on the next update.
    if (!PlayWhenReady || !m_Ready || !player || player->IsPlaying()) return;
    if (GetGameObject().ChildCount() > 0) GetGameObject().Child(0).SetActive(true);
    player->Play();
}

// Limits is not listed, so it keeps its defaults unless code sets it.
void VideoAdPlayer::Reflect(engine::Reflector& r)
{
    r.Field("VideoPlayer", VideoPlayer);
    r.Field("PlayWhenReady", PlayWhenReady);
    r.Field("VideoAdUrlBase64", VideoAdUrlBase64);
    r.Field("VideoAdUrlMP4", VideoAdUrlMP4);
}

} // namespace TavrinSDKSlim
