#pragma once
// Pictures by asset reference ("Pictures/Lens" names Resources/Pictures/Lens.png, .jpg, .jpeg or
// .svg), decoded on a worker thread and handed over on the main thread. Each Acquire holds the
// picture once until a matching Release; the last release frees it. A picture already held is
// handed over within the Acquire call, so it shows in the same frame.
//
// A caller that moves on before its load finished cancels its ticket: the result is then never
// delivered to it, so a reused view never shows the previous item's picture.
#include <Orvana/Core/Math.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Orvana::UI {
class Sprite;
}

namespace Orvana::Media {

class PictureStore {
public:
    using Ticket = std::uint64_t;
    // Called on the main thread with the picture, or null when it could not be loaded.
    using Done = std::function<void(UI::Sprite*)>;

    static PictureStore& Shared();

    // Starts the vector-picture machinery (its font setup takes tens of milliseconds) on a worker
    // now, so that the first diagram of a page does not wait for it. Returns at once.
    void WarmUp();

    // Holds `name` once and hands its picture to `done`: at once when it is already loaded
    // (the returned ticket is then 0), otherwise when its load ends. `shownWidth` and
    // `shownHeight` (pixels, 0 when unknown) size vector pictures; bitmaps ignore them.
    Ticket Acquire(const std::string& name, Done done, int shownWidth = 0, int shownHeight = 0);
    // The delivery of a pending ticket does not happen; the hold stays until Release.
    void Cancel(Ticket ticket);
    // Gives one hold of `name` back; a name not held is left alone.
    void Release(const std::string& name);

    // The picture when loaded and held; null otherwise.
    UI::Sprite* Loaded(const std::string& name) const;
    int HoldCount(const std::string& name) const;
    // Loads not yet delivered (captures wait for none to be left).
    int PendingLoads() const;
    // Delivers finished loads now (the frame hook does this once a frame).
    void DeliverFinished();
    // Blocks until every load started so far has finished decoding, then delivers them.
    void WaitForPending();
    // Forgets everything (tests; the end of a run).
    void Clear();

    PictureStore();
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::Media
