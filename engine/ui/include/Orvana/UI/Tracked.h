#pragma once
// A plain field of a drawn component that tells the kit when it is written, so that the next
// frame redraws without anyone marking it. Reads and writes look like the plain value's:
//   image->FillAmount = 0.5f;   float f = image->FillAmount;   raw->UvRect->width
namespace Orvana::UI {

namespace detail {
// The picture may have changed anywhere: the next frame is drawn whole.
void PlainFieldChanged();
} // namespace detail

template <class T> class Tracked {
public:
    Tracked() = default;
    Tracked(const T& value) : _value(value) {} // NOLINT: stands in for a plain T
    Tracked(const Tracked&) = default;
    Tracked& operator=(const Tracked& other) { return *this = other._value; }
    Tracked& operator=(const T& value) {
        if (!(_value == value)) {
            _value = value;
            detail::PlainFieldChanged();
        }
        return *this;
    }
    operator const T&() const { return _value; } // NOLINT: reads as the plain value
    const T& Get() const { return _value; }
    const T* operator->() const { return &_value; }
    template <class U> Tracked& operator+=(const U& d) { return *this = static_cast<T>(_value + d); }
    template <class U> Tracked& operator-=(const U& d) { return *this = static_cast<T>(_value - d); }

private:
    T _value{};
};

} // namespace Orvana::UI
