/*
 * Turns picture names into sprites through a table of held entries and a small pool of worker
 * threads. An acquire either answers from the table or queues a job; a worker decodes the file
 * into plain pixels and puts them on a finished list, and delivery on the main thread builds the
 * sprite and runs the waiting callbacks. The table, the tickets and the hook id are used without a
 * lock and so belong to the main thread, while the queue, the finished list and the counters are
 * shared under one mutex.
 */
#include "Orvana/Media/PictureStore.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Runtime.h>
#include <Orvana/Render/ImageIO.h>
#include <Orvana/UI/Graphics.h>

#include <librsvg/rsvg.h>

#include <cstdlib>

#include "LazyLibraries.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Orvana::Media {

namespace {

// What a worker passes back: pixels only, because the sprite itself is made in DeliverFinished.
// The error text matters only when ok is false.
struct Decoded {
    std::string name;
    bool ok = false;
    Render::Image image;
    std::string error;
};

// The order of the extensions decides when several files share a name: a .png wins over an .svg.
// The error_code overload makes an unreadable path count as not found instead of throwing.
std::filesystem::path FindPicture(const std::string& name) {
    std::error_code ec;
    for (const char* ext : {".png", ".jpg", ".jpeg", ".svg"}) {
        auto file = Resources::ResourcesFolder() / (name + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

// The vector renderer is opened with the first vector picture, on a worker.
#define ORVANA_SVG_FUNCTIONS(X)                                                                              \
    X(cairo_create)                                                                                          \
    X(cairo_destroy)                                                                                         \
    X(cairo_image_surface_create)                                                                            \
    X(cairo_image_surface_get_data)                                                                          \
    X(cairo_image_surface_get_stride)                                                                        \
    X(cairo_surface_destroy)                                                                                 \
    X(cairo_surface_flush)                                                                                   \
    X(g_error_free)                                                                                          \
    X(g_object_unref)                                                                                        \
    X(rsvg_handle_get_geometry_for_element)                                                                  \
    X(rsvg_handle_get_intrinsic_size_in_pixels)                                                              \
    X(rsvg_handle_new_from_data)                                                                             \
    X(rsvg_handle_new_from_file)                                                                             \
    X(rsvg_handle_render_document)

struct SvgLibrary {
// Gives each listed function a pointer member of its own name, typed from the library header. The
// leading :: picks the global function rather than the member being declared.
#define ORVANA_SVG_MEMBER(name) decltype(&::name) name = nullptr;
    ORVANA_SVG_FUNCTIONS(ORVANA_SVG_MEMBER)
#undef ORVANA_SVG_MEMBER
    std::string error; // empty when every function was found
};

// The local static is filled once even when several workers arrive together; the others wait for
// the first to finish.
const SvgLibrary& Svg() {
    static const SvgLibrary loaded = [] {
        SvgLibrary f;
        static LazyLibraries libraries{"librsvg-2.so.2", "libcairo.so.2", "libgobject-2.0.so.0",
                                       "libglib-2.0.so.0"};
        bool ok = libraries.Ok();
// Once ok is false the remaining lookups are skipped, so the message reports the first failure, be
// it a library that did not open or a function that was not found.
#define ORVANA_SVG_FIND(name) ok = ok && libraries.Find(f.name, #name);
        ORVANA_SVG_FUNCTIONS(ORVANA_SVG_FIND)
#undef ORVANA_SVG_FIND
        if (!ok) f.error = "the SVG renderer could not be loaded: " + libraries.Error();
        return f;
    }();
    return loaded;
}

// Vector pictures are drawn at the size they are shown (fitting the box, keeping the aspect),
// so diagrams stay sharp; without a known size, at twice their own size.
Decoded RasteriseSvg(const std::filesystem::path& file, int shownWidth, int shownHeight) {
    Decoded out;
    if (!Svg().error.empty()) {
        out.error = Svg().error;
        return out;
    }
    GError* error = nullptr;
    RsvgHandle* handle = Svg().rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle) {
        out.error = error ? error->message : "not an SVG picture";
        if (error) Svg().g_error_free(error);
        return out;
    }
    double w = 0, h = 0;
    // Some pictures have no size that can be given in pixels. The viewport of the whole document
    // is used then, and 512 for a side that is still unknown.
    if (!Svg().rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        RsvgRectangle viewport{0, 0, 0, 0}, ink{0, 0, 0, 0};
        Svg().rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &viewport, nullptr);
        w = viewport.width > 0 ? viewport.width : 512;
        h = viewport.height > 0 ? viewport.height : 512;
    }
    double scale = 2;
    if (shownWidth > 0 || shownHeight > 0) {
        // A side of unknown size gets a huge factor so that it never wins the minimum. A 200 x 100
        // picture shown 400 wide with no height gives min(2, 1e9) = 2, so 400 x 200; in a 400 x
        // 100 box it gives min(2, 1) = 1.
        double sx = shownWidth > 0 ? shownWidth / w : 1e9, sy = shownHeight > 0 ? shownHeight / h : 1e9;
        scale = std::min(sx, sy);
    }
    // Each side is kept within 1 to 8192 pixels, so a very thin picture still has a pixel to draw
    // and a huge one cannot ask for unlimited memory.
    int pw = std::clamp(static_cast<int>(std::lround(w * scale)), 1, 8192);
    int ph = std::clamp(static_cast<int>(std::lround(h * scale)), 1, 8192);
    cairo_surface_t* surface = Svg().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = Svg().cairo_create(surface);
    RsvgRectangle box{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    bool drawn = Svg().rsvg_handle_render_document(handle, cr, &box, &error);
    Svg().cairo_destroy(cr);
    // Cairo requires a flush before the surface's pixels are read directly.
    Svg().cairo_surface_flush(surface);
    if (!drawn) {
        out.error = error ? error->message : "the SVG picture could not be drawn";
        if (error) Svg().g_error_free(error);
    } else {
        out.image.Width = pw;
        out.image.Height = ph;
        out.image.Pixels.resize(static_cast<size_t>(pw) * ph * 4);
        const unsigned char* data = Svg().cairo_image_surface_get_data(surface);
        int stride = Svg().cairo_image_surface_get_stride(surface);
        for (int y = 0; y < ph; ++y) {
            // Rows are found through the stride, in bytes, because cairo may pad them; the output
            // rows are packed with no gap.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            std::uint8_t* dst = &out.image.Pixels[static_cast<size_t>(y) * pw * 4];
            for (int x = 0; x < pw; ++x) {
                // Cairo keeps premultiplied native-endian ARGB; the renderer takes straight RGBA.
                std::uint32_t p = row[x];
                unsigned a = p >> 24;
                auto un = [a](unsigned c) {
                    // Divides the alpha back out, rounding to nearest: a stored 64 at alpha 128
                    // becomes (64 * 255 + 64) / 128 = 128. Alpha 0 gives 0 rather than a division
                    // by zero, and the minimum keeps the result within a byte.
                    return a ? static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a)) : 0;
                };
                dst[x * 4 + 0] = un((p >> 16) & 255);
                dst[x * 4 + 1] = un((p >> 8) & 255);
                dst[x * 4 + 2] = un(p & 255);
                dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
            }
        }
        out.ok = true;
    }
    Svg().cairo_surface_destroy(surface);
    Svg().g_object_unref(handle);
    return out;
}

// Draws a word of text in a tiny picture: the first drawing sets up the fonts of the vector
// renderer, process-wide.
void WarmSvg() {
    static constexpr char svg[] = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                                  "<text x='0' y='7' font-size='6'>a</text></svg>";
    // Gives up quietly; RasteriseSvg reports the same load error when a real picture asks for the
    // renderer.
    if (!Svg().error.empty()) return;
    // The length leaves out the string's closing zero byte, which is not part of the XML.
    RsvgHandle* handle =
        Svg().rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg), sizeof svg - 1, nullptr);
    if (!handle) return;
    cairo_surface_t* surface = Svg().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = Svg().cairo_create(surface);
    RsvgRectangle box{0, 0, 8, 8};
    Svg().rsvg_handle_render_document(handle, cr, &box, nullptr);
    Svg().cairo_destroy(cr);
    Svg().cairo_surface_destroy(surface);
    Svg().g_object_unref(handle);
}

} // namespace

