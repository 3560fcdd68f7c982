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
#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Orvana {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until };

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForEndOfFrame {};
// Resumes in the first frame whose routine pass finds the predicate true.
//
// The predicate is held by copy inside the awaitable, so it must be trivially copyable and small:
// capture by reference or pointer (`[&]`, `[this]`, `[&step]`), not objects with destructors.
// GCC 12 destroys a temporary with a non-trivial destructor in a `co_await` expression a second
// time when the routine resumes, so `co_await WaitUntil{[ref] { ... }}` with a `Ref`, shared_ptr,
// string or std::function captured by value frees it twice. Keep such values in a local of the
// routine and capture that by reference.
class WaitUntil {
public:
    static constexpr std::size_t Capacity = 4 * sizeof(void*);

    template <class F>
    static constexpr bool Storable =
        std::is_trivially_copyable_v<std::decay_t<F>> && sizeof(std::decay_t<F>) <= Capacity &&
        alignof(std::decay_t<F>) <= alignof(std::max_align_t) &&
        std::is_copy_constructible_v<std::decay_t<F>>&& std::is_invocable_r_v<bool, std::decay_t<F>&>;

    WaitUntil() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitUntil> && Storable<F>) WaitUntil(F&& predicate)
        : _make(&Make<std::decay_t<F>>) {
        ::new (static_cast<void*>(_storage)) std::decay_t<F>(std::forward<F>(predicate));
    }

    // The predicate as the scheduler keeps it (empty for a default-constructed WaitUntil).
    std::function<bool()> Predicate() const { return _make ? _make(_storage) : std::function<bool()>(); }

private:
    template <class F> static std::function<bool()> Make(const unsigned char* storage) {
        return *std::launder(reinterpret_cast<const F*>(storage));
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity] = {};
    std::function<bool()> (*_make)(const unsigned char*) = nullptr;
};
static_assert(std::is_trivially_destructible_v<WaitUntil>);

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0; // for Seconds: Time's clock
        std::function<bool()> predicate;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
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
        std::suspend_always await_transform(const WaitUntil& w) {
            wait = WaitKind::Until;
            predicate = w.Predicate();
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
