/*
 * Finds out whether pictures and videos can be used by actually decoding them, and returns the
 * reason as text when they cannot. An empty string means success in both entry points. SVG files
 * are parsed and drawn once with librsvg, other pictures go through the engine's image loader, and
 * videos are opened with FFmpeg and read until one frame comes out. The calls share no state apart
 * from FFmpeg's log level, which ProbeVideo changes for the whole process.
 */
#include "MediaProbe.h"

#include <Orvana/Render/ImageIO.h>

#include <librsvg/rsvg.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>

namespace Orvana::Tools {

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string ProbeSvg(const std::filesystem::path& file) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle) {
        // The message belongs to the error object, so it is copied before that is freed.
        std::string why = error ? error->message : "unreadable SVG";
        if (error) g_error_free(error);
        return why;
    }
    gdouble width = 0, height = 0;
    std::string why;
    // The call returns false when the size cannot be worked out in pixels, for example when it is
    // given in percentages.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width <= 0 || height <= 0)
        why = "the SVG has no size in pixels (give it width and height)";
    if (why.empty()) {
        // Rendering once at a small size catches what parsing alone lets through.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        cairo_t* cr = cairo_create(surface);
        RsvgRectangle viewport{0, 0, 64, 64};
        // GLib expects the error pointer to be null on entry, which holds because loading
        // succeeded. The drawing itself is thrown away.
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
            why = error ? error->message : "the SVG cannot be drawn";
            if (error) g_error_free(error);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Every path after a successful load ends here. An early return above would leak the handle.
    g_object_unref(handle);
    return why;
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// The extension alone picks the decoder, in upper or lower case.
std::string ProbePicture(const std::filesystem::path& file) {
    if (Lower(file.extension().string()) == ".svg") return ProbeSvg(file);
    auto result = Render::LoadImageFile(file);
    if (!result) return result.Error;
    if (result.Value.IsEmpty()) return "the picture is empty";
    return {};
}

std::string ProbeVideo(const std::filesystem::path& file) {
    // The reason comes back in the result; the library's own lines would only repeat it.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* raw = nullptr;
    // On failure FFmpeg frees the context itself, so the smart pointer takes over only afterwards.
    if (int rc = avformat_open_input(&raw, file.c_str(), nullptr, nullptr); rc < 0)
        return "cannot be opened: " + AvError(rc);
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> format(
        raw, [](AVFormatContext* f) { avformat_close_input(&f); });
    if (int rc = avformat_find_stream_info(format.get(), nullptr); rc < 0)
        return "has no readable streams: " + AvError(rc);
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return "has no video stream that can be decoded";
    AVStream* video = format->streams[stream];
    // The stream counts in its own time base: 90000 units of 1/30000 make 3 seconds. The
    // container's duration is the fallback.
    double seconds = 0;
    if (video->duration > 0)
        seconds = static_cast<double>(video->duration) * av_q2d(video->time_base);
    else if (format->duration > 0)
        seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    // Written as a negation so that a NaN is refused as well.
    if (!(seconds > 0)) return "its duration cannot be read";

    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> decoder(
        avcodec_alloc_context3(codec), [](AVCodecContext* c) { avcodec_free_context(&c); });
    if (!decoder || avcodec_parameters_to_context(decoder.get(), video->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return "its decoder cannot be opened";
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(),
                                                          [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(),
                                                       [](AVFrame* f) { av_frame_free(&f); });
    // Drains at the end so that decoders with a delay hand out their first frame too.
    bool flushed = false;
    while (!flushed) {
        int rc = av_read_frame(format.get(), packet.get());
        if (rc < 0) {
            // A null packet tells the decoder that no more input follows. A read error is treated
            // like the end of the file.
            avcodec_send_packet(decoder.get(), nullptr);
            flushed = true;
        } else {
            // Taken before the unref, which resets the packet's fields.
            bool mine = packet->stream_index == stream;
            if (mine) rc = avcodec_send_packet(decoder.get(), packet.get());
            av_packet_unref(packet.get());
            if (!mine) continue;
            // EAGAIN only means that the decoder wants its output collected first, which happens
            // just below.
            if (rc < 0 && rc != AVERROR(EAGAIN)) return "its first frame cannot be decoded: " + AvError(rc);
        }
        rc = avcodec_receive_frame(decoder.get(), frame.get());
        if (rc == 0) return {};
        // EAGAIN asks for more input, so the loop reads on. The end-of-stream code appears once
        // the decoder is drained, and the loop then ends without a frame.
        if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF)
            return "its first frame cannot be decoded: " + AvError(rc);
    }
    return "its first frame cannot be decoded";
}

} // namespace Orvana::Tools
