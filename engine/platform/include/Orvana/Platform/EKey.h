#pragma once
// Keys by their meaning on the user's keyboard layout (Ctrl+Z is Z wherever Z is).
#include <cstdint>
#include <string_view>

namespace Orvana::Platform {

enum class EKey : std::uint16_t {
    Unknown = 0,
    Tab,
    Return, // the main Enter key
    KeypadEnter,
    Escape,
    Backspace,
    Delete,
    Insert,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftCtrl,
    RightCtrl,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    LeftGui,
    RightGui,
    Enter = Return,
};

// Bit set of held modifiers; left and right keys count alike.
enum class EKeyModifier : std::uint8_t {
    None = 0,
    Ctrl = 1,
    Shift = 2,
    Alt = 4,
    Gui = 8, // Super/Windows/Command
};

constexpr EKeyModifier operator|(EKeyModifier a, EKeyModifier b) {
    return static_cast<EKeyModifier>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr EKeyModifier operator&(EKeyModifier a, EKeyModifier b) {
    return static_cast<EKeyModifier>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool HasModifier(EKeyModifier set, EKeyModifier modifier) {
    return (set & modifier) == modifier;
}

// Both Enter keys submit forms.
constexpr bool IsEnterKey(EKey key) {
    return key == EKey::Return || key == EKey::KeypadEnter;
}

std::string_view KeyName(EKey key);

} // namespace Orvana::Platform
