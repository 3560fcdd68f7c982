#pragma once
// Collects the platform's pending events as InputEvents, once per frame, and controls text entry
// (the on-screen keyboard and the input method).
#include "Orvana/Platform/InputEvent.h"

#include <memory>
#include <vector>

namespace Orvana::Platform {

class Window;

struct TextInputRect {
    int X = 0, Y = 0, Width = 0, Height = 0; // window coordinates
};

class Input {
public:
    // Touch positions arrive normalised to the window they touched; window maps them to window
    // coordinates when the event names no window SDL knows. Null is allowed (headless hosts).
    explicit Input(const Window* window = nullptr);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Every event pending since the last call, in arrival order. Events the engine has no use
    // for are dropped.
    std::vector<InputEvent> Poll();
    // Like Poll, but first blocks until an event arrives, Wake() is called or the timeout passes
    // (seconds; negative: no timeout). The thread uses no processor time while it waits.
    std::vector<InputEvent> Wait(double timeoutSeconds);
    // Any thread: ends a Wait in progress (or makes the next one return at once).
    static void Wake();

    // Text fields call these on focus and blur; while started, typed characters arrive as
    // TextInput and compositions as TextEditing.
    void StartTextInput();
    void StopTextInput();
    bool IsTextInputActive() const;
    // Where the input method shows its candidates: the text field's rectangle.
    void SetTextInputRect(const TextInputRect& rect);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::Platform
