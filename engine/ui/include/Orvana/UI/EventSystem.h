#pragma once
// Routes pointer, touch and keyboard input to the components under the pointer or holding the
// keyboard focus. Components take part by implementing the handler interfaces below.
#include "Orvana/Core/Component.h"
#include "Orvana/Platform/InputEvent.h"

#include <functional>
#include <vector>

namespace Orvana::UI {

class Graphic;

struct PointerEventData {
    enum class EButton { Left, Right, Middle };
    int PointerId = -1; // -1 the mouse; touches use their finger id
    EButton Button = EButton::Left;
    Vector2 Position; // screen pixels, top-left origin
    Vector2 Delta;    // since the previous event
    Vector2 PressPosition;
    Vector2 ScrollDelta; // notches: +y away from the user
    int ClickCount = 0;
    bool EligibleForClick = false;
    bool Dragging = false;
    bool UseDragThreshold = true;
    Platform::EKeyModifier Modifiers = Platform::EKeyModifier::None;
    SceneObject* PointerEnter = nullptr;
    SceneObject* PointerPress = nullptr;
    SceneObject* RawPointerPress = nullptr;
    SceneObject* PointerDrag = nullptr;
    SceneObject* PointerCurrentRaycast = nullptr;
};

struct KeyEventData {
    Platform::EKey Key = Platform::EKey::Unknown;
    Platform::EKeyModifier Modifiers = Platform::EKeyModifier::None;
    bool Repeat = false;
    bool Shift() const { return Platform::HasModifier(Modifiers, Platform::EKeyModifier::Shift); }
    bool Ctrl() const {
        return Platform::HasModifier(Modifiers, Platform::EKeyModifier::Ctrl) ||
               Platform::HasModifier(Modifiers, Platform::EKeyModifier::Gui);
    }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};
// Keys and typed text go to the selected object first; returning true keeps the event system
// from acting on the key (Tab, Enter, Escape).
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    virtual bool OnKeyDown(const KeyEventData&) = 0;
};
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnTextEditing(const std::string& /*composition*/, int /*start*/, int /*length*/) {}
};

class EventSystem : public Component {
public:
    int DragThreshold = 10; // pixels
    bool TabNavigation = true;
    // A ring round the focused control while the keyboard moves the focus (a pointer press hides
    // it until the next key), in UIPalette::FocusRing.
    bool ShowFocusRing = true;
    // The ring's object while it shows, else null.
    SceneObject* FocusRingObject() const;
    Ref<SceneObject> FirstSelected;

    static EventSystem* Current();

    SceneObject* CurrentSelectedObject() const { return _selected.Get(); }
    void SetSelectedObject(SceneObject* object);
    bool AlreadySelecting() const { return _selecting; }

    // Queues a platform event; queued events are handled in the input phase. Positions are in
    // window coordinates, multiplied by PointerScale for pixels.
    void Enqueue(const Platform::InputEvent& event);
    void ProcessQueued();
    float PointerScale = 1;

    // Keys that went down in this frame's input.
    static bool GetKeyDown(Platform::EKey key);
    static bool GetKey(Platform::EKey key);
    // Where pointers went down in this frame's input (screen pixels).
    static const std::vector<Vector2>& PressesThisFrame();

    // The topmost raycast-target graphic's object under a point (screen pixels); null if none.
    static SceneObject* RaycastTop(Vector2 screen);
    static std::vector<SceneObject*> RaycastAll(Vector2 screen); // topmost first

    // A synthetic click on the object: down, up and click, as if the pointer had done it, with or
    // without an event system. Returns the object whose click handler ran, or null.
    static SceneObject* Click(SceneObject* object);

    // Runs handlers of I on the first object from `start` upward that has one; returns it.
    template <class I>
    static SceneObject* ExecuteHierarchy(SceneObject* start, const std::function<void(I&)>& fn);
    template <class I> static bool Execute(SceneObject* object, const std::function<void(I&)>& fn);
    template <class I> static SceneObject* GetEventHandler(SceneObject* start);

    // Text entry (on-screen keyboard, input method), wired by the host.
    static void SetTextInputHooks(std::function<void()> start, std::function<void()> stop);
    static void StartTextInput();
    static void StopTextInput();
    // Where the input method should show its candidates: the focused field's caret, in screen
    // pixels. Repeats of the same rectangle while text input stays on are not passed on.
    static void SetTextInputRectHook(std::function<void(int x, int y, int width, int height)> hook);
    static void SetTextInputRect(int x, int y, int width, int height);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void PlaceFocusRing();
    bool ScrollKey(Platform::EKey key, SceneObject* sel);
    void HandlePointer(const Platform::InputEvent& e);
    void HandleKey(const Platform::InputEvent& e);
    void PointerMoved(PointerEventData& data, Vector2 pos);
    void PointerPressed(PointerEventData& data);
    void PointerReleased(PointerEventData& data);
    void EnterExit(PointerEventData& data, SceneObject* target);
    PointerEventData& Pointer(int id);

    Ref<SceneObject> _selected;
    bool _selecting = false;
    bool _keyboardFocus = false;
    Ref<SceneObject> _ring;
    std::vector<Platform::InputEvent> _queue;
    struct PointerState {
        int Id;
        PointerEventData Data;
        std::vector<Ref<SceneObject>> Hovered;
        Ref<SceneObject> Press, Drag, ClickTarget;
    };
    std::vector<PointerState> _pointers;
};

} // namespace Orvana::UI

#include "Orvana/UI/EventSystemImpl.h"
