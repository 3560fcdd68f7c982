#pragma once
// Holds the frame loop to its target rate by sleeping after each frame.
#include <chrono>
#include <functional>

namespace Orvana::Platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using NowFunction = std::function<Clock::time_point()>;
    using SleepFunction = std::function<void(Clock::duration)>;

    FramePacer();
    // For tests: a clock and a sleep that need not be real.
    FramePacer(NowFunction now, SleepFunction sleep);

    // What the platform's own rate (-1) means. With a window whose presentation waits for the
    // display's refresh, the pacer does not sleep at all; with a window without vsync it paces to
    // the display's refresh rate; without a window (or an unknown refresh rate) to 60.
    void SetPresentWaitsForDisplay(bool waits) { _presentWaits = waits; }
    void SetDisplayRefreshRate(int hertz) { _refreshRate = hertz; }

    // The rate the pacer holds for a target frame rate; 0 means it does not sleep.
    int EffectiveFrameRate(int targetFrameRate) const;

    // Call once per frame, after presenting: sleeps until the next frame is due and returns the
    // seconds since the previous call (0 on the first). A frame that ran late starts the schedule
    // afresh instead of being followed by a burst of short frames.
    double Pace(int targetFrameRate);
    // Paces to Application::TargetFrameRate().
    double Pace();

private:
    NowFunction _now;
    SleepFunction _sleep;
    bool _presentWaits = false;
    int _refreshRate = 0;
    bool _started = false;
    int _rate = 0; // the rate of the previous call
    Clock::time_point _previous{};
    Clock::time_point _due{};
};

} // namespace Orvana::Platform
