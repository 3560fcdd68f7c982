/*
 * Pushes hand-built SDL events into SDL's queue and checks what Input makes of them when it is
 * polled. Most tests send one event at a time and expect exactly one translated event back, so
 * whatever the window queued itself has to be drained first. The hidden window is 800 by 600, and
 * the expected touch positions are worked out from that size. Typed text is the one kind of input
 * that depends on state: it must be started before any comes through. The clipboard is tested with
 * the same display-less driver.
 */
#include "Orvana/Platform/Input.h"
#include "Orvana/Platform/Clipboard.h"
#include "Orvana/Platform/Window.h"

#include "PlatformTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>

using namespace Orvana::Platform;

namespace {

// Events are pushed into SDL's queue as the platform would, with the display-less video driver.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the window is created, because SDL chooses its video driver when
        // video starts.
        _driver = std::make_unique<Orvana::Testing::ScopedEnv>("SDL_VIDEODRIVER", "dummy");
        std::string error;
        _window = Window::Create({.Title = "input", .Width = 800, .Height = 600, .Hidden = true}, &error);
        ASSERT_NE(_window, nullptr) << error;
        _input = std::make_unique<Input>(_window.get());
        _input->Poll(); // whatever the window's creation queued
    }
    // The order matters: the input was given a plain pointer to the window, so it goes first, and
    // the window closes while the driver setting is still in place. Leaving this to the members'
    // destructors would drop the driver setting first, as it is declared last.
    void TearDown() override {
        _input.reset();
        _window.reset();
        _driver.reset();
    }

    // SDL copies the event into its queue, so passing a local is fine. If nothing comes back, a
    // default event is returned, and the caller's checks then fail without reading from an empty
    // list. The count is an EXPECT because gtest's fatal assertions cannot be used in a function
    // that returns a value.
    InputEvent One(SDL_Event event) {
        SDL_PushEvent(&event);
        std::vector<InputEvent> events = _input->Poll();
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? InputEvent{} : events.front();
    }

    std::unique_ptr<Window> _window;
    std::unique_ptr<Input> _input;
    std::unique_ptr<Orvana::Testing::ScopedEnv> _driver;
};

// Builds a key event from zeroed memory, so fields not set here, such as the window id, are 0. The
// pressed state follows from the type and the two cannot disagree.
SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(InputTest, PointerEventsKeepPositionButtonAndTouchOrigin) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 120;
    move.motion.y = 45;
    move.motion.xrel = -3;
    move.motion.yrel = 4;
    InputEvent e = One(move);
    EXPECT_EQ(e.Type, EInputEventType::PointerMove);
    EXPECT_EQ(e.X, 120);
    EXPECT_EQ(e.Y, 45);
    EXPECT_EQ(e.DeltaX, -3);
    EXPECT_EQ(e.DeltaY, 4);
    EXPECT_FALSE(e.FromTouch);

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.clicks = 2;
    down.button.x = 7;
    down.button.y = 9;
    e = One(down);
    EXPECT_EQ(e.Type, EInputEventType::PointerDown);
    EXPECT_EQ(e.Button, EMouseButton::Right);
    EXPECT_EQ(e.Clicks, 2);
    EXPECT_EQ(e.X, 7);

    // The copy keeps the position and click count of the press. SDL puts this special mouse id on
    // mouse events it makes from touches, and that is what FromTouch is read from.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.which = SDL_TOUCH_MOUSEID;
    e = One(up);
    EXPECT_EQ(e.Type, EInputEventType::PointerUp);
    EXPECT_EQ(e.Button, EMouseButton::Left);
    EXPECT_TRUE(e.FromTouch);
}

TEST_F(InputTest, WheelIsPositiveAwayFromTheUserWhateverTheSystemSetting) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise fields are filled in and the whole-step ones stay 0, so the fractions
    // expected below can come from nowhere else.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.preciseX = -0.5f;
    wheel.wheel.mouseX = 30;
    wheel.wheel.mouseY = 40;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    InputEvent e = One(wheel);
    EXPECT_EQ(e.Type, EInputEventType::Wheel);
    EXPECT_FLOAT_EQ(e.DeltaY, 1.5f);
    EXPECT_FLOAT_EQ(e.DeltaX, -0.5f);
    EXPECT_EQ(e.X, 30);
    EXPECT_EQ(e.Y, 40);

    // "Natural" scrolling reports the same hand movement with flipped values.
    wheel.wheel.preciseY = -1.5f;
    wheel.wheel.preciseX = 0.5f;
    // With the flipped direction the sign is turned back: -1.5 becomes 1.5 again, and the same
    // hand movement gives the same result under both settings.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e = One(wheel);
    EXPECT_FLOAT_EQ(e.DeltaY, 1.5f);
    EXPECT_FLOAT_EQ(e.DeltaX, -0.5f);
}

