/*
 * Implements the interactive controls and their focus order. Selectable keeps flags for
 * interactable, pressed, selected and hovered; event callbacks change them, and DoStateTransition
 * turns the resulting state into a tint on TargetGraphic. Button, Toggle and Slider build on this,
 * ToggleGroup coordinates toggles through their setters, and HighlightTransition reads a
 * Selectable's state to colour a graphic of its own. Enabled selectables share one list, which
 * must be kept in step by OnEnable and OnDisable because AllSelectables and FindNext depend on it.
 */
#include "Orvana/UI/Selectables.h"

#include "Orvana/Core/Runtime.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/ModalDialog.h"
#include "Orvana/UI/Spinner.h"
#include "Orvana/UI/UIPalette.h"
#include "UIInternal.h"

#include <cmath>

#include <algorithm>

namespace Orvana::UI {

namespace {
// Holds raw pointers in the order of enabling. OnDisable removes the entry, so overrides of
// OnEnable and OnDisable have to call the base versions.
std::vector<Selectable*> g_selectables;

// Lists sibling indices from the root down, so comparing two keys gives hierarchy order: a parent
// 0,2 comes before its child 0,2,0, and both before 0,3.
std::vector<int> OrderKey(const SceneObject* o) {
    std::vector<int> key;
    for (; o; o = o->Parent())
        key.push_back(o->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}
// Returns the place of the object's root canvas in roots. Objects without a canvas, or whose root
// is not listed, get -1 and sort first.
int CanvasOrder(const SceneObject* o, const std::vector<Canvas*>& roots) {
    auto* c = o->GetComponentInParent<Canvas>();
    if (!c) return -1;
    c = c->RootCanvas();
    auto it = std::find(roots.begin(), roots.end(), c);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}
} // namespace

// ---- Selectable -------------------------------------------------------------------------------

void Selectable::Awake() {
    if (!TargetGraphic) TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    g_selectables.push_back(this);
    // The event system may already have this object selected, in which case no new OnSelect needs
    // to arrive to set the flag.
    if (auto* es = EventSystem::Current(); es && es->CurrentSelectedObject() == GetSceneObject())
        _hasSelection = true;
    DoStateTransition(true);
}
void Selectable::OnDisable() {
    std::erase(g_selectables, this);
    // The matching up or exit event may not arrive while disabled, and the control would come back
    // looking pressed or hovered.
    _pointerDown = _pointerInside = false;
    DoStateTransition(true);
}

void Selectable::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    if (!on) {
        // A control that can't be used gives up the selection. _interactable is already false
        // here, so a transition run by the deselection sees the Disabled state.
        if (auto* es = EventSystem::Current(); es && es->CurrentSelectedObject() == GetSceneObject())
            es->SetSelectedObject(nullptr);
    }
    DoStateTransition(false);
}
bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled();
}
void Selectable::SetColors(const ColorBlock& block) {
    _colors = block;
    DoStateTransition(false);
}

// The order of the tests is the priority: Disabled beats Pressed, then Selected, then Highlighted.
// A selected control therefore does not show its hover colour.
Selectable::ESelectionState Selectable::CurrentSelectionState() const {
    if (!_interactable) return ESelectionState::Disabled;
    if (_pointerDown) return ESelectionState::Pressed;
    if (_hasSelection) return ESelectionState::Selected;
    if (_pointerInside) return ESelectionState::Highlighted;
    return ESelectionState::Normal;
}