struct PictureStore::Impl {
    struct Waiter {
        Ticket ticket;
        Done done;
    };
    // An entry may be loading with no holds, when it was released before its result came, or held
    // with no sprite, when its load failed.
    struct Entry {
        std::unique_ptr<UI::Sprite> sprite;
        // True until the result is delivered, not merely decoded, so a finished picture waiting
        // for the next frame still counts as loading.
        bool loading = false;
        int holds = 0;
        std::vector<Waiter> waiters;
    };
    struct Job {
        std::string name;
        std::filesystem::path file;
        int width = 0, height = 0;
        bool warm = false; // set-up only: nothing is delivered
    };

    std::unordered_map<std::string, Entry> entries;
    // Raised before use, so the first ticket is 1 and 0 stays free to mean that nothing is
    // pending.
    Ticket nextTicket = 0;
    int hook = 0;

    // Guards jobs, finished, busy, warming and stopping. Workers never touch the entries, which
    // need no lock for that reason.
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    std::vector<Decoded> finished;
    int busy = 0;    // jobs queued or decoding
    int warming = 0; // set-up jobs queued or running
    bool stopping = false;
    std::vector<std::thread> workers;

    Impl() {
        // A quarter of the hardware threads, from one to three: 8 give 2, 16 give 3, and an
        // unknown count, reported as 0, gives 1.
        unsigned n = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
        for (unsigned i = 0; i < n; ++i)
            workers.emplace_back([this] { Work(); });
    }
    ~Impl() {
        {
            // Setting the flag under the lock keeps a worker from missing the wake-up between
            // testing its condition and going to sleep. A decode in progress is finished before
            // its thread joins.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (auto& t : workers)
            t.join();
    }

    void Work() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                // Tested before the queue is used, so jobs still waiting at shutdown are
                // abandoned.
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            if (job.warm) {
                WarmSvg();
                {
                    std::lock_guard lock(mutex);
                    --warming;
                }
                idle.notify_all();
                continue;
            }
            Decoded d;
            if (job.file.extension() == ".svg") {
                d = RasteriseSvg(job.file, job.width, job.height);
            } else {
                Render::ImageResult r = Render::LoadImageFile(job.file);
                d.ok = r.Ok;
                d.image = std::move(r.Value);
                d.error = std::move(r.Error);
            }
            d.name = std::move(job.name);
            {
                // The result is stored and busy lowered under one lock, so whoever sees busy reach
                // 0 also finds every result in the list.
                std::lock_guard lock(mutex);
                finished.push_back(std::move(d));
                --busy;
            }
            // Wakes all waiters because WaitForPending and the exit handler in WarmUp wait on the
            // same condition for different counters.
            idle.notify_all();
        }
    }

    // Forgets the frame hook when the runtime drops it (its end, or RemoveFrameHook), so that a
    // later runtime gets a hook of its own.
    struct HookGuard {
        Impl* impl;
        int id = 0;
        ~HookGuard() {
            // The id is compared so that a guard destroyed late does not wipe out a newer hook.
            if (impl->hook == id) impl->hook = 0;
        }
    };

    void EnsureHook(PictureStore* store) {
        if (hook) return;
        // The hook's function owns the guard, so the guard is destroyed when the runtime lets go
        // of that function. Its id can only be filled in once AddFrameHook has returned.
        auto guard = std::make_shared<HookGuard>(HookGuard{this});
        hook = Runtime::Get().AddFrameHook(FramePhase::Input, [store, guard] { store->DeliverFinished(); });
        guard->id = hook;
    }
};

