/*
 * Turns queued input into handler calls on scene objects: pointer events go to what a raycast
 * finds, keys and text to the selected object. Enqueue only stores events; ProcessQueued drains
 * them in order through HandlePointer and HandleKey. Between events a state for each pointer id
 * keeps the hovered chain and the press and drag targets, so a release depends on the press before
 * it. Selection and the last kind of input decide whether LateUpdate shows the focus ring. Key
 * state, the frame's presses and the text input hooks are globals shared by the event systems.
 */
#include "Orvana/UI/EventSystem.h"

#include "Orvana/Core/Runtime.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/ModalDialog.h"
#include "Orvana/UI/RoundedBox.h"
#include "Orvana/UI/ScrollRect.h"
#include "Orvana/UI/Selectables.h"
#include "Orvana/UI/UIPalette.h"
#include "UIInternal.h"

#include <algorithm>
#include <array>
#include <set>

namespace Orvana::UI {

namespace {
std::vector<EventSystem*> g_systems;
std::set<Platform::EKey> g_keysDown, g_keysHeld;
std::vector<Vector2> g_pressesThisFrame;
// The frame in which g_pressesThisFrame was filled; presses from another frame are not reported.
long g_pressesFrame = -1;
std::function<void()> g_startText, g_stopText;
bool g_textActive = false;
std::function<void(int, int, int, int)> g_textRect;
// The rectangle last sent to the hook. Setting it to -1 values makes the next real rectangle count
// as new.
std::array<int, 4> g_lastTextRect{-1, -1, -1, -1};

// The right and bottom edges are outside, so two rectangles that share an edge never both contain
// a point.
bool Inside(const Render::Rect& r, Vector2 p) {
    return p.x >= r.X && p.x < r.Right() && p.y >= r.Y && p.y < r.Bottom();
}

// Walks depth first, adding a parent before its children and earlier siblings before later ones.
// RaycastAll reverses the result, which puts the last visited object first.
void Collect(SceneObject* o, Vector2 p, std::vector<SceneObject*>& hits) {
    if (!o->ActiveInHierarchy()) return;
    bool clip = false;
    for (auto& c : o->Components())
        if ((c->KindBits() & (Graphic::KindMask | Graphic::KindRectMask)) && c->IsActiveAndEnabled())
            clip = true;
    if (clip) {
        Render::Rect r;
        // Objects whose screen rectangle cannot be found do not clip.
        if (detail::ScreenRect(*o, r) && !Inside(r, p)) return; // masked away, children too
    }
    for (auto& c : o->Components()) {
        // The kind bits replace a dynamic_cast and make the static_cast below valid.
        if (!(c->KindBits() & Graphic::KindGraphic)) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (c->IsActiveAndEnabled() && g->RaycastTarget && g->Raycast(p)) {
            hits.push_back(o);
            // One graphic that is hit is enough; without the break an object with two graphics
            // would be listed twice.
            break;
        }
    }
    for (auto& ch : o->Children())
        Collect(ch.get(), p, hits);
}

// Innermost first, up to the scene root; a null object gives an empty chain, which EnterExit reads
// as hovering nothing.
std::vector<SceneObject*> Chain(SceneObject* o) {
    std::vector<SceneObject*> out;
    for (; o; o = o->Parent())
        out.push_back(o);
    return out;
}
} // namespace

EventSystem* EventSystem::Current() {
    // The system enabled last is the current one; when it is disabled the one before it takes
    // over.
    return g_systems.empty() ? nullptr : g_systems.back();
}

void EventSystem::OnEnable() {
    g_systems.push_back(this);
    detail::AddParticipant();
    // An earlier selection survives disabling and enabling, and is not replaced by the default.
    if (FirstSelected && !_selected) SetSelectedObject(FirstSelected.Get());
}
void EventSystem::OnDisable() {
    // The ring is a child of the root canvas, so it does not go away with this object.
    if (_ring) {
        _ring->SetActive(false);
        Object::Destroy(_ring.Get());
    }
    _ring.Reset();
    std::erase(g_systems, this);
    if (g_systems.empty()) {
        // Nothing is pressed or down once no event system is left (a runtime reset).
        g_pressesThisFrame.clear();
        g_keysDown.clear();
    }
    detail::RemoveParticipant();
}
void EventSystem::Update() {
    // IsSet can still be true when the object is gone, which tells a lost selection from no
    // selection at all.
    if (_selected.IsSet() && (!_selected || !_selected->ActiveInHierarchy())) SetSelectedObject(nullptr);
}

bool EventSystem::ScrollKey(Platform::EKey key, SceneObject* sel) {
    using Platform::EKey;
    if (key != EKey::Up && key != EKey::Down && key != EKey::PageUp && key != EKey::PageDown &&
        key != EKey::Home && key != EKey::End && key != EKey::Left && key != EKey::Right)
        return false;
    // Arrows on a control that has its own use for them (sliders) never get here.
    ScrollRect* view = sel ? sel->GetComponentInParent<ScrollRect>() : nullptr;
    // With nothing selected, the keys scroll the view under the mouse, whose pointer id is -1. A
    // selection outside a scroll view does not fall back to this.
    if (!view && !sel)
        for (auto& p : _pointers)
            if (p.Id == -1)
                if (SceneObject* hit = RaycastTop(p.Data.Position))
                    view = hit->GetComponentInParent<ScrollRect>();
    if (!view || !view->IsActiveAndEnabled()) return false;
    if (!view->ScrollByKey(key)) return false;
    _keyboardFocus = true;
    return true;
}

void EventSystem::LateUpdate() {
    PlaceFocusRing();
}

SceneObject* EventSystem::FocusRingObject() const {
    return _ring && _ring->ActiveSelf() ? _ring.Get() : nullptr;
}

// Shows the ring only while the keyboard is in use and the selected object is active inside a
// canvas; otherwise the ring is hidden and kept for later.
void EventSystem::PlaceFocusRing() {
    SceneObject* target = _selected.Get();
    Canvas* canvas = target && target->ActiveInHierarchy() ? target->GetComponentInParent<Canvas>() : nullptr;
    if (!ShowFocusRing || !_keyboardFocus || !canvas) {
        if (_ring && _ring->ActiveSelf()) _ring->SetActive(false);
        return;
    }
    SceneObject* root = canvas->RootCanvas()->GetSceneObject();
    // The ring is built on first use, and again when the selection moves to another root canvas,
    // because it is positioned as a child of that root.
    if (!_ring || _ring->Parent() != root) {
        if (_ring) Object::Destroy(_ring.Get());
        SceneObject* ring = SceneObject::Create("Focus Ring", root);
        ring->AddComponent<LayoutElement>()->IgnoreLayoutFlag = true;
        auto* box = ring->AddComponent<RoundedBox>();
        box->RaycastTarget = false;
        box->FillCenter = false;
        box->BorderWidth = 2;
        box->Radius = 6;
        _ring = ring;
    }
    SceneObject* ring = _ring.Get();
    if (!ring->ActiveSelf()) ring->SetActive(true);
    // Kept as the last child, so that siblings added later do not cover it.
    if (ring->SiblingIndex() != root->ChildCount() - 1) ring->SetAsLastSibling();
    auto* box = ring->GetComponent<RoundedBox>();
    if (box->BorderColor != UIPalette::Current().FocusRing) {
        box->BorderColor = UIPalette::Current().FocusRing;
        box->SetVerticesDirty();
    }
    // Just outside the control, so that the ring never covers its edge or its text.
    constexpr float GAP = 3;
    Rect own = target->GetTransform().WorldRect();
    Transform& t = ring->GetTransform();
    // A control of 100 by 30 gets a ring of 106 by 36.
    Vector2 size{own.width + 2 * GAP, own.height + 2 * GAP};
    // This runs every frame, so each setter is called only on a real difference; a ring at rest
    // then changes nothing.
    if (t.AnchorMin() != Vector2{0, 0} || t.AnchorMax() != Vector2{0, 0}) t.SetAnchors({0, 0}, {0, 0});
    if (t.Pivot() != Vector2{0.5f, 0.5f}) t.SetPivot({0.5f, 0.5f});
    if (t.SizeDelta() != size) t.SetSizeDelta(size);
    // By its world centre, which holds whichever way the interface is mirrored.
    Vector2 centre = root->GetTransform().WorldToLocal(own.center());
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
}

void EventSystem::SetSelectedObject(SceneObject* object) {
    // A handler that changes the selection from within OnSelect or OnDeselect is ignored, which
    // prevents endless recursion.
    if (_selecting) return;
    // Passing null gets through when the old object is gone but the ref is still set, so that the
    // stale ref is cleared.
    if (object == _selected.Get() && (object || !_selected.IsSet())) return;
    _selecting = true;
    Ref<SceneObject> old = _selected;
    // Stored before the handlers run, so both see the new selection. The old object is told first.
    _selected = object;
    if (old) Execute<IDeselectHandler>(old.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    _selecting = false;
}

void EventSystem::Enqueue(const Platform::InputEvent& event) {
    _queue.push_back(event);
}

bool EventSystem::GetKeyDown(Platform::EKey key) {
    // Counts key repeats too, and holds until the next ProcessQueued clears the set.
    return g_keysDown.count(key) > 0;
}
bool EventSystem::GetKey(Platform::EKey key) {
    // True from the press until the release or until the window loses focus.
    return g_keysHeld.count(key) > 0;
}

const std::vector<Vector2>& EventSystem::PressesThisFrame() {
    static const std::vector<Vector2> none;
    return g_pressesFrame == Time::FrameCount() ? g_pressesThisFrame : none;
}

void EventSystem::ProcessQueued() {
    g_keysDown.clear();
    g_pressesThisFrame.clear();
    // The queue is moved out, so events added by handlers wait for the next call instead of
    // changing the list during the loop.
    auto queue = std::move(_queue);
    _queue.clear();
    Ref<EventSystem> self(this);
    bool mouseMoved = false;
    for (auto& e : queue) {
        // Any handler may have destroyed this event system, so it is tested before each event and
        // again after the loop.
        if (!self) return;
        using TT = Platform::EInputEventType;
        if (!e.FromTouch && (e.Type == TT::PointerMove || e.Type == TT::PointerDown ||
                             e.Type == TT::PointerUp || e.Type == TT::PointerLeave))
            mouseMoved = true;
        using T = Platform::EInputEventType;
        switch (e.Type) {
        case T::PointerMove:
        case T::PointerDown:
        case T::PointerUp:
        case T::PointerLeave:
        case T::Wheel:
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
            HandlePointer(e);
            break;
        case T::KeyDown:
        case T::KeyUp:
        case T::TextInput:
        case T::TextEditing:
            HandleKey(e);
            break;
        case T::FocusLost:
            // Releases that happen while another window has the focus may never arrive, and the
            // keys would seem held forever.
            g_keysHeld.clear();
            break;
        default:
            break;
        }
    }
    // Things move under a still mouse (scrolling, layout): keep enter and exit up to date.
    if (!self || mouseMoved) return;
    for (auto& p : _pointers)
        if (p.Id == -1 && !p.Hovered.empty()) {
            EnterExit(p.Data, RaycastTop(p.Data.Position));
            break;
        }
}

// The first event of an id creates its state, and later ones reuse it.
PointerEventData& EventSystem::Pointer(int id) {
    for (auto& p : _pointers)
        if (p.Id == id) return p.Data;
    _pointers.push_back({id, {}, {}, {}, {}, {}});
    _pointers.back().Data.PointerId = id;
    return _pointers.back().Data;
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<SceneObject*> hits;
    for (Canvas* c : Canvas::RootCanvases())
        Collect(c->GetSceneObject(), screen, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}
SceneObject* EventSystem::RaycastTop(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// Compares the chain under the pointer with the one stored from last time and notifies only the
// difference. Moving between two rows of a list exits one row and enters the other, while the list
// that holds both hears nothing.
void EventSystem::EnterExit(PointerEventData& data, SceneObject* target) {
    PointerState* st = nullptr;
    for (auto& p : _pointers)
        if (p.Id == data.PointerId) st = &p;
    if (!st) return;
    std::vector<SceneObject*> now = Chain(target);
    // Copied as refs, because an exit handler may destroy objects further along the list.
    std::vector<Ref<SceneObject>> old = st->Hovered;
    // Exit what is no longer under the pointer (innermost first), then enter the new ones
    // (outermost first).
    for (auto& r : old) {
        if (!r || std::find(now.begin(), now.end(), r.Get()) != now.end()) continue;
        Execute<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        bool was =
            std::any_of(old.begin(), old.end(), [&](const Ref<SceneObject>& r) { return r.Get() == *it; });
        if (!was)
            Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
    // The state is looked up again instead of going through st, since handlers have run in
    // between.
    for (auto& p : _pointers)
        if (p.Id == data.PointerId) {
            p.Hovered.clear();
            for (SceneObject* o : now)
                p.Hovered.emplace_back(o);
        }
    data.PointerEnter = target;
}

// Updates the hover first, then starts or continues a drag if the press found a drag target.
void EventSystem::PointerMoved(PointerEventData& data, Vector2 pos) {
    // The distance must be taken before the old position is overwritten.
    data.Delta = pos - data.Position;
    data.Position = pos;
    SceneObject* hit = RaycastTop(pos);
    data.PointerCurrentRaycast = hit;
    // Using the pointer hides the focus ring until a navigation key is pressed.
    _keyboardFocus = false;
    EnterExit(data, hit);
    PointerState* st = nullptr;
    for (auto& p : _pointers)
        if (p.Id == data.PointerId) st = &p;
    if (!st || !st->Drag) return;
    if (!data.Dragging) {
        Vector2 moved = pos - data.PressPosition;
        // With a threshold of 10, a move of (6, 8) from the press point has length 10 and starts
        // the drag.
        if (!data.UseDragThreshold || moved.Length() >= static_cast<float>(DragThreshold)) {
            Execute<IBeginDragHandler>(st->Drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.Dragging = true;
            // A drag is not a click: the pressed control lets go.
            if (st->Press && st->Press.Get() != st->Drag.Get()) {
                Execute<IPointerUpHandler>(st->Press.Get(),
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                // Cleared, so that PointerReleased does not send a second OnPointerUp.
                st->Press.Reset();
                data.PointerPress = nullptr;
            }
            // A control that handles both the press and the drag keeps its press and gets
            // OnPointerUp on release, but no click.
            data.EligibleForClick = false;
        }
    }
    // The move that starts a drag also delivers its first OnDrag, after OnBeginDrag.
    if (data.Dragging && st->Drag)
        Execute<IDragHandler>(st->Drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// Records the press and finds its press and drag targets for the later move and release. No click
// is sent yet, and a drag is only prepared.
void EventSystem::PointerPressed(PointerEventData& data) {
    PointerState* st = nullptr;
    for (auto& p : _pointers)
        if (p.Id == data.PointerId) st = &p;
    data.PressPosition = data.Position;
    if (g_pressesFrame != Time::FrameCount()) g_pressesThisFrame.clear();
    g_pressesFrame = Time::FrameCount();
    g_pressesThisFrame.push_back(data.Position);
    data.Delta = {};
    data.EligibleForClick = true;
    data.Dragging = false;
    // Set before the handlers run, so a drag target can turn the threshold off in
    // OnInitializePotentialDrag.
    data.UseDragThreshold = true;
    SceneObject* hit = RaycastTop(data.Position);
    data.PointerCurrentRaycast = hit;
    _keyboardFocus = false;
    EnterExit(data, hit);
    // A press outside the selected control clears the selection; a press on one of its children
    // keeps it, as the search goes up to the select handler.
    if (GetEventHandler<ISelectHandler>(hit) != _selected.Get()) SetSelectedObject(nullptr);
    SceneObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // A control that handles clicks but not presses still has to be remembered, or its release
    // could not become a click.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    data.PointerPress = press;
    data.RawPointerPress = hit;
    st->Press = press;
    SceneObject* drag = GetEventHandler<IDragHandler>(hit);
    st->Drag = drag;
    data.PointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Sends up, then click, then the end of the drag, and finally clears the press and drag state.
void EventSystem::PointerReleased(PointerEventData& data) {
    PointerState* st = nullptr;
    for (auto& p : _pointers)
        if (p.Id == data.PointerId) st = &p;
    SceneObject* hit = RaycastTop(data.Position);
    data.PointerCurrentRaycast = hit;
    // Copied, because a handler may change the state or destroy the objects before the later
    // steps.
    Ref<SceneObject> press = st->Press, drag = st->Drag;
    if (press) Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the release to find the same object as the press, with no drag in between.
    // Pressing A and releasing over B gives A its OnPointerUp and no one a click.
    if (press && press.Get() == clickHandler && data.EligibleForClick)
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.Dragging && drag)
        Execute<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    for (auto& p : _pointers)
        if (p.Id == data.PointerId) {
            p.Press.Reset();
            p.Drag.Reset();
        }
    data.PointerPress = nullptr;
    data.PointerDrag = nullptr;
    data.Dragging = false;
    data.EligibleForClick = false;
}

void EventSystem::HandlePointer(const Platform::InputEvent& e) {
    using T = Platform::EInputEventType;
    if (e.FromTouch) return; // the touch events carry the same contact
    bool touch = e.Type == T::TouchDown || e.Type == T::TouchMove || e.Type == T::TouchUp;
    // The mouse has the fixed id -1; each finger keeps its own state under its own id.
    int id = touch ? static_cast<int>(e.FingerId) : -1;
    Pointer(id);
    PointerEventData& data = Pointer(id);
    Vector2 pos{e.X * PointerScale, e.Y * PointerScale};
    data.Modifiers = e.Modifiers;
    switch (e.Type) {
    case T::PointerMove:
    case T::TouchMove:
        PointerMoved(data, pos);
        break;
    case T::PointerDown:
    case T::TouchDown:
        if (!touch && e.Button != Platform::EMouseButton::Left) {
            // Other buttons only move the pointer.
            PointerMoved(data, pos);
            break;
        }
        data.Delta = pos - data.Position;
        data.Position = pos;
        data.Button = PointerEventData::EButton::Left;
        // A press reported with a count of 0 still counts as one click.
        data.ClickCount = std::max(1, e.Clicks);
        PointerPressed(data);
        break;
    case T::PointerUp:
    case T::TouchUp:
        // Presses of other buttons are never recorded, so their release must not end a left press.
        if (!touch && e.Button != Platform::EMouseButton::Left) break;
        data.Position = pos;
        PointerReleased(data);
        // A lifted finger is no longer over anything, while a mouse stays where it is.
        if (touch) EnterExit(data, nullptr);
        break;
    case T::PointerLeave:
        EnterExit(data, nullptr);
        break;
    case T::Wheel: {
        data.ScrollDelta = {e.DeltaX, e.DeltaY};
        // Scrolls what lies under the last known position, and the nearest handler up the
        // hierarchy takes it.
        SceneObject* hit = RaycastTop(data.Position);
        ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
        break;
    }
    default:
        break;
    }
}

// Offers a key press first to the selected object, then to scrolling, then to Tab, submit or
// cancel; whoever uses it ends the search. Text events go straight to the selected object.
void EventSystem::HandleKey(const Platform::InputEvent& e) {
    using T = Platform::EInputEventType;
    using Platform::EKey;
    if (e.Type == T::KeyUp) {
        g_keysHeld.erase(e.Key);
        return;
    }
    SceneObject* sel = _selected.Get();
    if (e.Type == T::TextInput) {
        if (sel) Execute<ITextInputHandler>(sel, [&](ITextInputHandler& h) { h.OnTextInput(e.Text); });
        return;
    }
    if (e.Type == T::TextEditing) {
        if (sel)
            Execute<ITextInputHandler>(
                sel, [&](ITextInputHandler& h) { h.OnTextEditing(e.Text, e.EditStart, e.EditLength); });
        return;
    }
    // Recorded before any handler runs, so GetKeyDown reports the key even when a control uses it
    // up.
    g_keysDown.insert(e.Key);
    g_keysHeld.insert(e.Key);
    KeyEventData k{e.Key, e.Modifiers, e.Repeat};
    if (e.Key == EKey::Tab || e.Key == EKey::Up || e.Key == EKey::Down || e.Key == EKey::Left ||
        e.Key == EKey::Right)
        _keyboardFocus = true;
    bool used = false;
    // The call stands before the ||, so every handler gets the key even after one has used it.
    if (sel) Execute<IKeyHandler>(sel, [&](IKeyHandler& h) { used = h.OnKeyDown(k) || used; });
    if (used) return;
    if (ScrollKey(e.Key, sel)) return;
    if (e.Key == EKey::Tab && TabNavigation) {
        Selectable* from = sel ? sel->GetComponent<Selectable>() : nullptr;
        Selectable* next = nullptr;
        if (from)
            next = from->FindNext(k.Shift());
        else {
            // With nothing selected, Tab starts at the first control and Shift+Tab at the last.
            auto all = Selectable::AllSelectables();
            if (!all.empty()) next = k.Shift() ? all.back() : all.front();
        }
        if (next) next->Select();
    } else if (Platform::IsEnterKey(e.Key) || e.Key == EKey::Space) {
        if (sel) Execute<ISubmitHandler>(sel, [](ISubmitHandler& h) { h.OnSubmit(); });
    } else if (e.Key == EKey::Escape) {
        bool cancelled = sel && Execute<ICancelHandler>(sel, [](ICancelHandler& h) { h.OnCancel(); });
        // Escape closes the top dialog only if the selection did not take the cancel, and only if
        // the dialog allows it.
        if (!cancelled)
            if (ModalDialog* dialog = ModalDialog::Top(); dialog && dialog->CloseOnEscape) dialog->Close(-1);
    }
}

// Imitates a full left click from code: down, up and click on the nearest click handler, aimed at
// its centre. It leaves the stored pointer states alone. The result is null if there is no handler
// or if the target was destroyed on the way.
SceneObject* EventSystem::Click(SceneObject* object) {
    SceneObject* target = GetEventHandler<IPointerClickHandler>(object);
    if (!target) return nullptr;
    PointerEventData data;
    Render::Rect r;
    if (detail::ScreenRect(*target, r)) data.Position = {r.X + r.Width / 2, r.Y + r.Height / 2};
    data.PressPosition = data.Position;
    data.ClickCount = 1;
    data.EligibleForClick = true;
    data.PointerPress = target;
    data.RawPointerPress = object;
    Ref<SceneObject> keep(target);
    Execute<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Tested before each step, as the handler before it may have destroyed the target.
    if (keep) Execute<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (keep) Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    return keep.Get();
}

void EventSystem::SetTextInputHooks(std::function<void()> start, std::function<void()> stop) {
    g_startText = std::move(start);
    g_stopText = std::move(stop);
}
void EventSystem::StartTextInput() {
    if (g_textActive) return;
    g_textActive = true;
    // A new session always sends its rectangle, even if it equals the last one of the session
    // before.
    g_lastTextRect = {-1, -1, -1, -1};
    if (g_startText) g_startText();
}
void EventSystem::StopTextInput() {
    if (!g_textActive) return;
    g_textActive = false;
    if (g_stopText) g_stopText();
}

void EventSystem::SetTextInputRectHook(std::function<void(int, int, int, int)> hook) {
    g_textRect = std::move(hook);
    g_lastTextRect = {-1, -1, -1, -1};
}
void EventSystem::SetTextInputRect(int x, int y, int width, int height) {
    std::array<int, 4> r{x, y, width, height};
    // Ignored outside a text session; repeated rectangles are dropped, so callers may report every
    // frame.
    if (!g_textActive || r == g_lastTextRect) return;
    g_lastTextRect = r;
    if (g_textRect) g_textRect(x, y, width, height);
}

} // namespace Orvana::UI
