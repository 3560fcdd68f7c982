/*
 * Plays a video clip into a texture, decoding with FFmpeg on a worker thread and sending the sound
 * to an SDL audio device. Prepare opens the clip, starts the worker and asks for frame 0; from
 * then on the main thread posts seek targets, the playing flag and the speed under a mutex, and
 * the worker fills a short queue with converted RGBA frames. Update has to run regularly: it takes
 * frames from the queue as the clock reaches them. That clock follows the queued audio when there
 * is some, and wall time otherwise.
 */
#include "Orvana/Media/VideoPlayer.h"

#include "LazyLibraries.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/Render/Image.h>
#include <Orvana/UI/Graphics.h>

#include <SDL.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Orvana::Media {

namespace {

// FFmpeg is opened with the first clip, not at start-up.
#define ORVANA_FFMPEG_FUNCTIONS(X)                                                                           \
    X(av_buffersink_get_frame)                                                                               \
    X(av_buffersrc_add_frame_flags)                                                                          \
    X(av_channel_layout_describe)                                                                            \
    X(av_find_best_stream)                                                                                   \
    X(av_frame_alloc)                                                                                        \
    X(av_frame_free)                                                                                         \
    X(av_frame_unref)                                                                                        \
    X(av_get_sample_fmt_name)                                                                                \
    X(av_packet_alloc)                                                                                       \
    X(av_packet_free)                                                                                        \
    X(av_packet_unref)                                                                                       \
    X(av_read_frame)                                                                                         \
    X(av_seek_frame)                                                                                         \
    X(av_strdup)                                                                                             \
    X(av_strerror)                                                                                           \
    X(avcodec_alloc_context3)                                                                                \
    X(avcodec_flush_buffers)                                                                                 \
    X(avcodec_free_context)                                                                                  \
    X(avcodec_open2)                                                                                         \
    X(avcodec_parameters_to_context)                                                                         \
    X(avcodec_receive_frame)                                                                                 \
    X(avcodec_send_packet)                                                                                   \
    X(avfilter_get_by_name)                                                                                  \
    X(avfilter_graph_alloc)                                                                                  \
    X(avfilter_graph_config)                                                                                 \
    X(avfilter_graph_create_filter)                                                                          \
    X(avfilter_graph_free)                                                                                   \
    X(avfilter_graph_parse_ptr)                                                                              \
    X(avfilter_inout_alloc)                                                                                  \
    X(avfilter_inout_free)                                                                                   \
    X(avformat_close_input)                                                                                  \
    X(avformat_find_stream_info)                                                                             \
    X(avformat_open_input)                                                                                   \
    X(sws_freeContext)                                                                                       \
    X(sws_getCachedContext)                                                                                  \
    X(sws_scale)

// The members repeat the FFmpeg names and take their types from the headers through decltype, so a
// call such as Ff().av_read_frame(...) is type-checked like a direct one. A function has to be in
// the list above before it can be called this way.
struct Ffmpeg {
#define ORVANA_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    ORVANA_FFMPEG_FUNCTIONS(ORVANA_FFMPEG_MEMBER)
#undef ORVANA_FFMPEG_MEMBER
    std::string error; // empty when every function was found
};

// The first call loads the libraries and looks up the functions; later calls, from either thread,
// return the same object, because a local static is initialised once. A failed load is kept too,
// so it is not tried again while the program runs.
const Ffmpeg& Ff() {
    static const Ffmpeg loaded = [] {
        Ffmpeg f;
        // Static, because the pointers stored in f are used long after this lambda has returned.
        // The major versions come from the headers compiled against: fields of structs such as
        // AVFrame are read directly, and their layout may differ between major versions.
        static LazyLibraries libraries{"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                                       "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                                       "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                                       "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                                       "libavfilter.so." AV_STRINGIFY(LIBAVFILTER_VERSION_MAJOR)};
        bool ok = libraries.Ok();
// After the first failure ok stays false and && skips the remaining lookups.
#define ORVANA_FFMPEG_FIND(name) ok = ok && libraries.Find(f.name, #name);
        ORVANA_FFMPEG_FUNCTIONS(ORVANA_FFMPEG_FIND)
#undef ORVANA_FFMPEG_FIND
        if (!ok) f.error = "FFmpeg could not be loaded: " + libraries.Error();
        return f;
    }();
    return loaded;
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    Ff().av_strerror(code, text, sizeof text);
    return text;
}

// Tries the name as a path first, then as a file in the resources folder with each extension in
// turn, so "intro" finds intro.mp4 before intro.webm. An empty path means nothing was found. The
// error_code overloads keep an unreadable path from throwing.
std::filesystem::path FindClip(const std::string& name) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) return name;
    for (const char* ext : {".mp4", ".webm", ".mkv", ".mov", ".m4v"}) {
        auto file = Resources::ResourcesFolder() / (name + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

using WallClock = std::chrono::steady_clock;

constexpr int AUDIO_RATE = 48000;
constexpr int AUDIO_CHANNELS = 2;
// The last 2 is the size of a 16-bit sample: 48000 * 2 * 2 = 192000 bytes a second, which
// AudioClock uses to turn queued bytes into seconds.
constexpr int AUDIO_BYTES_PER_SECOND = AUDIO_RATE * AUDIO_CHANNELS * 2;

} // namespace

struct VideoPlayer::Impl {
    struct Frame {
        long index = 0;
        double pts = 0; // seconds from the clip's start
        Render::Image image;
        // Set by Seek. Update shows such a frame at once without asking the clock, so a paused
        // player also shows the frame it was sent to.
        bool seekResult = false;
    };

    // Decoder state: touched by the worker only, once opened.
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1, audioStream = -1;
    SwsContext* sws = nullptr;
    AVFilterGraph* graph = nullptr;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    // Tempo the current graph was built for; QueueAudio rebuilds the graph when the speed no
    // longer matches it.
    float graphSpeed = 0;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    AVFrame* filtered = nullptr;
    double startTime = 0;
    // Atomic because DecodeNext and Seek write it without holding the mutex while the main thread
    // reads it in Play and Update.
    std::atomic<bool> endOfStream = false;

    // Fixed once opened.
    double fps = 25;
    long frameCount = 0;
    int targetW = 1920, targetH = 1080;

    // Shared with the main thread, under `mutex`.
    std::mutex mutex;
    // `wake` tells the worker of a request or a stop; `ready` tells WaitUntilReady that a seek has
    // ended.
    std::condition_variable wake, ready;
    std::deque<Frame> frames;
    std::vector<Render::Image> spare; // pictures shown before, whose memory the next frames reuse
    // -1 when no seek is waiting. A newer target overwrites an older one, so ten SetFrame calls
    // made during one seek lead to one more seek, not ten.
    long seekTarget = -1;
    bool playing = false;
    float speed = 1;
    bool stop = false;
    bool busy = false;         // a seek is being decoded
    double audioMediaEnd = -1; // media time at the end of the audio queued so far
    std::thread worker;

    // Main thread.
    long shown = 0;
    // Together with wallBase this gives the clock used without audio: clockBase + elapsed wall
    // time * speed. With clockBase 2.0, 1.5 s elapsed and speed 2 it reads 5.0 s.
    double clockBase = 0;
    WallClock::time_point wallBase;
    SDL_AudioDeviceID device = 0;

    ~Impl() { Close(); }

    // Brings the object back to its unopened state, also after an Open that failed halfway. The
    // worker must be joined first, since it uses the device and the decoder state without a lock.
    // The null checks have a second use: a player that never opened a clip does not load FFmpeg
    // just to be destroyed.
    void Close() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        if (device) SDL_CloseAudioDevice(device);
        device = 0;
        if (graph) Ff().avfilter_graph_free(&graph);
        // Takes the pointer by value, unlike the other free functions here, so sws has to be
        // cleared by hand.
        if (sws) Ff().sws_freeContext(sws);
        sws = nullptr;
        if (video) Ff().avcodec_free_context(&video);
        if (audio) Ff().avcodec_free_context(&audio);
        if (format) Ff().avformat_close_input(&format);
        if (packet) Ff().av_packet_free(&packet);
        if (decoded) Ff().av_frame_free(&decoded);
        if (filtered) Ff().av_frame_free(&filtered);
        frames.clear();
        // Must be false again before the next Prepare, or the new worker would return at once.
        stop = false;
        playing = false;
        seekTarget = -1;
        busy = false;
        endOfStream = false;
        audioMediaEnd = -1;
        // Zero is what marks the player as not prepared: IsPrepared, HasClip, SetClip and Prepare
        // all test it.
        frameCount = 0;
        shown = 0;
        videoStream = audioStream = -1;
    }

    // Fills in the decoder state and, on failure, puts the reason in `why` and returns false. What
    // was allocated up to that point stays in the members; Prepare calls Close to free it.
    bool Open(const std::filesystem::path& file, std::string& why) {
        if (!Ff().error.empty()) {
            why = Ff().error;
            return false;
        }
        int r = Ff().avformat_open_input(&format, file.c_str(), nullptr, nullptr);
        if (r < 0) {
            why = AvError(r);
            return false;
        }
        if ((r = Ff().avformat_find_stream_info(format, nullptr)) < 0) {
            why = AvError(r);
            return false;
        }
        const AVCodec* vcodec = nullptr;
        videoStream = Ff().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &vcodec, 0);
        if (videoStream < 0 || !vcodec) {
            why = "no video stream that can be decoded";
            return false;
        }
        video = Ff().avcodec_alloc_context3(vcodec);
        Ff().avcodec_parameters_to_context(video, format->streams[videoStream]->codecpar);
        // Threads of the codec's own: decoding is independent of any hardware.
        video->thread_count = 0;
        // With frame threads the decoder holds pictures back, so DecodeNext may have to read
        // several packets before the first one comes out.
        video->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        if ((r = Ff().avcodec_open2(video, vcodec, nullptr)) < 0) {
            why = AvError(r);
            return false;
        }
        AVStream* vs = format->streams[videoStream];
        // The average rate is preferred, then the stream's base rate, then 25. A rate of
        // 30000/1001 gives about 29.97.
        AVRational rate = vs->avg_frame_rate.num ? vs->avg_frame_rate : vs->r_frame_rate;
        fps = rate.num && rate.den ? av_q2d(rate) : 25;
        // Some streams do not start at zero. This offset is subtracted from every timestamp used
        // here, so that frame 0 lies at 0 seconds, and Seek adds it back.
        startTime = vs->start_time != AV_NOPTS_VALUE ? vs->start_time * av_q2d(vs->time_base) : 0;
        // The stream's own count is used when it has one; otherwise the count is worked out from a
        // duration, so 10 s at 25 fps gives 250. Such a count can differ from the number of frames
        // that really decode.
        if (vs->nb_frames > 0)
            frameCount = static_cast<long>(vs->nb_frames);
        else if (vs->duration != AV_NOPTS_VALUE)
            frameCount = std::lround(vs->duration * av_q2d(vs->time_base) * fps);
        else if (format->duration != AV_NOPTS_VALUE)
            frameCount = std::lround(format->duration / double(AV_TIME_BASE) * fps);
        if (frameCount <= 0) {
            why = "the clip has no frames";
            return false;
        }

        const AVCodec* acodec = nullptr;
        // Sound is optional: without an audio stream or a working decoder the clip still opens,
        // and audioStream goes back to -1 so that DecodeNext ignores audio packets.
        audioStream = Ff().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoStream, &acodec, 0);
        if (audioStream >= 0 && acodec) {
            audio = Ff().avcodec_alloc_context3(acodec);
            Ff().avcodec_parameters_to_context(audio, format->streams[audioStream]->codecpar);
            if (Ff().avcodec_open2(audio, acodec, nullptr) < 0) Ff().avcodec_free_context(&audio);
        }
        if (!audio) audioStream = -1;
        packet = Ff().av_packet_alloc();
        decoded = Ff().av_frame_alloc();
        filtered = Ff().av_frame_alloc();
        return true;
    }

    // Audio: the device when there is one; the wall clock paces the pictures otherwise.
    void OpenAudio() {
        if (!audio) return;
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        SDL_AudioSpec want{}, have{};
        want.freq = AUDIO_RATE;
        want.format = AUDIO_S16SYS;
        want.channels = AUDIO_CHANNELS;
        want.samples = 1024;
        // No changes to the format are allowed (the last 0), so SDL converts where the hardware
        // differs and the byte counts in AudioClock hold. No callback is set, which is what lets
        // QueueAudio push samples. On failure the device is 0 and the wall clock takes over.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device) SDL_PauseAudioDevice(device, 1);
    }

    // Builds the chain abuffer -> atempo -> aformat -> abuffersink for one tempo, replacing any
    // earlier graph. The source is described with the decoder's own format; aformat turns the
    // result into the interleaved 16-bit stereo at 48000 Hz that the device was opened with.
    bool BuildGraph(float tempo) {
        if (graph) Ff().avfilter_graph_free(&graph);
        graph = Ff().avfilter_graph_alloc();
        char layout[64] = "stereo";
        Ff().av_channel_layout_describe(&audio->ch_layout, layout, sizeof layout);
        AVRational tb = format->streams[audioStream]->time_base;
        char args[256];
        std::snprintf(args, sizeof args, "time_base=%d/%d:sample_rate=%d:sample_fmt=%s:channel_layout=%s",
                      tb.num, tb.den, audio->sample_rate, Ff().av_get_sample_fmt_name(audio->sample_fmt),
                      layout);
        if (Ff().avfilter_graph_create_filter(&source, Ff().avfilter_get_by_name("abuffer"), "in", args,
                                              nullptr, graph) < 0 ||
            Ff().avfilter_graph_create_filter(&sink, Ff().avfilter_get_by_name("abuffersink"), "out", nullptr,
                                              nullptr, graph) < 0)
            return false;
        // The names are seen from outside the parsed chain: `outputs` is the open output of the
        // source, which feeds the chain's start, and `inputs` is the sink's open input, which
        // takes the chain's end.
        AVFilterInOut* outputs = Ff().avfilter_inout_alloc();
        AVFilterInOut* inputs = Ff().avfilter_inout_alloc();
        outputs->name = Ff().av_strdup("in");
        outputs->filter_ctx = source;
        inputs->name = Ff().av_strdup("out");
        inputs->filter_ctx = sink;
        // atempo keeps the pitch while changing the speed.
        char chain[160];
        std::snprintf(chain, sizeof chain,
                      "atempo=%.3f,aformat=sample_fmts=s16:sample_rates=%d:channel_layouts=stereo", tempo,
                      AUDIO_RATE);
        int r = Ff().avfilter_graph_parse_ptr(graph, chain, &inputs, &outputs, nullptr);
        Ff().avfilter_inout_free(&inputs);
        Ff().avfilter_inout_free(&outputs);
        if (r < 0 || Ff().avfilter_graph_config(graph, nullptr) < 0) return false;
        graphSpeed = tempo;
        return true;
    }

    // Turns a decoded picture into an RGBA image of the target's size, with its time and frame
    // number. It runs on the worker and takes the mutex only to fetch a spare image, so the costly
    // scaling does not hold up the main thread.
    Frame Convert(AVFrame* f) {
        Frame out;
        AVStream* vs = format->streams[videoStream];
        int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        out.pts = ts != AV_NOPTS_VALUE ? ts * av_q2d(vs->time_base) - startTime : 0;
        // Rounded, since timestamps seldom fall exactly on a multiple of the frame time: at 25
        // fps, 0.3999 s * 25 = 9.9975 becomes frame 10.
        out.index = std::lround(out.pts * fps);
        // Fitted into the target, centred; the bars stay transparent.
        double k = std::min(double(targetW) / f->width, double(targetH) / f->height);
        // Even sizes, at least 2. A 1280x720 clip in a 1000x1000 target has k = 0.78125, so w =
        // 1000 and h = 562; y0 is then 219, the height of the bar above the picture.
        int w = std::max(2, static_cast<int>(f->width * k)) & ~1,
            h = std::max(2, static_cast<int>(f->height * k)) & ~1;
        // Reuses the context while sizes and formats stay the same and replaces it when they
        // change. Without scaling there is nothing to interpolate, so the cheaper point filter
        // does.
        sws = Ff().sws_getCachedContext(
            sws, f->width, f->height, static_cast<AVPixelFormat>(f->format), w, h, AV_PIX_FMT_RGBA,
            w == f->width && h == f->height ? SWS_POINT : SWS_BILINEAR, nullptr, nullptr, nullptr);
        {
            std::lock_guard lock(mutex);
            if (!spare.empty()) {
                out.image = std::move(spare.back());
                spare.pop_back();
            }
        }
        out.image.Width = targetW;
        out.image.Height = targetH;
        int x0 = (targetW - w) / 2, y0 = (targetH - h) / 2;
        // Only bars around a fitted picture need clearing; a frame that fills the target is
        // written over in full.
        if (x0 == 0 && y0 == 0 && w == targetW && h == targetH)
            out.image.Pixels.resize(static_cast<size_t>(targetW) * targetH * 4);
        else
            out.image.Pixels.assign(static_cast<size_t>(targetW) * targetH * 4, 0);
        // The scaler writes straight into the middle of the image: it starts at pixel (x0, y0),
        // and a stride of the full target width makes each row skip the side bars.
        uint8_t* dst[4] = {out.image.Pixels.data() + (static_cast<size_t>(y0) * targetW + x0) * 4, nullptr,
                           nullptr, nullptr};
        int stride[4] = {targetW * 4, 0, 0, 0};
        if (sws) Ff().sws_scale(sws, f->data, f->linesize, 0, f->height, dst, stride);
        return out;
    }

    // Filters decoded audio at the current speed and queues it on the device.
    void QueueAudio(AVFrame* f) {
        if (!device) return;
        float s;
        {
            std::lock_guard lock(mutex);
            s = speed;
        }
        // A change of speed takes effect here, with the next audio frame decoded. Seek frees the
        // graph, so it is also rebuilt after a seek.
        if ((!graph || graphSpeed != s) && !BuildGraph(s)) return;
        AVStream* as = format->streams[audioStream];
        // Time in the clip, before atempo changes the length. A missing timestamp gives -1, which
        // leaves audioMediaEnd as it was.
        double pts = f->pts != AV_NOPTS_VALUE ? f->pts * av_q2d(as->time_base) - startTime : -1;
        double duration = f->sample_rate ? double(f->nb_samples) / f->sample_rate : 0;
        // KEEP_REF leaves f with the caller, because DecodeNext releases it itself after this
        // call.
        if (Ff().av_buffersrc_add_frame_flags(source, f, AV_BUFFERSRC_FLAG_KEEP_REF) < 0) return;
        while (Ff().av_buffersink_get_frame(sink, filtered) >= 0) {
            SDL_QueueAudio(device, filtered->data[0],
                           static_cast<Uint32>(filtered->nb_samples * AUDIO_CHANNELS * 2));
            Ff().av_frame_unref(filtered);
        }
        // Updated after the samples are queued. The end is in clip time, so a frame at 2.0 s with
        // 1024 samples at 48000 Hz sets about 2.021 at any speed.
        std::lock_guard lock(mutex);
        if (pts >= 0) audioMediaEnd = pts + duration;
    }

    // Reads and decodes until one video frame comes out; false at the end of the clip.
    bool DecodeNext(Frame& out, bool withAudio) {
        for (;;) {
            // The decoder is asked for a picture before it is fed, because one packet may release
            // a picture that an earlier packet began. Being asked first also means it has room for
            // the packet sent below.
            int r = Ff().avcodec_receive_frame(video, decoded);
            if (r == 0) {
                out = Convert(decoded);
                Ff().av_frame_unref(decoded);
                return true;
            }
            if (r == AVERROR_EOF) return false;
            // A null packet starts draining: the decoder hands out the pictures it still holds and
            // then returns AVERROR_EOF, which ends the loop.
            if (endOfStream) {
                Ff().avcodec_send_packet(video, nullptr);
                continue;
            }
            r = Ff().av_read_frame(format, packet);
            // A read error is treated like the end of the file.
            if (r < 0) {
                endOfStream = true;
                continue;
            }
            if (packet->stream_index == videoStream) {
                Ff().avcodec_send_packet(video, packet);
            } else if (withAudio && audio && packet->stream_index == audioStream) {
                // `decoded` is shared by both decoders, so each audio frame is released before the
                // next receive.
                if (Ff().avcodec_send_packet(audio, packet) == 0)
                    while (Ff().avcodec_receive_frame(audio, decoded) == 0) {
                        QueueAudio(decoded);
                        Ff().av_frame_unref(decoded);
                    }
            }
            Ff().av_packet_unref(packet);
        }
    }

    // Runs on the worker and replaces the queue with a single frame, the first one at or after the
    // target, or the last one that decoded if the clip ends earlier. For frame 100 at 25 fps and a
    // startTime of 0.5 it looks for 4.5 s in the stream.
    void Seek(long target) {
        AVStream* vs = format->streams[videoStream];
        double seconds = target / fps + startTime;
        int64_t ts = static_cast<int64_t>(seconds / av_q2d(vs->time_base));
        Ff().av_seek_frame(format, videoStream, ts, AVSEEK_FLAG_BACKWARD);
        // The decoders and the filter graph still hold data from the old position, and after the
        // end of the clip the video decoder is draining and takes no packets until it is flushed.
        Ff().avcodec_flush_buffers(video);
        if (audio) Ff().avcodec_flush_buffers(audio);
        if (graph) Ff().avfilter_graph_free(&graph);
        // Has to come before DecodeNext, which would otherwise start draining instead of reading.
        endOfStream = false;
        // Frame-accurate: decode from the key frame up to the frame asked for.
        Frame f, last;
        bool any = false;
        // Audio is left out here, or the sound between the key frame and the target would be
        // queued and heard.
        while (DecodeNext(f, false)) {
            any = true;
            last = std::move(f);
            if (last.index >= target) break;
        }
        std::lock_guard lock(mutex);
        // Drops what was queued for the old position, including a frame the worker may have added
        // after SetFrame emptied the queue.
        frames.clear();
        if (any) {
            last.seekResult = true;
            frames.push_back(std::move(last));
        }
        // Back to no known audio time, so Update uses the wall clock until new sound has been
        // queued.
        audioMediaEnd = -1;
        if (device) SDL_ClearQueuedAudio(device);
    }

    // The worker's loop: a seek goes before decoding ahead, and decoding goes on only while
    // playing with fewer than three frames queued. The limit matters for memory, as one 1920x1080
    // RGBA frame takes about 8.3 MB. The decoding itself runs without the mutex.
    void Work() {
        for (;;) {
            long target = -1;
            bool decode = false;
            {
                std::unique_lock lock(mutex);
                // Update does not notify when it takes a frame, so the 5 ms timeout is what makes
                // the worker notice room in the queue.
                wake.wait_for(lock, std::chrono::milliseconds(5), [this] {
                    return stop || seekTarget >= 0 || (playing && frames.size() < 3 && !endOfStream);
                });
                if (stop) return;
                if (seekTarget >= 0) {
                    target = seekTarget;
                    seekTarget = -1;
                    // Set under the same lock that clears seekTarget, so Busy and WaitUntilReady
                    // see no gap between the request and the work.
                    busy = true;
                } else {
                    decode = playing && frames.size() < 3 && !endOfStream;
                }
            }
            if (target >= 0) {
                Seek(target);
                {
                    std::lock_guard lock(mutex);
                    // Stays true when another target arrived during this seek, so a waiter sleeps
                    // on until the newest one is done.
                    busy = seekTarget >= 0;
                }
                ready.notify_all();
                continue;
            }
            if (!decode) continue;
            Frame f;
            if (DecodeNext(f, true)) {
                std::lock_guard lock(mutex);
                frames.push_back(std::move(f));
            }
        }
    }

    double AudioClock() {
        // What the device has not played yet is still ahead of the clock.
        double queued = double(SDL_GetQueuedAudioSize(device)) / AUDIO_BYTES_PER_SECOND;
        // Queued sound lasts speed times as long in the clip as on the device. With audioMediaEnd
        // 10.0, 19200 bytes queued (0.1 s) and speed 2, the clock reads 9.8. The caller holds the
        // mutex.
        return audioMediaEnd - queued * speed;
    }
};