PictureStore& PictureStore::Shared() {
    // Allocated and never deleted, so its worker threads are not joined during static destruction.
    static auto* store = new PictureStore();
    return *store;
}

void PictureStore::WarmUp() {
    // The exit handler has to be a plain function and cannot capture, so it reaches the state
    // through this static.
    static Impl* impl = _impl.get();
    // A process that ends at once (a start-up error) must not tear the libraries down under a
    // worker still setting them up: the exit waits for it.
    static const bool waitsAtExit =
        std::atexit([] {
            std::unique_lock lock(impl->mutex);
            impl->idle.wait(lock, [] { return impl->warming == 0 || impl->stopping; });
        }) == 0;
    (void)waitsAtExit;
    {
        std::lock_guard lock(_impl->mutex);
        Impl::Job job;
        job.warm = true;
        _impl->jobs.push_back(std::move(job));
        // Set-up jobs are counted apart from busy, so WaitForPending does not wait for them.
        ++_impl->warming;
    }
    _impl->wake.notify_one();
}

PictureStore::PictureStore() : _impl(std::make_unique<Impl>()) {}
PictureStore::~PictureStore() = default;

PictureStore::Ticket PictureStore::Acquire(const std::string& name, Done done, int shownWidth,
                                           int shownHeight) {
    auto& entry = _impl->entries[name];
    ++entry.holds;
    if (entry.sprite) {
        if (done) done(entry.sprite.get());
        return 0;
    }
    Ticket ticket = ++_impl->nextTicket;
    entry.waiters.push_back({ticket, std::move(done)});
    // A second request for a name being loaded joins the running job, and the size of the first
    // request stands: asking for 400 and then 800 wide gives both callers the picture drawn for
    // 400.
    if (entry.loading) return ticket;
    std::filesystem::path file = FindPicture(name);
    if (file.empty()) {
        // Delivered like any other result, so callers see one path for success and failure.
        std::lock_guard lock(_impl->mutex);
        // No worker handles this result, so busy is not raised; it waits in the finished list for
        // the next delivery.
        _impl->finished.push_back(
            {name, false, {}, "no picture file of that name in " + Resources::ResourcesFolder().string()});
    } else {
        std::lock_guard lock(_impl->mutex);
        _impl->jobs.push_back({name, file, shownWidth, shownHeight});
        ++_impl->busy;
    }
    entry.loading = true;
    _impl->wake.notify_one();
    _impl->EnsureHook(this);
    return ticket;
}

