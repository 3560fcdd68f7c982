#include "Orvana/Platform/FramePacer.h"

#include "Orvana/Platform/Application.h"

#include <thread>

namespace Orvana::Platform {

namespace {
constexpr int HEADLESS_RATE = 60;
}

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); }, [](Clock::duration d) { std::this_thread::sleep_for(d); }) {}

FramePacer::FramePacer(NowFunction now, SleepFunction sleep)
    : _now(std::move(now)), _sleep(std::move(sleep)) {}

int FramePacer::EffectiveFrameRate(int targetFrameRate) const {
    if (targetFrameRate > 0) return targetFrameRate;
    if (_presentWaits) return 0;
    return _refreshRate > 0 ? _refreshRate : HEADLESS_RATE;
}

double FramePacer::Pace(int targetFrameRate) {
    const int rate = EffectiveFrameRate(targetFrameRate);
    Clock::time_point now = _now();
    const auto interval =
        rate > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate))
                 : Clock::duration::zero();
    if (!_started) {
        // Nothing to measure the first frame against.
        _started = true;
        _previous = now;
        _due = now + interval;
        _rate = rate;
        return 0.0;
    }
    if (rate > 0) {
        // A new rate counts from the end of the previous frame.
        if (rate != _rate) _due = _previous + interval;
        if (now < _due) {
            _sleep(_due - now);
            now = _now();
        }
        // Late by more than a frame: start afresh rather than rush to catch up.
        _due = now > _due + interval ? now + interval : _due + interval;
    }
    _rate = rate;
    const double delta = std::chrono::duration<double>(now - _previous).count();
    _previous = now;
    return delta;
}

double FramePacer::Pace() {
    return Pace(Application::TargetFrameRate());
}

} // namespace Orvana::Platform
