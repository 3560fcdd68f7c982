#pragma once
// A text entry field: caret and selection (mouse, Shift+arrows), clipboard (Ctrl+C/X/V), password
// display, a character limit, single or multiple lines, typed text from the platform's text-input
// events. An input method's pending composition is shown at the caret, underlined, and becomes part
// of the text only when committed. It records how each edit ended.
#include "Orvana/Core/Event.h"
#include "Orvana/UI/Selectables.h"

#include <string>

namespace Orvana::Text {
class TextLayout;
}

namespace Orvana::UI {

class Text;
class InputCaret;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IKeyHandler,
                   public ITextInputHandler,
                   public ISubmitHandler {
public:
    enum class EContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        EmailAddress,
        Password,
        Pin
    };
    enum class ELineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class EEndEditReason { None, Enter, Tab, Escape, FocusLost };

    Ref<Text> TextComponent;
    Ref<Graphic> Placeholder;
    EContentType ContentType = EContentType::Standard;
    ELineType LineType = ELineType::SingleLine;
    int CharacterLimit = 0; // code points; 0: none
    bool ReadOnly = false;
    float CaretBlinkRate = 0.85f;
    float CaretWidth = 1;
    // The caret and selection take UIPalette's colours; off, the two below.
    bool PaletteColors = true;
    Color CaretColor{0.2f, 0.2f, 0.2f, 1};
    Color SelectionColor{0.4f, 0.6f, 1, 0.55f};

    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;
    Event<std::string> OnSubmitText; // Enter in a single-line or multi-line-submit field

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool IsFocused() const { return _focused; }
    bool IsMultiLine() const { return LineType != ELineType::SingleLine; }
    void ActivateInputField();
    void DeactivateInputField();
    EEndEditReason LastEndEditReason() const { return _endReason; }

    // Byte offsets into GetText().
    int CaretPosition() const { return _caret; }
    int SelectionAnchor() const { return _anchor; }
    void SetCaretPosition(int pos, bool extendSelection = false);
    void SelectAll();
    std::string SelectedText() const;
    // What the text component shows (the text, or one '*' per character for passwords), with the
    // pending composition at the caret.
    std::string DisplayText() const;
    // The input method's pending composition; never part of GetText() until committed.
    const std::string& Composition() const { return _composition; }

    void OnPointerDown(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override;
    bool OnKeyDown(const KeyEventData&) override;
    void OnTextInput(const std::string& utf8) override;
    void OnTextEditing(const std::string& composition, int start, int length) override;
    void OnSubmit() override {}
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override {
        Selectable::Start();
        EnsureClip();
    }

private:
    friend class InputCaret;
    void EnsureClip();
    void Insert(const std::string& utf8);
    void DeleteSelection();
    void Changed(bool notify);
    void UpdateLabel();
    void EnsureCaret();
    void EndEdit(EEndEditReason reason);
    int IndexAtScreen(Vector2 screen);
    int ToDisplay(int byteOffset) const;
    int FromDisplay(int displayOffset) const;
    bool Accepts(char32_t c, int position) const;
    int MoveLine(int pos, int lines);
    void KeepCaretVisible(const Orvana::Text::TextLayout& layout, float scale);
    void ResetScroll();
    void ClearComposition();
    bool ShowsComposition() const;
    int DisplayCaret() const;

    std::string _text;
    int _caret = 0, _anchor = 0;
    bool _focused = false;
    double _blinkStart = 0;
    EEndEditReason _endReason = EEndEditReason::None;
    Ref<InputCaret> _caretGraphic;
    float _scrollX = 0, _scrollBase = 0; // pixels the line is slid left; the label's own x
    bool _scrollBaseSet = false;
    std::string _composition;
    int _compositionCursor = 0; // bytes into _composition
};

} // namespace Orvana::UI