void PictureStore::Cancel(Ticket ticket) {
    if (!ticket) return;
    // Tickets do not record their picture's name, so every entry is searched. The load itself
    // carries on.
    for (auto& [name, entry] : _impl->entries)
        std::erase_if(entry.waiters, [ticket](const Impl::Waiter& w) { return w.ticket == ticket; });
}

void PictureStore::Release(const std::string& name) {
    auto it = _impl->entries.find(name);
    if (it == _impl->entries.end() || it->second.holds <= 0) return;
    if (--it->second.holds > 0) return;
    // A load still running keeps its entry; its result is dropped when it arrives.
    if (it->second.loading) {
        // The entry stays marked as loading, so an Acquire made before the result arrives joins
        // that load instead of starting another.
        it->second.waiters.clear();
        return;
    }
    // Destroys the sprite, so pointers to it handed out earlier are no longer valid.
    _impl->entries.erase(it);
}

UI::Sprite* PictureStore::Loaded(const std::string& name) const {
    auto it = _impl->entries.find(name);
    return it == _impl->entries.end() ? nullptr : it->second.sprite.get();
}

int PictureStore::HoldCount(const std::string& name) const {
    auto it = _impl->entries.find(name);
    return it == _impl->entries.end() ? 0 : it->second.holds;
}

// Counts names awaiting delivery, including those whose file was not found, whereas busy counts
// only work given to the workers.
int PictureStore::PendingLoads() const {
    int n = 0;
    for (auto& [name, entry] : _impl->entries)
        n += entry.loading ? 1 : 0;
    return n;
}

void PictureStore::DeliverFinished() {
    std::vector<Decoded> done;
    {
        std::lock_guard lock(_impl->mutex);
        // Takes the whole list in one swap, so the lock is not held while sprites are built and
        // callbacks run.
        done.swap(_impl->finished);
    }
    for (auto& d : done) {
        auto it = _impl->entries.find(d.name);
        if (it == _impl->entries.end()) continue;
        Impl::Entry& entry = it->second;
        entry.loading = false;
        // Every hold was given back while the picture loaded, so the pixels are dropped without
        // making a sprite.
        if (entry.holds <= 0) {
            _impl->entries.erase(it);
            continue;
        }
        if (d.ok) {
            entry.sprite = UI::Sprite::FromImage(std::move(d.image));
            entry.sprite->SetName(d.name);
        } else {
            Log::Warning("Picture \"" + d.name + "\" could not be loaded: " + d.error);
        }
        // Waiters may acquire or release pictures (and so change the table) from their handlers.
        std::vector<Impl::Waiter> waiters;
        waiters.swap(entry.waiters);
        UI::Sprite* sprite = entry.sprite.get();
        // A failed load keeps no picture: the next Acquire of the name tries again.
        for (auto& w : waiters)
            if (w.done) w.done(sprite);
    }
    // Counted after the callbacks, so a load started by one of them keeps the hook. The id is
    // cleared before removal, leaving the guard nothing to reset.
    if (_impl->hook && PendingLoads() == 0) {
        int hook = _impl->hook;
        _impl->hook = 0;
        Runtime::Get().RemoveFrameHook(hook);
    }
}

void PictureStore::WaitForPending() {
    {
        std::unique_lock lock(_impl->mutex);
        _impl->idle.wait(lock, [this] { return _impl->busy == 0; });
    }
    // Called with the lock released, since DeliverFinished takes the same mutex and it is not
    // recursive.
    DeliverFinished();
}

void PictureStore::Clear() {
    {
        std::unique_lock lock(_impl->mutex);
        _impl->busy -= static_cast<int>(_impl->jobs.size());
        _impl->jobs.clear();
    }
    // A job already taken by a worker cannot be called back, so it is waited for and delivered,
    // which may still run callbacks here.
    WaitForPending();
    // Frees every sprite whatever its hold count, along with entries whose queued jobs were
    // dropped above.
    _impl->entries.clear();
}

} // namespace Orvana::Media