namespace {
// Pointers to the living players, not owned and not locked, so players are to be created and
// destroyed on one thread. As a local static the list exists even for a player built during static
// initialisation.
std::vector<VideoPlayer*>& Players() {
    static std::vector<VideoPlayer*> players;
    return players;
}
} // namespace

VideoPlayer::VideoPlayer() : _impl(std::make_unique<Impl>()) {
    Players().push_back(this);
}
VideoPlayer::~VideoPlayer() {
    std::erase(Players(), this);
}

void VideoPlayer::WaitForAll(int timeoutMs) {
    for (VideoPlayer* p : Players())
        if (p->IsPrepared()) p->WaitUntilReady(timeoutMs);
}

// Changes the name and closes the old clip, but opens nothing; Prepare does that. Setting the name
// of the clip already open keeps its position, while a name that failed to open can be tried
// again.
void VideoPlayer::SetClip(const std::string& name) {
    if (name == _clip && _impl->frameCount > 0) return;
    _impl->Close();
    _clip = name;
}

// Opens the clip if it is not open yet, and returns whether one is open. On failure it logs the
// reason and leaves the player closed, so another call tries again.
bool VideoPlayer::Prepare() {
    if (_impl->frameCount > 0) return true;
    _impl->Close();
    if (_clip.empty()) return false;
    std::filesystem::path file = FindClip(_clip);
    std::string why = "no video file of that name in " + Resources::ResourcesFolder().string();
    if (file.empty() || !_impl->Open(file, why)) {
        Log::Warning("Video \"" + _clip + "\" could not be opened: " + why, this);
        _impl->Close();
        return false;
    }
    // The worker reads this size without a lock, so it must be set before the thread starts. A
    // texture assigned later gets pictures of the earlier size until the clip is opened again.
    if (UI::Texture2D* t = _target.Get()) {
        _impl->targetW = t->Width() > 0 ? t->Width() : 1920;
        _impl->targetH = t->Height() > 0 ? t->Height() : 1080;
    }
    _impl->OpenAudio();
    // The raw pointer stays valid because Close, which ~Impl also calls, joins the thread.
    _impl->worker = std::thread([impl = _impl.get()] { impl->Work(); });
    SetFrame(0);
    return true;
}

