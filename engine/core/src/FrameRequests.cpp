#include "Orvana/Core/FrameRequests.h"

#include "Orvana/Core/Runtime.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Orvana {

namespace {
struct State {
    std::mutex mutex; // only the wake hook is touched off the main thread
    std::function<void()> wake;
    std::map<int, EFrameHold> holds;
    int next = 0;
    bool now = false;
    double at = -1; // runtime clock of the earliest timed request; <0: none
};
State& S() {
    static State* s = new State();
    return *s;
}
} // namespace

int FrameRequests::Hold(EFrameHold kind) {
    auto& s = S();
    s.holds.emplace(++s.next, kind);
    return s.next;
}
void FrameRequests::Release(int token) {
    S().holds.erase(token);
}
int FrameRequests::HoldCount() {
    return static_cast<int>(S().holds.size());
}
bool FrameRequests::IsHeld(EFrameHold kind) {
    const auto& holds = S().holds;
    return std::any_of(holds.begin(), holds.end(), [kind](const auto& h) { return h.second == kind; });
}

void FrameRequests::RequestFrame() {
    S().now = true;
}
void FrameRequests::RequestFrameIn(double seconds) {
    auto& s = S();
    if (seconds <= 0) {
        s.now = true;
        return;
    }
    const double at = Time::TimeAsDouble() + seconds;
    if (s.at < 0 || at < s.at) s.at = at;
}

void FrameRequests::Wake() {
    std::function<void()> hook;
    {
        std::lock_guard lock(S().mutex);
        hook = S().wake;
    }
    if (hook) hook();
}
void FrameRequests::SetWakeHook(std::function<void()> hook) {
    std::lock_guard lock(S().mutex);
    S().wake = std::move(hook);
}

double FrameRequests::SecondsUntilDue(double now) {
    auto& s = S();
    if (!s.holds.empty() || s.now) return 0;
    if (s.at < 0) return -1;
    return std::max(0.0, s.at - now);
}

void FrameRequests::FrameStarted(double now) {
    auto& s = S();
    s.now = false;
    if (s.at >= 0 && s.at <= now + 1e-9) s.at = -1;
}

void FrameRequests::Reset() {
    auto& s = S();
    s.holds.clear();
    s.now = false;
    s.at = -1;
}

} // namespace Orvana
