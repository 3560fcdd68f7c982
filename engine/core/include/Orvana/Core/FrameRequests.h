#pragma once
// What keeps a windowed host drawing frames. With nothing held, requested or due (see
// Runtime::SecondsUntilWork), the window loop sleeps until input or Wake().
//
//   int hold = FrameRequests::Hold(EFrameHold::Animation);   // a tween starts
//   ...
//   FrameRequests::Release(hold);                              // it settled
#include <functional>

namespace Orvana {

enum class EFrameHold { Animation, Video, Load };

class FrameRequests {
public:
    // Frames keep coming until the hold is released. Returns a token for Release (never 0).
    static int Hold(EFrameHold kind);
    static void Release(int token);
    static int HoldCount();
    static bool IsHeld(EFrameHold kind);

    // One more frame soon, or one after this many seconds of the runtime's clock (a caret's
    // next blink).
    static void RequestFrame();
    static void RequestFrameIn(double seconds);

    // Any thread: wakes a host that sleeps waiting for events. The host installs the hook.
    static void Wake();
    static void SetWakeHook(std::function<void()> hook);

    // For the runtime. Seconds (runtime clock) until the earliest request: 0 when a frame is
    // wanted now, negative when nothing is requested.
    static double SecondsUntilDue(double now);
    // A frame starts at this time: the requests it serves are spent.
    static void FrameStarted(double now);
    static void Reset();
};

} // namespace Orvana