bool VideoPlayer::IsPrepared() const {
    return _impl->frameCount > 0;
}
bool VideoPlayer::HasClip() const {
    return _impl->frameCount > 0;
}

void VideoPlayer::Play() {
    if (!IsPrepared() || IsPlaying()) return;
    Impl& d = *_impl;
    {
        std::lock_guard lock(d.mutex);
        // Played to the end: start again.
        if (d.shown >= d.frameCount - 1 && d.endOfStream && d.frames.empty()) d.seekTarget = 0;
        d.playing = true;
        // Until the worker queues new sound, Update runs on the wall clock, which starts below
        // from the frame shown: frame 50 at 25 fps is 2.0 s.
        d.audioMediaEnd = -1;
    }
    d.clockBase = d.shown / d.fps;
    d.wallBase = WallClock::now();
    if (d.device) {
        SDL_ClearQueuedAudio(d.device);
        SDL_PauseAudioDevice(d.device, 0);
    }
    d.wake.notify_all();
}

// Stops the device and empties its queue, then seeks to the frame shown. SetFrame takes the mutex
// itself and the mutex is not recursive, so it has to be called after the lock above it is
// released.
void VideoPlayer::Pause() {
    Impl& d = *_impl;
    {
        std::lock_guard lock(d.mutex);
        d.playing = false;
    }
    if (d.device) {
        SDL_PauseAudioDevice(d.device, 1);
        SDL_ClearQueuedAudio(d.device);
    }
    // The frames decoded ahead are thrown away: playing again continues from the frame shown.
    if (IsPrepared()) SetFrame(d.shown);
}