TEST_F(InputTest, TouchesArriveInWindowCoordinatesWithTheirFingers) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, so 0.5 of 800 is 400 and 0.25 of 600
    // is 150.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    finger.tfinger.pressure = 0.8f;
    finger.tfinger.windowID = _window->Id();
    InputEvent e = One(finger);
    EXPECT_EQ(e.Type, EInputEventType::TouchDown);
    EXPECT_EQ(e.FingerId, 7);
    EXPECT_FLOAT_EQ(e.X, 400);
    EXPECT_FLOAT_EQ(e.Y, 150);
    EXPECT_FLOAT_EQ(e.Pressure, 0.8f);

    // A second finger moves while the first stays; no window id falls back to the input's window.
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.fingerId = 8;
    finger.tfinger.windowID = 0;
    finger.tfinger.x = 0.1f;
    // Movements are scaled like positions, x by the width and y by the height: 0.05 * 800 = 40 and
    // -0.1 * 600 = -60.
    finger.tfinger.dx = 0.05f;
    finger.tfinger.dy = -0.1f;
    e = One(finger);
    EXPECT_EQ(e.Type, EInputEventType::TouchMove);
    EXPECT_EQ(e.FingerId, 8);
    EXPECT_FLOAT_EQ(e.X, 80);
    EXPECT_FLOAT_EQ(e.DeltaX, 40);
    EXPECT_FLOAT_EQ(e.DeltaY, -60);

    finger.type = SDL_FINGERUP;
    // The first finger lifts after the second one moved, so its id has to come from this event and
    // not from the last finger seen.
    finger.tfinger.fingerId = 7;
    e = One(finger);
    EXPECT_EQ(e.Type, EInputEventType::TouchUp);
    EXPECT_EQ(e.FingerId, 7);
}

TEST_F(InputTest, KeysTranslateByMeaningWithPositionAsFallback) {
    // A key as SDL reports it, with the symbol of the user's layout and the physical position, and
    // the key expected from the pair.
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode code;
        EKey expected;
    };
    // The symbol is tried first, and the position counts only when the symbol has no key of its
    // own. SDLK_z in the position of Y is therefore Z, while the Cyrillic letter 0x0441 falls back
    // to its position and gives C. When neither is known, as in the last row, the event still
    // arrives, with the key Unknown.
    const Case cases[] = {
        {SDLK_TAB, SDL_SCANCODE_TAB, EKey::Tab},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, EKey::Return},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, EKey::KeypadEnter},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, EKey::Escape},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, EKey::Backspace},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, EKey::Delete},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, EKey::Left},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, EKey::Down},
        {SDLK_HOME, SDL_SCANCODE_HOME, EKey::Home},
        {SDLK_END, SDL_SCANCODE_END, EKey::End},
        {SDLK_a, SDL_SCANCODE_A, EKey::A},
        {SDLK_z, SDL_SCANCODE_Y, EKey::Z}, // German layout: the symbol decides
        {SDLK_0, SDL_SCANCODE_0, EKey::Num0},
        {SDLK_9, SDL_SCANCODE_9, EKey::Num9},
        {SDLK_F5, SDL_SCANCODE_F5, EKey::F5},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, EKey::RightShift},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, EKey::LeftGui},
        {0x0441, SDL_SCANCODE_C, EKey::C},    // Cyrillic "с" where C is
        {0x011B, SDL_SCANCODE_2, EKey::Num2}, // Czech "ě" on the number row
        {0x00A7, SDL_SCANCODE_GRAVE, EKey::Unknown},
    };
    for (const Case& c : cases) {
        InputEvent e = One(Key(SDL_KEYDOWN, c.sym, c.code));
        EXPECT_EQ(e.Type, EInputEventType::KeyDown);
        EXPECT_EQ(e.Key, c.expected) << "symbol " << c.sym << ", expected " << KeyName(c.expected);
    }
    // The keypad's Enter is a key of its own in the table above, so code that accepts either one
    // has to ask this helper.
    EXPECT_TRUE(IsEnterKey(EKey::KeypadEnter));
    EXPECT_TRUE(IsEnterKey(EKey::Enter));
}