void Selectable::DoStateTransition(bool instant) {
    if (Transition != ETransition::ColorTint || !TargetGraphic) return;
    Color c;
    switch (CurrentSelectionState()) {
    case ESelectionState::Normal:
        c = _colors.NormalColor;
        break;
    case ESelectionState::Highlighted:
        c = _colors.HighlightedColor;
        break;
    case ESelectionState::Pressed:
        c = _colors.PressedColor;
        break;
    case ESelectionState::Selected:
        c = _colors.SelectedColor;
        break;
    case ESelectionState::Disabled:
        c = _colors.DisabledColor;
        break;
    }
    float m = _colors.ColorMultiplier;
    // The multiplier can brighten a colour, but each channel, alpha included, stops at 1: 0.8
    // times 1.5 gives 1, not 1.2.
    c = {std::min(1.f, c.r * m), std::min(1.f, c.g * m), std::min(1.f, c.b * m), std::min(1.f, c.a * m)};
    TargetGraphic->CrossFadeColor(c, instant ? 0 : _colors.FadeDuration);
}

void Selectable::Select() {
    if (auto* es = EventSystem::Current()) {
        // A selection change in progress must not start another one from inside its own callbacks.
        if (!es->AlreadySelecting()) es->SetSelectedObject(GetSceneObject());
    } else {
        // Without an event system nothing would call OnSelect, so the control marks itself as
        // selected.
        OnSelect();
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    DoStateTransition(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    DoStateTransition(false);
}
void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable() && Navigation != ENavigation::None) Select();
    // Set even when the control can't be used; CurrentSelectionState tests for Disabled first, so
    // it doesn't show as pressed.
    _pointerDown = true;
    DoStateTransition(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    DoStateTransition(false);
}
void Selectable::OnSelect() {
    _hasSelection = true;
    DoStateTransition(false);
}
void Selectable::OnDeselect() {
    _hasSelection = false;
    DoStateTransition(false);
}

// Builds the focus order afresh on each call: keeps usable selectables that take part in
// navigation and that an open dialog allows, then sorts them by root canvas and by hierarchy
// position.
std::vector<Selectable*> Selectable::AllSelectables() {
    std::vector<Selectable*> out;
    for (Selectable* s : g_selectables)
        if (s->IsInteractable() && s->Navigation != ENavigation::None &&
            ModalDialog::Allows(s->GetSceneObject()))
            out.push_back(s);
    auto roots = Canvas::RootCanvases();
    std::vector<std::pair<std::pair<int, std::vector<int>>, Selectable*>> keyed;
    // Keys are built once per element, since each one walks up the parents and would be costly
    // inside the comparison.
    for (Selectable* s : out)
        keyed.push_back({{CanvasOrder(s->GetSceneObject(), roots), OrderKey(s->GetSceneObject())}, s});
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    out.clear();
    for (auto& k : keyed)
        out.push_back(k.second);
    return out;
}

Selectable* Selectable::FindNext(bool backwards) const {
    auto all = AllSelectables();
    if (all.empty()) return nullptr;
    auto it = std::find(all.begin(), all.end(), this);
    // A control that is not in the list itself, for instance a disabled one, starts from the end
    // that fits the direction.
    if (it == all.end()) return backwards ? all.back() : all.front();
    int i = static_cast<int>(it - all.begin()), n = static_cast<int>(all.size());
    // Wraps at both ends. Adding n - 1 steps back without a negative remainder: with 3 entries,
    // going back from 0 gives 2 % 3 = 2, the last one.
    return all[(i + (backwards ? n - 1 : 1)) % n];
}

// ---- Button -----------------------------------------------------------------------------------

void Button::SetBusy(bool busy) {
    // A repeated call with true would otherwise add a second spinner and lose the reference to the
    // first.
    if (busy == _busy) return;
    _busy = busy;
    // Labels fade through the tint, so theme presets repainting their colours leave them hidden.
    std::vector<Text*> labels;
    GetSceneObject()->GetComponentsInChildren(labels, true);
    for (Text* t : labels)
        t->CrossFadeAlpha(busy ? 0.f : 1.f, 0);
    if (!busy) {
        if (_spinner) {
            Object::Destroy(_spinner->GetSceneObject());
            _spinner->GetSceneObject()->SetActive(false);
        }
        _spinner.Reset();
        return;
    }
    SceneObject* o = SceneObject::Create("Busy", GetSceneObject());
    Transform& t = o->GetTransform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Vector2 size = GetTransform().Size();
    // The spinner takes 60 percent of the shorter side but at least 8 units; a button of 160 by 40
    // gets 24.
    float side = std::max(8.f, std::min(size.x, size.y) * 0.6f);
    t.SetSizeDelta({side, side});
    if (auto* layout = o->AddComponent<LayoutElement>()) layout->IgnoreLayoutFlag = true;
    auto* spinner = o->AddComponent<Spinner>();
    spinner->RaycastTarget = false;
    Color c = UIPalette::Current().Accent;
    // The spinner replaces the labels, so it takes the colour of the first one; a button without
    // labels uses the palette's accent.
    if (labels.size() > 0) c = labels[0]->GetColor();
    spinner->SetColor(c);
    _spinner = spinner;
}

// Shared by clicks and submit, so a busy or disabled button ignores both.
void Button::Press() {
    if (!IsInteractable() || _busy) return;
    OnClick.Invoke();
}
void Button::OnPointerClick(PointerEventData& d) {
    if (d.Button != PointerEventData::EButton::Left) return;
    Press();
}
void Button::OnSubmit() {
    // OnClick handlers can destroy this button. The reference lets the code notice that before it
    // touches a member again.
    Ref<Component> self(this);
    Press();
    if (!self) return; // a handler destroyed the button
    // Tested again after the handlers, which may have disabled the button or made it busy.
    if (IsInteractable() && !_busy && TargetGraphic) {
        // A brief pressed flash, as for a click.
        TargetGraphic->CrossFadeColor(_colors.PressedColor, 0);
        // Fades from the pressed colour just set to the colour of the current state.
        DoStateTransition(false);
    }
}

// ---- Toggle -----------------------------------------------------------------------------------

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group.Get() == group) return;
    // The old group is left before the new one is joined, so the toggle is not a member of both.
    if (_group) _group->UnregisterToggle(this);
    _group = group;
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) group->RegisterToggle(this);
    // A toggle that joins while on takes over as the active one, and the others in the group are
    // switched off.
    if (group && _isOn && IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (_group) _group->RegisterToggle(this);
    PlayEffect(true);
}
void Toggle::OnDisable() {
    if (_group) _group->UnregisterToggle(this);
    Selectable::OnDisable();
}
void Toggle::Start() {
    Selectable::Start();
    PlayEffect(true);
}

