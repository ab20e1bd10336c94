// Edge file: video decoding over FFmpeg. Limits: the first video stream only, no audio, pictures up to
// k_MaxVideoSide on each side, software decoding.

#include "engine/video/FfmpegVideoService.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine
{
namespace
{

// Owns the FFmpeg state of one clip. Open() has to succeed before the other methods are used,
// since they rely on the format and codec contexts without checking them. After that NextFrame()
// pulls pictures out of the codec, feeding it packets as needed, and Convert() turns each into
// RGBA.
class FfmpegDecoder final : public VideoDecoder
{
  public:
    ~FfmpegDecoder() override
    {
        // These calls accept null pointers, so a decoder whose Open() stopped halfway is released
        // correctly too.
        sws_freeContext(m_Scale);
        av_frame_free(&m_Frame);
        av_packet_free(&m_Packet);
        avcodec_free_context(&m_Codec);
        avformat_close_input(&m_Format);
    }

    bool Open(const std::filesystem::path& i_Path, std::string& o_Error)
    {
        if (avformat_open_input(&m_Format, i_Path.string().c_str(), nullptr, nullptr) < 0)
            return Fail(o_Error, "not a readable video file");
        if (avformat_find_stream_info(m_Format, nullptr) < 0) return Fail(o_Error, "no stream information");
        const AVCodec* codec = nullptr;
        // The two -1 arguments leave the choice of stream to FFmpeg, which also returns a decoder
        // for it.
        m_Stream = av_find_best_stream(m_Format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (m_Stream < 0 || !codec) return Fail(o_Error, "no playable video stream");
        const AVStream* stream = m_Format->streams[m_Stream];
        m_Codec = avcodec_alloc_context3(codec);
        if (!m_Codec || avcodec_parameters_to_context(m_Codec, stream->codecpar) < 0 ||
            avcodec_open2(m_Codec, codec, nullptr) < 0)
            return Fail(o_Error, "the video codec cannot be opened");
        // Checked before any picture is decoded. A side of 4096 passes and 4097 is refused, which
        // limits one RGBA picture to 4096 * 4096 * 4 bytes, or 64 MiB.
        if (m_Codec->width < 1 || m_Codec->height < 1 || m_Codec->width > k_MaxVideoSide ||
            m_Codec->height > k_MaxVideoSide)
            return Fail(o_Error, "the picture size is out of range");
        m_Info.width = m_Codec->width;
        m_Info.height = m_Codec->height;
        const AVRational rate = av_guess_frame_rate(m_Format, const_cast<AVStream*>(stream), nullptr);
        // A zero denominator means no known rate and is reported as 0; 30000/1001 gives about
        // 29.97.
        m_Info.framesPerSecond = rate.den ? av_q2d(rate) : 0.0;
        // The container's duration is in units of 1/AV_TIME_BASE second, so 2500000 becomes 2.5.
        // An unknown duration is negative and becomes 0.
        m_Info.durationSeconds = m_Format->duration > 0 ? static_cast<double>(m_Format->duration) / AV_TIME_BASE : 0.0;
        m_TimeBase = av_q2d(stream->time_base);
        m_Frame = av_frame_alloc();
        m_Packet = av_packet_alloc();
        if (!m_Frame || !m_Packet) return Fail(o_Error, "out of memory");
        return true;
    }

    const VideoInfo& Info() const override { return m_Info; }

    bool NextFrame(VideoFrame& o_Frame) override
    {
        for (;;)
        {
            // Asks for a finished picture before feeding more, because one packet may yield
            // several pictures or none. EAGAIN means the codec needs more input.
            const int received = avcodec_receive_frame(m_Codec, m_Frame);
            if (received == 0) return Convert(o_Frame);
            if (received != AVERROR(EAGAIN)) return false; // end of stream or damaged data
            if (m_Flushed) return false;
            // Feed the decoder the next packet of our stream; at the end, flush what it holds.
            for (;;)
            {
                const int read = av_read_frame(m_Format, m_Packet);
                // A null packet tells the codec that no more input follows, so it releases the
                // pictures it still holds; the outer loop then collects them one per call. A read
                // error is treated like the end of the file.
                if (read < 0)
                {
                    avcodec_send_packet(m_Codec, nullptr);
                    m_Flushed = true;
                    break;
                }
                const bool ours = m_Packet->stream_index == m_Stream;
                const int sent = ours ? avcodec_send_packet(m_Codec, m_Packet) : 0;
                // The packet is reused for the next read, so its data is released whichever stream
                // it belonged to.
                av_packet_unref(m_Packet);
                if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
                if (ours) break;
            }
        }
    }

    bool Rewind() override
    {
        if (av_seek_frame(m_Format, m_Stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
        // Drops pictures buffered from the old position and ends the draining state; without it
        // the codec would accept no packets after the end of a clip. Clearing m_Flushed lets
        // NextFrame() read again.
        avcodec_flush_buffers(m_Codec);
        m_Flushed = false;
        return true;
    }

  private:
    static bool Fail(std::string& o_Error, const char* i_Why)
    {
        o_Error = i_Why;
        return false;
    }

    bool Convert(VideoFrame& o_Frame)
    {
        // Info() promises one size for the whole clip, so a picture whose size changes midway ends
        // decoding.
        if (m_Frame->width != m_Info.width || m_Frame->height != m_Info.height) return false;
        // Returns the same context while size and pixel format stay the same, and builds a new one
        // when they change.
        m_Scale = sws_getCachedContext(m_Scale, m_Frame->width, m_Frame->height,
                                       static_cast<AVPixelFormat>(m_Frame->format), m_Frame->width,
                                       m_Frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m_Scale) return false;
        o_Frame.width = m_Frame->width;
        o_Frame.height = m_Frame->height;
        // The cast comes first so the product is computed in size_t. A buffer already large enough
        // is not reallocated: 1920x1080 needs 8294400 bytes each time.
        o_Frame.rgba.resize(static_cast<std::size_t>(m_Frame->width) * m_Frame->height * 4);
        std::uint8_t* planes[4] = {o_Frame.rgba.data(), nullptr, nullptr, nullptr};
        // RGBA is packed in a single plane without row padding, so a width of 1920 gives a stride
        // of 7680 bytes.
        int strides[4] = {m_Frame->width * 4, 0, 0, 0};
        sws_scale(m_Scale, m_Frame->data, m_Frame->linesize, 0, m_Frame->height, planes, strides);
        const std::int64_t pts = m_Frame->best_effort_timestamp;
        // Timestamps count in the stream's time base: 45000 at 1/90000 second is 0.5 seconds.
        o_Frame.timeSeconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * m_TimeBase;
        av_frame_unref(m_Frame);
        return true;
    }

    AVFormatContext* m_Format = nullptr;
    AVCodecContext* m_Codec = nullptr;
    AVFrame* m_Frame = nullptr;
    AVPacket* m_Packet = nullptr;
    SwsContext* m_Scale = nullptr;
    int m_Stream = -1;
    double m_TimeBase = 0.0;
    // True from the moment the end is signalled to the codec until Rewind().
    bool m_Flushed = false;
    VideoInfo m_Info;
};

} // namespace

std::unique_ptr<VideoDecoder> FfmpegVideoService::Open(const std::filesystem::path& i_Path, std::string* o_Error)
{
    // FFmpeg writes its own diagnostics to stderr; the reasons here are the game's one line instead.
    av_log_set_level(AV_LOG_QUIET);
    auto decoder = std::make_unique<FfmpegDecoder>();
    std::string error;
    if (!decoder->Open(i_Path, error))
    {
        if (o_Error) *o_Error = error;
        return nullptr;
    }
    return decoder;
}

} // namespace engine
