// make_clips: writes the cross-promotion clips as short MPEG-4 videos.
//
//   arena_make_clips [FOLDER]        (default: assets/video)
//
// Each clip is drawn in code (a coloured backdrop, a bouncing ball and a sweeping stripe per promoted
// game), 2 seconds at 30 frames per second, 180 x 320 pixels (portrait, like the window), encoded with
// FFmpeg's own MPEG-4 Visual encoder in an MP4 container, so any FFmpeg build can write and read them.
// Small enough to ship: each clip is about 100 kilobytes.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace
{

// Width and height must stay even: Put keeps one colour sample for each 2 x 2 block, so 180 x 320
// pixels fill 90 x 160 samples per chroma plane.
constexpr int k_Width = 180;
constexpr int k_Height = 320;
constexpr int k_Fps = 30;
constexpr int k_Frames = 60;

struct Look
{
    const char* file;
    std::uint8_t backdrop[3];
    std::uint8_t ball[3];
    std::uint8_t stripe[3];
};

constexpr Look k_Looks[] = {
    {"PromoBlocks.mp4", {30, 40, 90}, {250, 200, 40}, {90, 200, 250}},
    {"PromoRacer.mp4", {90, 30, 40}, {240, 240, 240}, {250, 120, 40}},
};

/// RGB to the encoder's YUV 4:2:0 planes (BT.601, studio range), one pixel.
void Put(AVFrame* io_Frame, int x, int y, const std::uint8_t c[3])
{
    const double r = c[0], g = c[1], b = c[2];
    // Luma runs from 16 for black to 235 for white (16 + 0.859 * 255 = 235.05, cut to 235), so it
    // fits a byte. Rows are stepped by linesize because the buffer may be padded beyond the
    // picture's width.
    io_Frame->data[0][y * io_Frame->linesize[0] + x] = static_cast<std::uint8_t>(16 + 0.257 * r + 0.504 * g + 0.098 * b);
    if ((x % 2) == 0 && (y % 2) == 0)
    {
        io_Frame->data[1][(y / 2) * io_Frame->linesize[1] + x / 2] =
            static_cast<std::uint8_t>(128 - 0.148 * r - 0.291 * g + 0.439 * b);
        io_Frame->data[2][(y / 2) * io_Frame->linesize[2] + x / 2] =
            static_cast<std::uint8_t>(128 + 0.439 * r - 0.368 * g - 0.071 * b);
    }
}

void Draw(AVFrame* io_Frame, const Look& i_Look, int i_Index)
{
    const double t = static_cast<double>(i_Index) / k_Fps;
    // The centre swings between x = 27 and x = 153 (180 * 0.15 and 180 * 0.85), so a ball of
    // radius 22 stays inside the picture.
    const double ballX = k_Width * (0.5 + 0.35 * std::sin(t * 3.1));
    // The absolute sine makes the bounce: the ball starts at its lowest point, y = 240, and peaks
    // at y = 96.
    const double ballY = k_Height * (0.75 - 0.45 * std::fabs(std::sin(t * 4.0)));
    // One sweep takes 320 / 160 = 2 seconds, the clip's length, so the stripe is at 314.7 in the
    // last frame and does not wrap within the clip.
    const double stripeY = std::fmod(t * 160.0, static_cast<double>(k_Height));
    for (int y = 0; y < k_Height; ++y)
        for (int x = 0; x < k_Width; ++x)
        {
            const double dx = x - ballX, dy = y - ballY;
            // The order of the tests sets the layers: ball over stripe over backdrop.
            if (dx * dx + dy * dy < 22.0 * 22.0) Put(io_Frame, x, y, i_Look.ball);
            else if (std::fabs(y - stripeY) < 10.0) Put(io_Frame, x, y, i_Look.stripe);
            else Put(io_Frame, x, y, i_Look.backdrop);
        }
}

// Sends one frame, then writes packets until the encoder wants more input (EAGAIN). A null frame
// starts the flush, which hands out the delayed packets until AVERROR_EOF.
bool Encode(AVCodecContext* io_Codec, AVFormatContext* io_Format, AVStream* io_Stream, AVFrame* i_Frame)
{
    if (avcodec_send_frame(io_Codec, i_Frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = true;
    for (;;)
    {
        const int got = avcodec_receive_packet(io_Codec, packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) break;
        if (got < 0)
        {
            ok = false;
            break;
        }
        // The codec counts in 1/30 second, but the muxer may choose another stream time base when
        // the header is written.
        av_packet_rescale_ts(packet, io_Codec->time_base, io_Stream->time_base);
        packet->stream_index = io_Stream->index;
        if (av_interleaved_write_frame(io_Format, packet) < 0) ok = false;
    }
    av_packet_free(&packet);
    return ok;
}

bool WriteClip(const std::filesystem::path& i_Path, const Look& i_Look)
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return false;
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", i_Path.string().c_str()) < 0) return false;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = k_Width;
    codec->height = k_Height;
    codec->time_base = {1, k_Fps};
    codec->framerate = {k_Fps, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = 15;
    codec->bit_rate = 300000;
    // The same bytes on every run: no threads, no timestamps of the writing moment.
    codec->thread_count = 1;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    format->flags |= AVFMT_FLAG_BITEXACT;
    // Must be set before avcodec_open2, so that the encoder puts its setup data in extradata for
    // the MP4 header.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Parameters are copied after opening because opening fills extradata. From here a failure
    // clears ok, which skips the later encoding and writing steps and still reaches the shared
    // cleanup.
    bool ok = avcodec_open2(codec, encoder, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    stream->time_base = codec->time_base;
    ok = ok && avio_open(&format->pb, i_Path.string().c_str(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header(format, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = k_Width;
    frame->height = k_Height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    for (int i = 0; ok && i < k_Frames; ++i)
    {
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame a buffer of its own before Draw overwrites it.
        ok = av_frame_make_writable(frame) >= 0;
        Draw(frame, i_Look, i);
        frame->pts = i;
        ok = ok && Encode(codec, format, stream, frame);
    }
    // Flushes the delayed packets, which must be in the file before the trailer completes it.
    ok = ok && Encode(codec, format, stream, nullptr);
    ok = ok && av_write_trailer(format) >= 0;
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // pb is still null if the output was not opened; it is closed before the context holding it is
    // freed.
    if (format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/video";
    std::error_code ec;
    // The error code is not checked here: if the folder cannot be made, WriteClip fails to open
    // its file and reports that.
    std::filesystem::create_directories(folder, ec);
    for (const Look& look : k_Looks)
    {
        const std::filesystem::path path = folder / look.file;
        if (!WriteClip(path, look))
        {
            std::fprintf(stderr, "make_clips: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s\n", path.string().c_str());
    }
    return 0;
}