// Changes the value under the group's rules. The new state is stored before the group is asked, so
// AnyTogglesOn already counts it.
void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    bool was = _isOn;
    _isOn = on;
    if (_group && _group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Switching off the last active toggle is refused unless AllowSwitchOff is set: _isOn goes
        // back to true. Otherwise, switching on makes the group turn the others off; each of them
        // passes through here too and stays off, because this toggle already counts as on.
        if (_isOn || (!_group->AnyTogglesOn() && !_group->AllowSwitchOff)) {
            _isOn = true;
            _group->NotifyToggleOn(this, notify);
        }
    }
    if (_isOn == was) return; // the group kept it on
    PlayEffect(ToggleTransition == EToggleTransition::None);
    // Raised last, so listeners find the group already settled; the toggles that were switched off
    // have raised their own events before this one.
    if (notify) OnValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    if (!Checkmark) return;
    Checkmark->CrossFadeAlpha(_isOn ? 1.f : 0.f, instant ? 0 : 0.1f);
}

void Toggle::OnPointerClick(PointerEventData& d) {
    if (d.Button != PointerEventData::EButton::Left || !IsInteractable()) return;
    SetIsOn(!_isOn);
}
void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    // SetGroup and OnEnable can both register the same toggle, so duplicates are skipped.
    for (auto& r : _toggles)
        if (r.Get() == t) return;
    _toggles.emplace_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also clears out references to toggles that no longer exist.
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}
void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
    // Callbacks may enable, disable or regroup toggles and so change _toggles; looping over a copy
    // keeps the iteration valid.
    auto copy = _toggles;
    for (auto& r : copy) {
        if (!r || r.Get() == t) continue;
        if (sendCallback)
            r->SetIsOn(false);
        else
            r->SetIsOnWithoutNotify(false);
    }
}
bool ToggleGroup::AnyTogglesOn() const {
    // Toggles register while enabled, so a disabled one that is on does not count.
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& r) { return r && r->IsOn(); });
}
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : _toggles)
        if (r && r->IsOn()) out.push_back(r.Get());
    return out;
}
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = AllowSwitchOff;
    // Without this, Toggle::Set would turn the last toggle straight back on. The group's own
    // setting is restored at the end.
    AllowSwitchOff = true;
    auto copy = _toggles;
    for (auto& r : copy) {
        if (!r) continue;
        if (sendCallback)
            r->SetIsOn(false);
        else
            r->SetIsOnWithoutNotify(false);
    }
    AllowSwitchOff = old;
}
void ToggleGroup::EnsureValidState() {
    // If the group demands an active toggle and none is on, the first registered one is switched
    // on.
    if (!AllowSwitchOff && !AnyTogglesOn() && !_toggles.empty() && _toggles.front())
        _toggles.front()->SetIsOn(true);
    auto on = ActiveToggles();
    // Keeps the first active toggle in registration order and switches off the rest; since that
    // one stays on, the group does not refuse these changes.
    for (size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

// ---- Slider -----------------------------------------------------------------------------------

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(_value, false);
    // Set returns early when the value is unchanged, so the visuals are refreshed here as well.
    // The limit setters do the same, because a new limit moves the handle even if the value stays.
    UpdateVisuals();
}
void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    _whole = on;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // std::clamp needs ordered bounds, and _min may be larger than _max on a slider that counts
    // down.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    if (_whole) v = std::round(v);
    return v;
}
float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Swapped limits do work: from 10 to 0, a value of 2.5
    // gives -7.5 / -10 = 0.75.
    if (Mathf::Approximately(_min, _max)) return 0;
    return Mathf::Clamp01((_value - _min) / (_max - _min));
}
void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::LerpUnclamped(_min, _max, Mathf::Clamp01(v)));
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    if (nv == _value) return;
    _value = nv;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(_value);
}

