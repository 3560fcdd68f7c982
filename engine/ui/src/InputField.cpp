/*
 * Edits a text field: it holds UTF-8 text with a caret and an anchor as byte offsets, and the
 * selection is the span between them. Keys, typed text and pointer events change that state, and
 * UpdateLabel pushes the result to the label and placeholder. The label may show something else
 * than the text (asterisks, a pending composition), so offsets pass through ToDisplay on the way
 * to the layout and FromDisplay on the way back. ActivateInputField starts an edit and EndEdit
 * closes it. A separate graphic reads the same state to paint the caret or selection, sliding a
 * long line as needed.
 */
#include "Orvana/UI/InputField.h"

#include "Orvana/Core/FrameRequests.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Platform/Clipboard.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/RichText.h"
#include "Orvana/Text/TextLayout.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/UIPalette.h"
#include "UIInternal.h"

#include <cmath>

namespace Orvana::UI {

// Draws the field's selection and caret just below its label.
class InputCaret : public Graphic {
public:
    // The field whose caret this is; Draw paints nothing when it is gone, unfocused or has no
    // label.
    Ref<InputField> Field;
    InputCaret() { RaycastTarget = false; }
    void Draw(DrawContext& ctx) override;
    bool Raycast(Vector2) const override { return false; }

protected:
    // It blinks and follows the field's caret and selection: compared by its calls each frame.
    void OnEnable() override {
        Graphic::OnEnable();
        SetPolled(true);
    }
    void OnDisable() override {
        // Undone in the reverse order of OnEnable.
        SetPolled(false);
        Graphic::OnDisable();
    }
};

// Works in pixels: finds the caret in the label's layout, reports its rect for text input, then
// paints the composition underline and either the selection or the blinking caret.
void InputCaret::Draw(DrawContext& ctx) {
    InputField* f = Field.Get();
    if (!f || !f->_focused || !f->TextComponent) return;
    Text& label = *f->TextComponent;
    const auto* layout = label.Layout();
    // Must come before the label's rect is read below, because it may move the label.
    f->KeepCaretVisible(*layout, ctx.scale);
    Render::Rect r = ctx.ToPixels(label.GetTransform().WorldRect());
    float ox = std::round(r.X), oy = std::round(r.Y);
    float s = ctx.scale;
    // Height for a layout without lines, which has no ascent or descent to measure: font size 20
    // at scale 2 gives 48 pixels.
    float x = 0, top = 0, height = label.FontSize() * 1.2f * s;
    if (!layout->Lines.empty()) {
        auto caret = layout->CaretAt(static_cast<uint32_t>(f->DisplayCaret()));
        x = caret.X;
        const auto& line = layout->Lines[std::min<size_t>(caret.Line, layout->Lines.size() - 1)];
        top = line.Top;
        height = line.Ascent + line.Descent;
    } else {
        // With no line to follow, the label's alignment places the caret: column 0, 1, 2 is left,
        // centre, right and row 0, 1, 2 is top, middle, bottom.
        int col = AnchorColumn(label.Alignment()), row = AnchorRow(label.Alignment());
        x = col == 0 ? 0 : col == 1 ? r.Width / 2 : r.Width;
        top = row == 0 ? 0 : row == 1 ? (r.Height - height) / 2 : r.Height - height;
    }
    // An empty field has no paragraph of its own: a right-to-left placeholder tells which edge the
    // start is.
    auto* hint = dynamic_cast<Text*>(f->Placeholder.Get());
    // A centred label is left out, as its caret starts in the middle whichever way the text runs.
    // Otherwise the edges swap: column 0 in a 200 pixel wide label puts x at 200.
    if (f->_text.empty() && !f->ShowsComposition() && AnchorFollowsDirection(label.Alignment()) &&
        AnchorColumn(label.Alignment()) != 1 && hint && !hint->GetText().empty()) {
        const auto* hl = hint->Layout();
        if (!hl->Lines.empty() && hl->Lines[0].RightToLeft)
            x = AnchorColumn(label.Alignment()) == 0 ? r.Width : 0;
    }
    // At least one whole pixel, so a thin caret does not vanish at small scales.
    float w = std::max(1.f, std::round(f->CaretWidth * s));
    // The caret at the end edge of the text area (a right-to-left line's start) would stand just
    // outside it.
    float viewLeft = std::round(r.X + f->_scrollX);
    // The label has been slid by -_scrollX, so adding it back gives the edge of the unslid text
    // area. A label resting at 100 and slid by 30 has r.X at 70 and viewLeft at 100; with width
    // 200 and a 2 pixel caret, cx stays within 100 to 298.
    float cx = std::max(viewLeft, std::min(ox + std::round(x), viewLeft + std::round(r.Width) - w));
    float cy = oy + std::round(top), ch = std::round(height);
    // Reported before the returns below, so the rect stays current while a selection is shown or
    // the blink is in its off half.
    EventSystem::SetTextInputRect(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(w),
                                  static_cast<int>(ch));

    if (f->ShowsComposition()) {
        // The composition is spliced in at the caret, so its span in the shown text starts there
        // and runs for its own byte length.
        int a = f->ToDisplay(f->_caret), b = a + static_cast<int>(f->_composition.size());
        float thick = std::max(1.f, std::round(s));
        for (auto& sr : layout->SelectionRects(static_cast<uint32_t>(a), static_cast<uint32_t>(b)))
            ctx.renderer.DrawRect({ox + sr.X, oy + std::round(sr.Y + sr.Height) - thick, sr.Width, thick},
                                  DrawContext::ToRender(label.GetColor()));
    }
    if (f->_caret != f->_anchor) {
        // The caret may stand before or after the anchor, but the layout is given the lower offset
        // first.
        int a = f->ToDisplay(std::min(f->_caret, f->_anchor)),
            b = f->ToDisplay(std::max(f->_caret, f->_anchor));
        for (auto& sr : layout->SelectionRects(static_cast<uint32_t>(a), static_cast<uint32_t>(b)))
            ctx.renderer.DrawRect(
                {ox + sr.X, oy + sr.Y, sr.Width, sr.Height},
                DrawContext::ToRender(f->PaletteColors ? UIPalette::Current().Selection : f->SelectionColor));
        // A selection takes the place of the caret, so nothing blinks and no wake-up frame is
        // requested here.
        return;
    }
    // Blinks: on for the first half of each period, and solid right after any edit.
    if (f->CaretBlinkRate > 0) {
        // At a rate of 2 the period is 0.5 and the half 0.25. After 0.6 the phase is 0.1: the
        // caret is drawn and a frame is requested in 0.15. At phase 0.3 it is hidden and the next
        // frame is due in 0.2. A rate of zero or less keeps it solid.
        double t = Time::TimeAsDouble() - f->_blinkStart;
        double period = 1.0 / f->CaretBlinkRate;
        double phase = std::fmod(t, period), half = period * 0.5;
        // A sleeping window loop wakes for the next turn on or off.
        FrameRequests::RequestFrameIn(phase < half ? half - phase : period - phase);
        if (phase > half) return;
    }
    ctx.renderer.DrawRect({cx, cy, w, ch}, DrawContext::ToRender(f->PaletteColors ? UIPalette::Current().Caret
                                                                                  : f->CaretColor));
}

// Text that slides with the caret stays inside the box.
void InputField::EnsureClip() {
    // Applies only when the label is a direct child of this object, and leaves an existing mask of
    // either kind alone.
    if (TextComponent && TextComponent->GetSceneObject()->Parent() == GetSceneObject() &&
        !GetComponent<RectMask2D>() && !GetComponent<Mask>())
        GetSceneObject()->AddComponent<RectMask2D>();
}

void InputField::Awake() {
    Selectable::Awake();
    EnsureClip();
    UpdateLabel();
}

// The caret lives on an object of its own just below the label, made once the label is known.
void InputField::EnsureCaret() {
    // Does nothing once the caret exists, so UpdateLabel and ActivateInputField can both call it
    // and a label assigned later still gets its caret.
    if (_caretGraphic || !TextComponent || !TextComponent->GetSceneObject()) return;
    SceneObject* label = TextComponent->GetSceneObject();
    // The caret becomes a sibling of the label; a label without a parent falls back to this
    // field's object.
    SceneObject* parent = label->Parent() ? label->Parent() : GetSceneObject();
    SceneObject* caretObj = SceneObject::Create(GetSceneObject()->Name() + " Caret", parent);
    caretObj->GetTransform().StretchToParent();
    caretObj->SetSiblingIndex(label->SiblingIndex());
    auto* caret = caretObj->AddComponent<InputCaret>();
    caret->Field = this;
    _caretGraphic = caret;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}
void InputField::OnDisable() {
    // An edit in progress is closed before the base class disables; EndEdit returns at once if
    // there is none.
    EndEdit(EEndEditReason::FocusLost);
    Selectable::OnDisable();
}

// Secret fields show one asterisk per code point, not per byte: "é1" is three bytes and shows as
// two asterisks. Other fields show the text with the pending composition spliced in at the caret;
// _text itself does not contain it.
std::string InputField::DisplayText() const {
    if (ContentType == EContentType::Password || ContentType == EContentType::Pin)
        return std::string(static_cast<size_t>(detail::CodePointCount(_text, static_cast<int>(_text.size()))),
                           '*');
    if (!ShowsComposition()) return _text;
    std::string shown = _text;
    shown.insert(static_cast<size_t>(_caret), _composition);
    return shown;
}
// Secret fields take no compositions: what is typed there is never shown.
bool InputField::ShowsComposition() const {
    return !_composition.empty() && ContentType != EContentType::Password && ContentType != EContentType::Pin;
}
// Where the caret is drawn: while composing, it stands inside the composition at the input
// method's cursor.
int InputField::DisplayCaret() const {
    return ToDisplay(_caret) + (ShowsComposition() ? _compositionCursor : 0);
}
// Turns a byte offset in _text into an offset in DisplayText. With text "abcd", the caret at 2 and
// a 3 byte composition, 2 stays 2 while 3 becomes 6. In secret fields the result is the number of
// code points before b.
int InputField::ToDisplay(int b) const {
    if (ContentType == EContentType::Password || ContentType == EContentType::Pin)
        return detail::CodePointCount(_text, b);
    if (ShowsComposition() && b > _caret) return b + static_cast<int>(_composition.size());
    return b;
}
// The inverse of ToDisplay. In the same example 6 comes back as 3, and a point inside the
// composition, such as 4, falls back to the caret at 2.
int InputField::FromDisplay(int d) const {
    if (!(ContentType == EContentType::Password || ContentType == EContentType::Pin)) {
        if (ShowsComposition() && d > _caret) d = std::max(_caret, d - static_cast<int>(_composition.size()));
        return std::clamp(d, 0, static_cast<int>(_text.size()));
    }
    // Each asterisk stands for one code point, so d of them are stepped over to find the byte
    // offset, stopping at the end of the text.
    int pos = 0;
    for (int i = 0; i < d && pos < static_cast<int>(_text.size()); ++i)
        pos = detail::NextCodePoint(_text, pos);
    return pos;
}

void InputField::UpdateLabel() {
    EnsureCaret();
    if (TextComponent) {
        // Typed markup has to stay literal, because caret offsets count the characters of the
        // string passed in.
        TextComponent->SetRichText(false);
        TextComponent->SetHorizontalOverflow(IsMultiLine() ? Text::EHorizontalOverflow::Wrap
                                                           : Text::EHorizontalOverflow::Overflow);
        TextComponent->SetText(DisplayText());
    }
    // A pending composition hides the placeholder too, although _text is still empty.
    if (Placeholder) Placeholder->SetEnabled(_text.empty() && !ShowsComposition());
}

// Follows every edit: restarts the blink so the caret shows solid, and refreshes the label before
// listeners run. Callers pass false when the value is unchanged or must not be announced.
void InputField::Changed(bool notify) {
    _blinkStart = Time::TimeAsDouble();
    UpdateLabel();
    if (notify) OnValueChanged.Invoke(_text);
}

// Applies the character limit but not the filter in Accepts, which only Insert uses.
void InputField::SetTextWithoutNotify(const std::string& text) {
    std::string t = text;
    if (CharacterLimit > 0 && detail::CodePointCount(t, static_cast<int>(t.size())) > CharacterLimit) {
        // The limit counts code points while resize counts bytes: a limit of 3 cuts "éab!" at byte
        // 4, keeping "éab".
        int pos = 0;
        for (int i = 0; i < CharacterLimit; ++i)
            pos = detail::NextCodePoint(t, pos);
        t.resize(static_cast<size_t>(pos));
    }
    if (t == _text) return;
    _text = t;
    // A shorter text must not leave either offset past its end, since SelectedText and
    // DeleteSelection index with them.
    _caret = std::min(_caret, static_cast<int>(_text.size()));
    _anchor = std::min(_anchor, static_cast<int>(_text.size()));
    Changed(false);
}
void InputField::SetText(const std::string& text) {
    std::string before = _text;
    SetTextWithoutNotify(text);
    // Compares the stored result, not the argument: a text that the limit cuts back to the present
    // value raises no event.
    if (_text != before) OnValueChanged.Invoke(_text);
}

// Starts an edit with the caret at the end and nothing selected. Does nothing if the field is not
// interactable or is already being edited.
void InputField::ActivateInputField() {
    if (!IsInteractable() || _focused) return;
    EnsureCaret();
    _focused = true; // before selecting, so OnSelect does not come back here
    _endReason = EEndEditReason::None;
    Select();
    _hasSelection = true;
    _caret = _anchor = static_cast<int>(_text.size());
    _blinkStart = Time::TimeAsDouble();
    EventSystem::StartTextInput();
    DoStateTransition(false);
}

// A single line longer than the field slides sideways so that the caret stays in view. A
// right-to-left line at the start edge begins at the right and overhangs to the left, so the slide
// goes either way: from the line's extent, not from its direction.
void InputField::KeepCaretVisible(const Orvana::Text::TextLayout& layout, float scale) {
    if (IsMultiLine() || !TextComponent) return;
    Transform& t = TextComponent->GetTransform();
    // The resting x is recorded once, before the first slide. Later slides are offsets from it, so
    // they do not add up.
    if (!_scrollBaseSet) {
        _scrollBase = t.AnchoredPosition().x;
        _scrollBaseSet = true;
    }
    // Layout positions and _scrollX are in pixels, the transform in unscaled units: hence the
    // multiplication here and the division by scale below.
    float area = t.Size().x * scale;
    // Starting both at 0 keeps lo at or below 0 and hi at or above it, so the clamp below gets a
    // valid range.
    float lo = 0, hi = 0;
    for (const auto& line : layout.Lines) {
        lo = std::min(lo, line.X);
        hi = std::max(hi, line.X + line.Width);
    }
    float caret = layout.Lines.empty() ? 0 : layout.CaretX(static_cast<uint32_t>(DisplayCaret()));
    float scroll = _scrollX;
    // In an area of 200, a caret at the end of a 300 wide line gives 300 - 200 + 2 = 102, which is
    // also the clamp's upper limit. A right-to-left line running from -100 to 200 with the caret
    // at -100 gives -100.
    if (caret > scroll + area - 2) scroll = caret - area + 2;
    if (caret < scroll) scroll = caret;
    // 2: room for the caret past the end of a line that overflows on the right; a line that ends at
    // the right edge (within its rounding) stays put, and the caret is drawn just inside.
    scroll = std::clamp(scroll, lo, hi > area + 1 ? hi - area + 2 : 0.f);
    if (scroll == _scrollX) return;
    _scrollX = scroll;
    // A mirrored rect moves left as its anchored x grows.
    float by = t.IsMirrored() ? scroll / scale : -scroll / scale;
    t.SetAnchoredPosition({_scrollBase + by, t.AnchoredPosition().y});
}

// Puts the label back at its recorded resting x, so an idle field shows its text unslid.
void InputField::ResetScroll() {
    if (!_scrollBaseSet || !TextComponent) return;
    Transform& t = TextComponent->GetTransform();
    t.SetAnchoredPosition({_scrollBase, t.AnchoredPosition().y});
    _scrollX = 0;
}

void InputField::DeactivateInputField() {
    EndEdit(EEndEditReason::FocusLost);
}

void InputField::EndEdit(EEndEditReason reason) {
    if (!_focused) return;
    // Cleared first, so a nested call, such as a listener that deselects the field, returns above
    // and OnEndEdit fires once per edit.
    _focused = false;
    // Focus that moves away in the frame Tab went down was moved by Tab (the event system's
    // navigation or the application's own).
    if (reason == EEndEditReason::FocusLost && EventSystem::GetKeyDown(Platform::EKey::Tab))
        reason = EEndEditReason::Tab;
    // Stored before OnEndEdit is raised, so listeners can already rely on it.
    _endReason = reason;
    _anchor = _caret;
    ClearComposition();
    ResetScroll();
    EventSystem::StopTextInput();
    OnEndEdit.Invoke(_text);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    // Has no effect when the selection came from ActivateInputField itself, which has already set
    // _focused.
    ActivateInputField();
}
void InputField::OnDeselect() {
    EndEdit(EEndEditReason::FocusLost);
    Selectable::OnDeselect();
}

// Takes a byte offset and clamps it to the text. With extend the anchor stays, so the selection
// grows or shrinks; without it the selection collapses.
void InputField::SetCaretPosition(int pos, bool extend) {
    pos = std::clamp(pos, 0, static_cast<int>(_text.size()));
    _caret = pos;
    if (!extend) _anchor = pos;
    _blinkStart = Time::TimeAsDouble();
}
void InputField::SelectAll() {
    _anchor = 0;
    _caret = static_cast<int>(_text.size());
}
std::string InputField::SelectedText() const {
    int a = std::min(_caret, _anchor), b = std::max(_caret, _anchor);
    return _text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

// Returns a byte offset in _text. Without a label that is the end of the text; when the label has
// no screen rect the caret stays where it is.
int InputField::IndexAtScreen(Vector2 screen) {
    if (!TextComponent) return static_cast<int>(_text.size());
    const auto* layout = TextComponent->Layout();
    Render::Rect r;
    if (!detail::ScreenRect(*TextComponent->GetSceneObject(), r)) return _caret;
    // The origin is rounded as in the caret's Draw, so a click lands on the glyph positions the
    // caret is drawn against.
    return FromDisplay(
        static_cast<int>(layout->IndexAtPoint(screen.x - std::round(r.X), screen.y - std::round(r.Y))));
}

void InputField::OnPointerDown(PointerEventData& d) {
    // Read before the calls below can focus the field. Otherwise a Shift click that first focuses
    // it would select from the end of the text, where activation puts the caret.
    bool wasFocused = _focused;
    Selectable::OnPointerDown(d);
    if (!IsInteractable()) return;
    ActivateInputField();
    bool shift = Platform::HasModifier(d.Modifiers, Platform::EKeyModifier::Shift);
    SetCaretPosition(IndexAtScreen(d.Position), shift && wasFocused);
    if (d.ClickCount >= 2) SelectAll();
}
void InputField::OnDrag(PointerEventData& d) {
    // The anchor stays put, so dragging moves only the caret end of the selection.
    if (_focused) SetCaretPosition(IndexAtScreen(d.Position), true);
}

// The position is the byte offset where c would land; only the numeric types use it, to allow a
// minus sign at the very start.
bool InputField::Accepts(char32_t c, int position) const {
    auto digit = c >= U'0' && c <= U'9';
    switch (ContentType) {
    case EContentType::IntegerNumber:
        return digit || (c == U'-' && position == 0 && _text.find('-') == std::string::npos);
    case EContentType::DecimalNumber:
        // Point and comma both count as the decimal separator: once the text holds "1.5", a comma
        // is refused as well.
        return digit || (c == U'-' && position == 0 && _text.find('-') == std::string::npos) ||
               ((c == U'.' || c == U',') && _text.find_first_of(".,") == std::string::npos);
    case EContentType::Pin:
        return digit;
    case EContentType::Alphanumeric:
        return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    case EContentType::EmailAddress:
        return c > U' ' && c != 0x7F;
    default:
        // Refuses control characters below the space, except newline and tab.
        return c >= U' ' || c == U'\n' || c == U'\t';
    }
}

// Changes the text without refreshing the label or notifying, so callers follow it with Changed.
void InputField::DeleteSelection() {
    int a = std::min(_caret, _anchor), b = std::max(_caret, _anchor);
    if (a == b) return;
    _text.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    _caret = _anchor = a;
}

// The common path for typing, pasting and Enter: replaces the selection with the characters that
// pass the filters and leaves the caret after them.
void InputField::Insert(const std::string& utf8) {
    if (ReadOnly) return;
    std::string before = _text;
    DeleteSelection();
    // Counted after the selection is gone, so a full field can still be overtyped: with limit 4
    // and "bc" selected in "abcd", two characters fit.
    int count = detail::CodePointCount(_text, static_cast<int>(_text.size()));
    std::u32string in = Orvana::Text::DecodeUtf8(utf8);
    std::u32string accepted;
    for (char32_t c : in) {
        if (c == U'\r') c = U'\n';
        // A single-line field drops line breaks but keeps the rest: pasting "a\nb" inserts "ab".
        if (c == U'\n' && !IsMultiLine()) continue;
        if (CharacterLimit > 0 && count >= CharacterLimit) break;
        // Accepted characters are not in _text yet, so their bytes are added to the caret. In "-5"
        // at the start, the minus is tested at 0 and the 5 at 1.
        int pos = _caret + static_cast<int>(Orvana::Text::EncodeUtf8(accepted).size());
        if (!Accepts(c, pos)) continue;
        accepted.push_back(c);
        ++count;
    }
    std::string add = Orvana::Text::EncodeUtf8(accepted);
    _text.insert(static_cast<size_t>(_caret), add);
    _caret += static_cast<int>(add.size());
    _anchor = _caret;
    // Overtyping a selected "b" with "b" refreshes the label but raises no event.
    Changed(_text != before);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!_focused) return;
    ClearComposition(); // committed: the text arrives here
    Insert(utf8);
}

// Each event replaces the previous composition; an empty one cancels it. start is in code points.
void InputField::OnTextEditing(const std::string& composition, int start, int) {
    if (!_focused || ReadOnly || ContentType == EContentType::Password || ContentType == EContentType::Pin)
        return;
    // A repeat of the current state is ignored, which avoids a needless refresh and blink restart.
    if (composition == _composition && start == detail::CodePointCount(_composition, _compositionCursor))
        return;
    _composition = composition;
    // Converts start from code points to bytes: 1 in a text of two 3 byte characters gives 3. A
    // negative start puts the cursor at the end.
    int cursor = 0;
    for (int i = 0; i < start && cursor < static_cast<int>(_composition.size()); ++i)
        cursor = detail::NextCodePoint(_composition, cursor);
    _compositionCursor = start < 0 ? static_cast<int>(_composition.size()) : cursor;
    // A composition is not yet part of the value, so listeners are not told.
    Changed(false);
}

void InputField::ClearComposition() {
    if (_composition.empty()) return;
    _composition.clear();
    _compositionCursor = 0;
    UpdateLabel();
}

// Takes and returns a byte offset in _text. Moving above the first line gives the start of the
// text, below the last line its end.
int InputField::MoveLine(int pos, int lines) {
    if (!TextComponent) return pos;
    const auto* layout = TextComponent->Layout();
    if (layout->Lines.empty()) return pos;
    auto c = layout->CaretAt(static_cast<uint32_t>(ToDisplay(pos)));
    int target = static_cast<int>(c.Line) + lines;
    if (target < 0) return 0;
    if (target >= static_cast<int>(layout->Lines.size())) return static_cast<int>(_text.size());
    const auto& l = layout->Lines[static_cast<size_t>(target)];
    // Probes the middle of the target line's height at the caret's present x, so the hit falls on
    // that line.
    return FromDisplay(static_cast<int>(layout->IndexAtPoint(c.X, l.Top + l.Height / 2)));
}

// Returns true when the key has been used up here, and false when it is left to the caller.
bool InputField::OnKeyDown(const KeyEventData& k) {
    using Platform::EKey;
    if (!_focused) return false;
    // While composing, the input method owns the keys: they edit the composition, not the text.
    if (ShowsComposition()) return true;
    int a = std::min(_caret, _anchor), b = std::max(_caret, _anchor);
    bool sel = a != b;
    bool secret = ContentType == EContentType::Password || ContentType == EContentType::Pin;
    if (k.Ctrl()) {
        switch (k.Key) {
        case EKey::A:
            SelectAll();
            return true;
        case EKey::C:
            // Secret text never reaches the clipboard, yet the key still counts as handled.
            if (sel && !secret) Platform::Clipboard::SetText(SelectedText());
            return true;
        case EKey::X:
            if (sel && !secret && !ReadOnly) {
                Platform::Clipboard::SetText(SelectedText());
                DeleteSelection();
                Changed(true);
            }
            return true;
        case EKey::V:
            if (!ReadOnly) Insert(Platform::Clipboard::GetText());
            return true;
        default:
            // Other Ctrl combinations go on to the switch below, where Ctrl+Enter, for one, has a
            // meaning.
            break;
        }
    }
    switch (k.Key) {
    case EKey::Backspace:
    case EKey::Delete:
        if (ReadOnly) return true;
        // With nothing selected, the anchor moves one code point back or forward, which makes a
        // selection for DeleteSelection to remove. At the edge of the text the two offsets stay
        // equal and no change is reported.
        if (!sel) {
            if (k.Key == EKey::Backspace)
                _anchor = detail::PrevCodePoint(_text, _caret);
            else
                _anchor = detail::NextCodePoint(_text, _caret);
        }
        if (_anchor != _caret) {
            DeleteSelection();
            Changed(true);
        }
        return true;
    case EKey::Left:
        // Without Shift, an arrow first collapses the selection to its edge on that side: Left to
        // the start, Right to the end.
        if (sel && !k.Shift())
            SetCaretPosition(a);
        else
            SetCaretPosition(detail::PrevCodePoint(_text, _caret), k.Shift());
        return true;
    case EKey::Right:
        if (sel && !k.Shift())
            SetCaretPosition(b);
        else
            SetCaretPosition(detail::NextCodePoint(_text, _caret), k.Shift());
        return true;
    case EKey::Up:
    case EKey::Down:
        // A single line has no line to move to, so Up goes to the start and Down to the end.
        if (!IsMultiLine())
            SetCaretPosition(k.Key == EKey::Up ? 0 : static_cast<int>(_text.size()), k.Shift());
        else
            SetCaretPosition(MoveLine(_caret, k.Key == EKey::Up ? -1 : 1), k.Shift());
        return true;
    case EKey::Home:
        SetCaretPosition(0, k.Shift());
        return true;
    case EKey::End:
        SetCaretPosition(static_cast<int>(_text.size()), k.Shift());
        return true;
    case EKey::Return:
    case EKey::KeypadEnter:
        // In this mode plain Enter types a line break, while Ctrl+Enter ends the edit and submits.
        if (LineType == ELineType::MultiLineNewline && !k.Ctrl()) {
            Insert("\n");
            return true;
        }
        // The edit closes first, so OnEndEdit listeners run before OnSubmitText ones.
        EndEdit(EEndEditReason::Enter);
        OnSubmitText.Invoke(_text);
        return true;
    case EKey::Escape:
        // Keeps the text as edited; only the recorded reason tells this from other endings.
        EndEdit(EEndEditReason::Escape);
        return true;
    case EKey::Tab:
        // The event system moves the focus on; the edit ends when this field is deselected.
        if (Selectable* next = FindNext(k.Shift()); !next || next == this) {
            // With no other field to move to, no deselection would follow, so the edit ends here.
            EndEdit(EEndEditReason::Tab);
            return true;
        }
        // Left unhandled so that the focus can move; OnDeselect then calls EndEdit, which turns
        // FocusLost into Tab.
        return false;
    default:
        return false;
    }
}

} // namespace Orvana::UI
