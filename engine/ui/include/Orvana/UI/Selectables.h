#pragma once
// Controls the user can point at, press and focus: the selectable base with colour-tint
// transitions, and buttons, toggles with groups, sliders, and the highlight transition.
#include "Orvana/Core/Event.h"
#include "Orvana/UI/EventSystem.h"

#include <vector>

namespace Orvana::UI {

class Graphic;

struct ColorBlock : Reflected {
    Color NormalColor{1, 1, 1, 1};
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color SelectedColor{0.96f, 0.96f, 0.96f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1;
    float FadeDuration = 0.1f;
    static ColorBlock DefaultColorBlock() { return {}; }
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ETransition { None, ColorTint };
    enum class ENavigation { None, Automatic };
    enum class ESelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ETransition Transition = ETransition::ColorTint;
    ENavigation Navigation = ENavigation::Automatic;
    Ref<Graphic> TargetGraphic;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    bool IsInteractable() const; // own flag, enabled and active
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& block);
    ColorBlock& MutableColors() { return _colors; }

    ESelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }
    bool HasSelection() const { return _hasSelection; }
    void Select();

    // Enabled, interactable selectables in hierarchy (draw) order.
    static std::vector<Selectable*> AllSelectables();
    // Tab order: the next (or previous) one after this, wrapping around.
    Selectable* FindNext(bool backwards) const;

    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Awake() override;
    // The target graphic is often assigned after the component is enabled.
    void Start() override { DoStateTransition(true); }
    void DoStateTransition(bool instant);

    ColorBlock _colors;
    bool _interactable = true;
    bool _pointerInside = false, _pointerDown = false, _hasSelection = false;
    long _order = 0;
};

class Spinner;

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData&) override;
    void OnSubmit() override;
    // Runs the click handlers, as a click would (not while busy).
    void Press();

    // Busy: the work the button started is running. Its labels give way to a spinner and presses
    // are ignored, while the button keeps its colours and its focus.
    bool IsBusy() const { return _busy; }
    void SetBusy(bool busy);
    Spinner* BusySpinner() const { return _spinner.Get(); }

private:
    bool _busy = false;
    Ref<Spinner> _spinner;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class EToggleTransition { None, Fade };
    EToggleTransition ToggleTransition = EToggleTransition::Fade;
    Ref<Graphic> Checkmark; // the graphic shown while on
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    Ref<ToggleGroup> GroupRef() const { return _group; }
    void SetGroupRef(Ref<ToggleGroup> group) { SetGroup(group.Get()); }

    void OnPointerClick(PointerEventData&) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect(bool instant);
    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Forces one toggle on when none is and switching off is not allowed.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> _toggles;
};

class Slider : public Selectable,
               public IDragHandler,
               public IInitializePotentialDragHandler,
               public IKeyHandler {
public:
    enum class EDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<SceneObject> FillRect;
    Ref<SceneObject> HandleRect;
    EDirection Direction = EDirection::LeftToRight;
    Event<float> OnValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool on);
    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnInitializePotentialDrag(PointerEventData& d) override { d.UseDragThreshold = false; }
    bool OnKeyDown(const KeyEventData&) override;

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& d);
    int Axis() const {
        return (Direction == EDirection::LeftToRight || Direction == EDirection::RightToLeft) ? 0 : 1;
    }
    bool Reversed() const {
        return Direction == EDirection::RightToLeft || Direction == EDirection::TopToBottom;
    }
    float _min = 0, _max = 1, _value = 0;
    bool _whole = false;
};

// Tints a graphic by the state of a selectable, with an extra "active" colour for toggles that
// are on (check marks, tabs).
class HighlightTransition : public Component {
public:
    Ref<Selectable> Source; // defaults to the selectable on this object
    Ref<Graphic> Target;
    Color NormalColor{1, 1, 1, 1};
    Color HighlightedColor{0.9f, 0.9f, 0.9f, 1};
    Color PressedColor{0.75f, 0.75f, 0.75f, 1};
    Color SelectedColor{0.9f, 0.9f, 0.9f, 1};
    Color ActiveColor{1, 1, 1, 1};
    Color DisabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float FadeDuration = 0.1f;
    // A toggle that is on shows ActiveColor (whatever its pointer state); a plain flag otherwise.
    bool IsActive = false;

    void Refresh(bool instant = false);
    void RefreshImmediately() { Refresh(true); }
    Color ColorForCurrentState() const;

protected:
    void OnEnable() override { Refresh(true); }
    // Again once every component has started: colours written after this one was enabled (by
    // theme presets beside it) show at once instead of fading in from the defaults.
    void Start() override { Refresh(true); }
    void LateUpdate() override { Refresh(false); }

private:
    int _lastState = -1;
};

} // namespace Orvana::UI
