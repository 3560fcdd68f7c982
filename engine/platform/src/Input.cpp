#include "Orvana/Platform/Input.h"

#include "Orvana/Platform/Window.h"
#include "SdlVideo.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Orvana::Platform {
namespace {

EKey KeyFromSym(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<EKey>(static_cast<int>(EKey::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<EKey>(static_cast<int>(EKey::Num0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<EKey>(static_cast<int>(EKey::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_TAB:
        return EKey::Tab;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return EKey::Return;
    case SDLK_KP_ENTER:
        return EKey::KeypadEnter;
    case SDLK_ESCAPE:
        return EKey::Escape;
    case SDLK_BACKSPACE:
        return EKey::Backspace;
    case SDLK_DELETE:
        return EKey::Delete;
    case SDLK_INSERT:
        return EKey::Insert;
    case SDLK_SPACE:
        return EKey::Space;
    case SDLK_LEFT:
        return EKey::Left;
    case SDLK_RIGHT:
        return EKey::Right;
    case SDLK_UP:
        return EKey::Up;
    case SDLK_DOWN:
        return EKey::Down;
    case SDLK_HOME:
        return EKey::Home;
    case SDLK_END:
        return EKey::End;
    case SDLK_PAGEUP:
        return EKey::PageUp;
    case SDLK_PAGEDOWN:
        return EKey::PageDown;
    case SDLK_LCTRL:
        return EKey::LeftCtrl;
    case SDLK_RCTRL:
        return EKey::RightCtrl;
    case SDLK_LSHIFT:
        return EKey::LeftShift;
    case SDLK_RSHIFT:
        return EKey::RightShift;
    case SDLK_LALT:
        return EKey::LeftAlt;
    case SDLK_RALT:
        return EKey::RightAlt;
    case SDLK_LGUI:
        return EKey::LeftGui;
    case SDLK_RGUI:
        return EKey::RightGui;
    default:
        return EKey::Unknown;
    }
}

// On layouts without Latin letters (or with accented letters on the number row) the symbol is
// not A..Z or 0..9; the key's position still makes Ctrl+C and friends work.
EKey KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<EKey>(static_cast<int>(EKey::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<EKey>(static_cast<int>(EKey::Num1) + (code - SDL_SCANCODE_1));
    if (code == SDL_SCANCODE_0) return EKey::Num0;
    return EKey::Unknown;
}

EKeyModifier Modifiers(Uint16 mod) {
    EKeyModifier result = EKeyModifier::None;
    if (mod & KMOD_CTRL) result = result | EKeyModifier::Ctrl;
    if (mod & KMOD_SHIFT) result = result | EKeyModifier::Shift;
    if (mod & KMOD_ALT) result = result | EKeyModifier::Alt;
    if (mod & KMOD_GUI) result = result | EKeyModifier::Gui;
    return result;
}

EMouseButton Button(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return EMouseButton::Left;
    case SDL_BUTTON_MIDDLE:
        return EMouseButton::Middle;
    case SDL_BUTTON_RIGHT:
        return EMouseButton::Right;
    case SDL_BUTTON_X1:
        return EMouseButton::X1;
    case SDL_BUTTON_X2:
        return EMouseButton::X2;
    default:
        return EMouseButton::None;
    }
}

// Posted by Wake(); registered once, on first use.
Uint32 WakeEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

} // namespace

struct Input::Impl {
    // Video is needed for text input and touch; without a display, events alone still queue.
    detail::SdlSubsystem events{SDL_INIT_EVENTS};
    detail::SdlSubsystem video{SDL_INIT_VIDEO};
    const Window* window = nullptr;

    // Window coordinates of a touch, which SDL gives normalised to the touched window.
    void TouchPosition(Uint32 windowId, float nx, float ny, float& x, float& y) const {
        SDL_Window* target = SDL_GetWindowFromID(windowId);
        if (target == nullptr && window != nullptr) target = static_cast<SDL_Window*>(window->NativeHandle());
        int width = 1, height = 1;
        if (target != nullptr) SDL_GetWindowSize(target, &width, &height);
        x = nx * static_cast<float>(width);
        y = ny * static_cast<float>(height);
    }

    // Text that arrives while no text field has focus (queued before input stopped, or sent by
    // other code) must not reach the UI.
    bool TextInputActive() const { return video.Ok() && SDL_IsTextInputActive() == SDL_TRUE; }

    std::optional<InputEvent> Translate(SDL_Event& e) const {
        InputEvent out;
        out.Timestamp = e.common.timestamp;
        switch (e.type) {
        case SDL_QUIT:
            out.Type = EInputEventType::Quit;
            return out;
        case SDL_MOUSEMOTION:
            out.Type = EInputEventType::PointerMove;
            out.X = static_cast<float>(e.motion.x);
            out.Y = static_cast<float>(e.motion.y);
            out.DeltaX = static_cast<float>(e.motion.xrel);
            out.DeltaY = static_cast<float>(e.motion.yrel);
            out.FromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
            return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.Type =
                e.type == SDL_MOUSEBUTTONDOWN ? EInputEventType::PointerDown : EInputEventType::PointerUp;
            out.X = static_cast<float>(e.button.x);
            out.Y = static_cast<float>(e.button.y);
            out.Button = Button(e.button.button);
            out.Clicks = e.button.clicks;
            out.FromTouch = e.button.which == SDL_TOUCH_MOUSEID;
            return out;
        case SDL_MOUSEWHEEL: {
            out.Type = EInputEventType::Wheel;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.DeltaX = e.wheel.preciseX * flip;
            out.DeltaY = e.wheel.preciseY * flip;
            out.X = static_cast<float>(e.wheel.mouseX);
            out.Y = static_cast<float>(e.wheel.mouseY);
            out.FromTouch = e.wheel.which == SDL_TOUCH_MOUSEID;
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            out.Type = e.type == SDL_FINGERDOWN ? EInputEventType::TouchDown
                       : e.type == SDL_FINGERUP ? EInputEventType::TouchUp
                                                : EInputEventType::TouchMove;
            out.FingerId = static_cast<std::int64_t>(e.tfinger.fingerId);
            out.Pressure = e.tfinger.pressure;
            TouchPosition(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, out.X, out.Y);
            TouchPosition(e.tfinger.windowID, e.tfinger.dx, e.tfinger.dy, out.DeltaX, out.DeltaY);
            return out;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            out.Type = e.type == SDL_KEYDOWN ? EInputEventType::KeyDown : EInputEventType::KeyUp;
            out.Key = KeyFromSym(e.key.keysym.sym);
            if (out.Key == EKey::Unknown) out.Key = KeyFromScancode(e.key.keysym.scancode);
            out.Modifiers = Modifiers(e.key.keysym.mod);
            out.Repeat = e.key.repeat != 0;
            return out;
        }
        case SDL_TEXTINPUT:
            if (!TextInputActive()) return std::nullopt;
            out.Type = EInputEventType::TextInput;
            out.Text = e.text.text;
            return out;
        case SDL_TEXTEDITING:
            if (!TextInputActive()) return std::nullopt;
            out.Type = EInputEventType::TextEditing;
            out.Text = e.edit.text;
            out.EditStart = e.edit.start;
            out.EditLength = e.edit.length;
            return out;
        case SDL_TEXTEDITING_EXT:
            out.Type = EInputEventType::TextEditing;
            if (e.editExt.text != nullptr) {
                out.Text = e.editExt.text;
                SDL_free(e.editExt.text); // this event's text belongs to the receiver
                e.editExt.text = nullptr;
            }
            out.EditStart = e.editExt.start;
            out.EditLength = e.editExt.length;
            if (!TextInputActive()) return std::nullopt;
            return out;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                out.Type = EInputEventType::WindowResized;
                out.Width = e.window.data1;
                out.Height = e.window.data2;
                out.PixelWidth = out.Width;
                out.PixelHeight = out.Height;
                if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID))
                    SDL_GetWindowSizeInPixels(w, &out.PixelWidth, &out.PixelHeight);
                return out;
            }
            case SDL_WINDOWEVENT_LEAVE:
                out.Type = EInputEventType::PointerLeave;
                return out;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out.Type = EInputEventType::FocusGained;
                return out;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out.Type = EInputEventType::FocusLost;
                return out;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                out.Type = EInputEventType::WindowExposed;
                return out;
            default:
                return std::nullopt;
            }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            out.Type = EInputEventType::WindowExposed;
            return out;
        default:
            return std::nullopt; // wake-ups included: the frame they start is their purpose
        }
    }
};

Input::Input(const Window* window) : _impl(std::make_unique<Impl>()) {
    _impl->window = window;
    // SDL starts text input with the video subsystem on desktops; the engine starts it only
    // while a text field has focus, so no input method pops up elsewhere.
    if (_impl->video.Ok()) SDL_StopTextInput();
}

Input::~Input() = default;

std::vector<InputEvent> Input::Poll() {
    std::vector<InputEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
        if (auto translated = _impl->Translate(e)) events.push_back(std::move(*translated));
    return events;
}

std::vector<InputEvent> Input::Wait(double timeoutSeconds) {
    std::vector<InputEvent> events;
    SDL_Event e;
    int got = 0;
    if (timeoutSeconds < 0) {
        got = SDL_WaitEvent(&e);
    } else {
        // Whole milliseconds, rounded up so that a timer is not woken for just before it is due.
        const double ms = std::ceil(std::min(timeoutSeconds, 3600.0) * 1000.0);
        got = SDL_WaitEventTimeout(&e, static_cast<int>(ms));
    }
    if (got != 0)
        if (auto translated = _impl->Translate(e)) events.push_back(std::move(*translated));
    for (auto& more : Poll())
        events.push_back(std::move(more));
    return events;
}

void Input::Wake() {
    const Uint32 type = WakeEventType();
    if (type == static_cast<Uint32>(-1) || SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void Input::StartTextInput() {
    if (_impl->video.Ok()) SDL_StartTextInput();
}

void Input::StopTextInput() {
    if (_impl->video.Ok()) SDL_StopTextInput();
}

bool Input::IsTextInputActive() const {
    return _impl->video.Ok() && SDL_IsTextInputActive() == SDL_TRUE;
}

void Input::SetTextInputRect(const TextInputRect& rect) {
    if (!_impl->video.Ok()) return;
    SDL_Rect r{rect.X, rect.Y, rect.Width, rect.Height};
    SDL_SetTextInputRect(&r);
}

} // namespace Orvana::Platform
