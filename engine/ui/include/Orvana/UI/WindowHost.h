#pragma once
// Runs the application's frames: a real window when there is a display (or offscreen when
// there is none or when asked), platform input to the event system, one runtime frame, the
// canvases drawn, and pacing to the runtime's target frame rate.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Orvana::Render {
class Renderer;
}
namespace Orvana::Platform {
class Window;
}

namespace Orvana::UI {

class WindowHost {
public:
    struct Options {
        bool Headless = false; // offscreen even when a display exists
        int Width = 1280;      // window coordinates (offscreen: pixels)
        int Height = 720;
        bool FullScreen = false;
        std::string Title = "Orvana";
        bool VSync = true;
        float FixedDeltaTime = 0; // > 0: every frame advances by this much (offscreen captures)
        // In a window with real time: a frame that showed nothing new and left no work due
        // waits for input, a wake-up (FrameRequests::Wake) or the next due timer instead of
        // running the next frame.
        bool SleepWhenIdle = true;
    };

    explicit WindowHost(Options options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // False (with Error()) when neither a window nor an offscreen surface could be made.
    bool Ok() const;
    const std::string& Error() const;
    bool IsHeadless() const;

    // Runs until quit is requested or maxFrames pass (<0: unbounded); returns the exit code.
    int Run(int maxFrames = -1);
    // One frame (input, runtime step, draw, pacing); false once quit was requested. When the
    // previous frame left the window idle, it first sleeps until there is something to do.
    bool Frame();
    // Whether the next Frame() starts by sleeping, and for how long at most (seconds; negative:
    // until woken).
    bool WillSleep() const;
    double SleepSeconds() const;
    // Writes the next drawn frame to a PNG file.
    void CaptureNextFrame(const std::filesystem::path& file, std::function<void(bool ok)> done = {});
    // The same, encoded and written on a worker thread; done runs in a later Frame() (Run() and
    // the destructor wait for every capture still being written).
    void CaptureNextFrameAsync(const std::filesystem::path& file, std::function<void(bool ok)> done = {});

    Render::Renderer& Renderer();
    Platform::Window* Window(); // null offscreen

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::UI