bool VideoPlayer::IsPlaying() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->playing;
}

long VideoPlayer::Frame() const {
    return _impl->shown;
}

// Only posts the request and returns; the picture arrives with a later Update. Frame() gives the
// new number at once, and Update replaces it with the index of the frame actually decoded.
// Out-of-range numbers are clamped.
void VideoPlayer::SetFrame(long frame) {
    Impl& d = *_impl;
    if (!IsPrepared()) return;
    frame = std::clamp(frame, 0L, d.frameCount - 1);
    {
        std::lock_guard lock(d.mutex);
        d.seekTarget = frame;
        // Set here already, so that Busy is true from the call on and Update does not take the
        // emptied queue for the end of the clip.
        d.busy = true;
        d.frames.clear();
    }
    d.shown = frame;
    d.clockBase = frame / d.fps;
    d.wallBase = WallClock::now();
    d.wake.notify_all();
}

long VideoPlayer::FrameCount() const {
    return _impl->frameCount;
}
double VideoPlayer::FrameRate() const {
    return _impl->fps;
}

float VideoPlayer::Speed() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->speed;
}

// Keeps the speed between 0.5, the lowest tempo atempo accepts, and 2. It outlasts Close and so
// carries over to the next clip.
void VideoPlayer::SetSpeed(float speed) {
    Impl& d = *_impl;
    speed = std::clamp(speed, 0.5f, 2.0f);
    // The wall clock restarts from the frame shown, or the time already played would be scaled
    // too: 10 s at speed 1 would jump to 20 s on a change to 2.
    d.clockBase = d.shown / d.fps;
    d.wallBase = WallClock::now();
    std::lock_guard lock(d.mutex);
    d.speed = speed;
}