// Expresses the value through anchors, so fill and handle follow when their parent is resized. At
// 0.25 the fill covers 0 to 0.25, or 0.75 to 1 when reversed.
void Slider::UpdateVisuals() {
    int ax = Axis();
    float n = NormalizedValue();
    if (FillRect) {
        Transform& t = FillRect->GetTransform();
        Vector2 mn{0, 0}, mx{1, 1};
        if (ax == 0) {
            if (Reversed())
                mn.x = 1 - n;
            else
                mx.x = n;
        } else {
            if (Reversed())
                mn.y = 1 - n;
            else
                mx.y = n;
        }
        t.SetAnchors(mn, mx);
    }
    if (HandleRect) {
        Transform& t = HandleRect->GetTransform();
        // Reads the current anchors first, so the handle keeps its placement across the slider.
        Vector2 mn = t.AnchorMin(), mx = t.AnchorMax();
        float p = Reversed() ? 1 - n : n;
        if (ax == 0) {
            mn.x = mx.x = p;
        } else {
            mn.y = mx.y = p;
        }
        t.SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& d) {
    // Anchors are relative to the parent, so the pointer is measured in the parent of the handle,
    // else of the fill, else in the slider itself.
    SceneObject* area = HandleRect && HandleRect->Parent() ? HandleRect->Parent()
                        : FillRect && FillRect->Parent()   ? FillRect->Parent()
                                                           : GetSceneObject();
    Vector2 local;
    if (!detail::ScreenToLocal(*area, d.Position, local)) return;
    Rect r = area->GetTransform().GetRect();
    float size = Axis() == 0 ? r.width : r.height;
    // An area without length gives no usable position and would divide by zero.
    if (size <= 0) return;
    float t = Axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = Mathf::Clamp01(t);
    // A mirrored (right-to-left) slider fills from the right.
    if (Axis() == 0 && area->GetTransform().IsMirrored()) t = 1 - t;
    // Mirroring and reversal cancel each other: 0.2 becomes 0.8 and then 0.2 again.
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& d) {
    // The base call selects the slider and marks it pressed; after that the value jumps to the
    // pointer without waiting for a drag.
    Selectable::OnPointerDown(d);
    if (IsInteractable()) UpdateDrag(d);
}
void Slider::OnDrag(PointerEventData& d) {
    if (IsInteractable()) UpdateDrag(d);
}
bool Slider::OnKeyDown(const KeyEventData& k) {
    if (!IsInteractable()) return false;
    using Platform::EKey;
    // Whole-number sliders move by 1, others by a tenth of the range.
    float step = _whole ? 1.f : (_max - _min) * 0.1f;
    bool inc = (Axis() == 0 && k.Key == EKey::Right) || (Axis() == 1 && k.Key == EKey::Up);
    bool dec = (Axis() == 0 && k.Key == EKey::Left) || (Axis() == 1 && k.Key == EKey::Down);
    // Arrows along the other axis are reported as unused. A key along the slider's axis counts as
    // used even when the value is already at its limit.
    if (!inc && !dec) return false;
    if (Reversed()) std::swap(inc, dec);
    if (Axis() == 0 && GetTransform().IsMirrored()) std::swap(inc, dec); // the arrow's way on screen
    SetValue(_value + (inc ? step : -step));
    return true;
}

// ---- HighlightTransition ----------------------------------------------------------------------

Color HighlightTransition::ColorForCurrentState() const {
    // Without an explicit Source the Selectable on the same object is used; if there is none
    // either, the cast below simply gives null.
    Selectable* s = Source ? Source.Get() : GetComponent<Selectable>();
    auto* toggle = dynamic_cast<Toggle*>(s);
    // Tested before the state, so an active item keeps its colour even when pressed or disabled.
    if ((toggle && toggle->IsOn()) || IsActive) return ActiveColor;
    if (!s) return NormalColor;
    switch (s->CurrentSelectionState()) {
    case Selectable::ESelectionState::Normal:
        return NormalColor;
    case Selectable::ESelectionState::Highlighted:
        return HighlightedColor;
    case Selectable::ESelectionState::Pressed:
        return PressedColor;
    case Selectable::ESelectionState::Selected:
        return SelectedColor;
    case Selectable::ESelectionState::Disabled:
        return DisabledColor;
    }
    return NormalColor;
}

void HighlightTransition::Refresh(bool instant) {
    Graphic* g = Target ? Target.Get() : GetComponent<Graphic>();
    if (!g) return;
    Color c = ColorForCurrentState();
    if (!instant && c == g->GetColor()) return;
    if (instant || FadeDuration <= 0) {
        g->SetColor(c);
        _lastState = -1;
        return;
    }
    // Fades by stepping the graphic's own colour, so presets that write it stay in charge.
    float k = Mathf::Clamp01(Time::UnscaledDeltaTime() / FadeDuration);
    Color cur = g->GetColor();
    // Each call covers at least a quarter of the remaining distance. At 0.016 seconds with a fade
    // of 0.2, k is 0.08 and is raised to 0.25, so short frames don't stretch the fade.
    g->SetColor(Color::Lerp(cur, c, k < 1 ? std::max(k, 0.25f) : 1));
    Color now = g->GetColor();
    // Stepping by a share of the distance would only creep closer. Once the summed channel
    // difference is under 0.01 the exact colour is written, and the next Refresh can return early.
    if (std::fabs(now.r - c.r) + std::fabs(now.g - c.g) + std::fabs(now.b - c.b) + std::fabs(now.a - c.a) <
        0.01f)
        g->SetColor(c);
}

} // namespace Orvana::UI
