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
    // One frame (input, runtime step, draw, pacing); false once quit was requested.
    bool Frame();
    // Writes the next drawn frame to a PNG file.
    void CaptureNextFrame(const std::filesystem::path& file, std::function<void(bool ok)> done = {});

    Render::Renderer& Renderer();
    Platform::Window* Window(); // null offscreen

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::UI