void VideoPlayer::SetTargetTexture(UI::Texture2D* texture) {
    _target = texture;
}

void VideoPlayer::ReleaseTarget() {
    if (UI::Texture2D* t = _target.Get())
        t->SetPixels(Render::Image::Filled(std::max(1, t->Width()), std::max(1, t->Height()), {0, 0, 0, 0}));
}

bool VideoPlayer::Busy() const {
    std::lock_guard lock(_impl->mutex);
    // Both are checked because a restart from Play sets seekTarget without busy.
    return _impl->busy || _impl->seekTarget >= 0;
}

// Blocks until no seek is waiting or running, or until the timeout, and then calls Update in
// either case, so a finished seek is on the texture when this returns.
void VideoPlayer::WaitUntilReady(int timeoutMs) {
    Impl& d = *_impl;
    {
        std::unique_lock lock(d.mutex);
        d.ready.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [&d] { return !d.busy && d.seekTarget < 0; });
    }
    Update();
}

// Picks at most one frame under the lock and hands it to the texture after releasing it, so that
// the worker is not held up by the pixel swap.
void VideoPlayer::Update() {
    Impl& d = *_impl;
    if (!IsPrepared()) return;
    std::optional<Impl::Frame> show;
    bool finished = false;
    {
        std::lock_guard lock(d.mutex);
        if (!d.frames.empty() && d.frames.front().seekResult) {
            show = std::move(d.frames.front());
            d.frames.pop_front();
        } else if (d.playing) {
            double clock =
                d.device && d.audioMediaEnd >= 0
                    ? d.AudioClock()
                    : d.clockBase +
                          std::chrono::duration<double>(WallClock::now() - d.wallBase).count() * d.speed;
            // A frame is due from half a frame time before its own time: at 25 fps the frame at
            // 0.40 s is shown from 0.38 s. When several are due the last one wins and the earlier
            // ones are skipped, which lets late pictures catch up.
            while (!d.frames.empty() && d.frames.front().pts <= clock + 0.5 / d.fps) {
                show = std::move(d.frames.front());
                d.frames.pop_front();
            }
            // During a seek the queue is empty and endOfStream may still be set from before, so
            // busy has to be ruled out.
            finished = d.endOfStream && d.frames.empty() && !d.busy;
        }
    }
    if (show) {
        d.shown = show->index;
        if (UI::Texture2D* t = _target.Get()) {
            t->SwapPixels(show->image);
            std::lock_guard lock(d.mutex);
            // The worker takes images from this pool in Convert, hence the lock. The limit of 4
            // keeps the pool from growing; an image beyond it is simply freed.
            if (d.spare.size() < 4 && !show->image.Pixels.empty()) d.spare.push_back(std::move(show->image));
        }
    }
    if (finished) {
        std::lock_guard lock(d.mutex);
        d.playing = false;
    }
}

// Pauses playback but keeps the clip open with its worker, so playing can go on from the same
// frame.
void VideoPlayer::OnDisable() {
    if (IsPlaying()) Pause();
}

void RegisterVideoPlayerType() {
    TypeBuilder<VideoPlayer>("VideoPlayer").Base<Component>();
}

} // namespace Orvana::Media
