#pragma once
// A button that opens a list of options; choosing one (or clicking outside) closes the list.
#include "Orvana/UI/Selectables.h"

#include <string>
#include <vector>

namespace Orvana::UI {

class Text;
class Image;
class Sprite;

struct OptionData : Reflected {
    std::string Text;
    Ref<Sprite> Image;
    OptionData() = default;
    explicit OptionData(std::string t) : Text(std::move(t)) {}
};

// While the list is open, Up/Down (and Home/End) move the highlight and Enter or Space chooses it;
// Escape closes the list without a choice.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler,
                 public IKeyHandler {
public:
    Ref<Text> CaptionText;
    Ref<UI::Image> CaptionImage;
    std::vector<OptionData> Options;
    Event<int> OnValueChanged;
    float ItemHeight = 32;
    // Longer lists scroll (canvas units); the list also keeps inside the window.
    float MaxListHeight = 260;
    // The list takes UIPalette's colours (border, surface, highlight, text); off, the four below.
    bool PaletteColors = true;
    Color ListColor{0.78f, 0.81f, 0.86f, 1}; // shows as a frame round the items
    Color ItemColor{1, 1, 1, 1};
    Color ItemHighlightColor{0.85f, 0.9f, 1, 1};
    Color ItemTextColor{0.1f, 0.1f, 0.1f, 1};

    int Value() const { return _value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    SceneObject* ListObject() const { return _list.Get(); }
    // The open list's row for option i (null while closed or out of range).
    SceneObject* Item(int i) const;
    int ItemCount() const;
    // The option the keyboard would choose in the open list (-1 while closed).
    int HighlightedIndex() const { return IsExpanded() ? _highlighted : -1; }

    void OnPointerClick(PointerEventData&) override;
    void OnSubmit() override { Show(); }
    void OnCancel() override { Hide(); }
    bool OnKeyDown(const KeyEventData& k) override;

protected:
    void Start() override {
        Selectable::Start();
        RefreshShownValue();
    }
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    void Highlight(int index);
    Ref<SceneObject> _list, _blocker, _items;
    int _value = 0;
    int _highlighted = 0;
};

} // namespace Orvana::UI
