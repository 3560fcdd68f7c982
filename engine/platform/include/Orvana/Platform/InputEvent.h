#pragma once
// Engine-level input events, translated from the platform's own. Positions are in window
// coordinates (multiply by Window::Scale() for pixels), origin at the top left.
#include "Orvana/Platform/EKey.h"

#include <cstdint>
#include <string>

namespace Orvana::Platform {

enum class EInputEventType {
    PointerMove,
    PointerDown,
    PointerUp,
    PointerLeave, // the pointer left the window
    Wheel,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    TextInput,   // committed text
    TextEditing, // the input method's composition, replacing the previous one
    WindowResized,
    FocusGained,
    FocusLost,
    Quit,
    WindowExposed, // the window's picture must be drawn again: shown, exposed, restored, or its renderer lost
                   // it
};

enum class EMouseButton : std::uint8_t { None, Left, Middle, Right, X1, X2 };

struct InputEvent {
    EInputEventType Type = EInputEventType::PointerMove;
    std::uint32_t Timestamp = 0; // milliseconds since the platform started

    // Pointer, wheel and touch position.
    float X = 0;
    float Y = 0;
    // PointerMove and TouchMove: movement since the previous event. Wheel: scroll amount, positive
    // X to the right and positive Y away from the user, in notches (fractions from touchpads).
    float DeltaX = 0;
    float DeltaY = 0;

    // PointerDown and PointerUp.
    EMouseButton Button = EMouseButton::None;
    int Clicks = 0; // 1 single, 2 double, ...
    // Pointer events that the platform synthesised from a touch; the touch events carry the same
    // contact, so event systems that handle touch should skip these.
    bool FromTouch = false;

    // Touch.
    std::int64_t FingerId = 0;
    float Pressure = 0;

    // KeyDown and KeyUp.
    EKey Key = EKey::Unknown;
    EKeyModifier Modifiers = EKeyModifier::None;
    bool Repeat = false;

    // TextInput: UTF-8. TextEditing: the composition, with the caret at EditStart (in code points)
    // and EditLength selected code points.
    std::string Text;
    int EditStart = 0;
    int EditLength = 0;

    // WindowResized: window coordinates and pixels.
    int Width = 0;
    int Height = 0;
    int PixelWidth = 0;
    int PixelHeight = 0;
};

} // namespace Orvana::Platform
