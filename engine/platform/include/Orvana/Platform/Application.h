#pragma once
// Process-wide application state that the frame loop reads: the target frame rate and a pending
// quit request. Safe to touch from any thread.
#include "Orvana/Platform/EPlatform.h"

namespace Orvana::Platform {

class Application {
public:
    // -1 means the platform's own rate: the display's refresh (vsync) when a window is shown,
    // 60 frames per second otherwise. 0 and other negative values read as -1.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    // Asks the frame loop to stop after the current frame and exit with this code. The first
    // request wins; later ones keep its code.
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int ExitCode();
    // Only for tests and hosts that run the loop more than once in a process.
    static void ResetQuitRequest();

    static constexpr EPlatform Platform() { return CurrentPlatform(); }
};

} // namespace Orvana::Platform