TEST_F(InputTest, ModifiersAndRepeatTravelWithTheKey) {
    // Left and right modifiers are folded together: the right Ctrl and the left Shift are reported
    // as plain Ctrl and Shift.
    InputEvent e = One(Key(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL | KMOD_LSHIFT, 1));
    EXPECT_EQ(e.Key, EKey::C);
    EXPECT_TRUE(e.Repeat);
    EXPECT_TRUE(HasModifier(e.Modifiers, EKeyModifier::Ctrl));
    EXPECT_TRUE(HasModifier(e.Modifiers, EKeyModifier::Shift));
    EXPECT_FALSE(HasModifier(e.Modifiers, EKeyModifier::Alt));

    e = One(Key(SDL_KEYUP, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LALT | KMOD_RGUI));
    EXPECT_EQ(e.Type, EInputEventType::KeyUp);
    EXPECT_FALSE(e.Repeat);
    // Comparing the whole set also shows that no other modifier was added.
    EXPECT_EQ(e.Modifiers, EKeyModifier::Alt | EKeyModifier::Gui);
}

TEST_F(InputTest, TextArrivesOnlyWhileTextInputIsStarted) {
    EXPECT_FALSE(_input->IsTextInputActive());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ž€");
    SDL_PushEvent(&text);
    // The event is taken from the queue although its text is dropped. It does not turn up later,
    // when the same text is sent again with text input started.
    EXPECT_TRUE(_input->Poll().empty());

    _input->StartTextInput();
    _input->SetTextInputRect({10, 20, 200, 30});
    EXPECT_TRUE(_input->IsTextInputActive());
    InputEvent e = One(text);
    EXPECT_EQ(e.Type, EInputEventType::TextInput);
    EXPECT_EQ(e.Text, "ž€");

    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "にほ");
    // The position and length are passed on unchanged and not turned into byte offsets: 1 stays 1,
    // although the first character takes three bytes in UTF-8.
    editing.edit.start = 1;
    editing.edit.length = 1;
    e = One(editing);
    EXPECT_EQ(e.Type, EInputEventType::TextEditing);
    EXPECT_EQ(e.Text, "にほ");
    EXPECT_EQ(e.EditStart, 1);
    EXPECT_EQ(e.EditLength, 1);

    // Long compositions come in the extended form, whose text the receiver frees.
    const std::string longText(40, 'k');
    SDL_Event extended{};
    extended.type = SDL_TEXTEDITING_EXT;
    // The text needs SDL's own allocator because the receiver releases it. The pushed copy shares
    // this pointer, so the same event must not be sent twice.
    extended.editExt.text = SDL_strdup(longText.c_str());
    extended.editExt.start = 40;
    e = One(extended);
    EXPECT_EQ(e.Type, EInputEventType::TextEditing);
    EXPECT_EQ(e.Text, longText);
    EXPECT_EQ(e.EditStart, 40);

    _input->StopTextInput();
    EXPECT_FALSE(_input->IsTextInputActive());
}

TEST_F(InputTest, WindowAndQuitEvents) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.windowID = _window->Id();
    // For a size change these two fields hold the new width and height. The real window stays as
    // it was, so 1024 by 700 can only come from the event.
    resized.window.data1 = 1024;
    resized.window.data2 = 700;
    InputEvent e = One(resized);
    EXPECT_EQ(e.Type, EInputEventType::WindowResized);
    EXPECT_EQ(e.Width, 1024);
    EXPECT_EQ(e.Height, 700);
    // The pixel size is not part of the SDL event, so it is only required to be positive.
    EXPECT_GT(e.PixelWidth, 0);

    SDL_Event other = resized;
    other.window.event = SDL_WINDOWEVENT_MOVED;
    SDL_PushEvent(&other);
    // A move has no translated event at all, so the helper that expects exactly one cannot be used
    // here.
    EXPECT_TRUE(_input->Poll().empty());

    other.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(One(other).Type, EInputEventType::FocusLost);

    // Whatever means the picture shown must be drawn again.
    for (Uint8 shown : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED,
                        SDL_WINDOWEVENT_MAXIMIZED}) {
        other.window.event = shown;
        EXPECT_EQ(One(other).Type, EInputEventType::WindowExposed) << int(shown);
    }
    // These two events concern the renderer and carry no window id. SDL sends them when the
    // contents of render targets or textures are lost, so the picture has to be drawn again just
    // as after an expose.
    SDL_Event lost{};
    lost.type = SDL_RENDER_TARGETS_RESET;
    EXPECT_EQ(One(lost).Type, EInputEventType::WindowExposed);
    lost.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_EQ(One(lost).Type, EInputEventType::WindowExposed);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(One(quit).Type, EInputEventType::Quit);
}

TEST_F(InputTest, HeadlessClipboardWorksInsideTheProcess) {
    // The accented letters take more than one byte each, so a copy that is not kept as UTF-8 would
    // come back changed.
    ASSERT_TRUE(Clipboard::SetText("Příliš žluťoučký kůň"));
    EXPECT_TRUE(Clipboard::HasText());
    EXPECT_EQ(Clipboard::GetText(), "Příliš žluťoučký kůň");
    Clipboard::SetText("");
    EXPECT_FALSE(Clipboard::HasText());
}

} // namespace
