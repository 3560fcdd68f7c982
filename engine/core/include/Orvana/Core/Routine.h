#pragma once
// Frame-stepped routines: C++20 coroutines started on a component. They resume once per frame
// in the routine phase (or at the end of the frame), and stop when their component is disabled
// or destroyed.
//
//   Routine Fade(MyComponent* self) {
//       co_await WaitForSeconds{0.5f};
//       while (...) { ...; co_await NextFrame{}; }
//   }
//   StartRoutine(Fade(this));
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Orvana {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until };

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0; // for Seconds: Time's clock
        std::function<bool()> predicate;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // Routines start running when the component starts them, up to their first wait.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) {
            wait = WaitKind::NextFrame;
            return {};
        }
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForEndOfFrame) {
            wait = WaitKind::EndOfFrame;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = WaitKind::Until;
            predicate = std::move(w.predicate);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    Handle _handle;
};

// Identifies a started routine so that it can be stopped; 0 is "none".
using RoutineId = unsigned long long;

} // namespace Orvana
