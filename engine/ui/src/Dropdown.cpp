/*
 * Shows the chosen option in a caption and, on demand, builds a list of rows under the root
 * canvas, with a sheet behind it that catches outside clicks. Show creates these objects and Hide
 * destroys them, so no rows exist while the list is closed. Arrow keys move only the highlight; a
 * row click, Enter or Space closes the list and then hands the index to SetValue.
 */
#include "Orvana/UI/Dropdown.h"

#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CheckMark.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/Layout.h"
#include "Orvana/UI/ScrollRect.h"
#include "Orvana/UI/UIPalette.h"

#include <algorithm>

namespace Orvana::UI {

void Dropdown::RefreshShownValue() {
    // A value outside the options leaves o null, which blanks the caption and switches its picture
    // off.
    const OptionData* o = _value >= 0 && _value < static_cast<int>(Options.size())
                              ? &Options[static_cast<size_t>(_value)]
                              : nullptr;
    if (CaptionText) CaptionText->SetText(o ? o->Text : std::string());
    if (CaptionImage) {
        CaptionImage->SetSprite(o ? o->Image.Get() : nullptr);
        CaptionImage->SetEnabled(o && o->Image);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts)
        Options.emplace_back(t);
    RefreshShownValue();
}
void Dropdown::ClearOptions() {
    Options.clear();
    _value = 0;
    RefreshShownValue();
}

// With three options a request for 7 becomes 2 and -1 becomes 0; with no options the value is 0.
void Dropdown::Set(int v, bool notify) {
    if (!Options.empty())
        v = std::clamp(v, 0, static_cast<int>(Options.size()) - 1);
    else
        v = 0;
    if (v == _value) {
        // The options may have changed under an unchanged index, so the caption is refreshed, but
        // listeners are not called.
        RefreshShownValue();
        return;
    }
    // Stored before the event, so that a listener reading the dropdown finds the new value.
    _value = v;
    RefreshShownValue();
    if (notify) OnValueChanged.Invoke(_value);
}

void Dropdown::OnPointerClick(PointerEventData& d) {
    if (d.Button != PointerEventData::EButton::Left || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    // The list and the sheet hang under the root canvas, not under this object, so they would stay
    // on screen without this.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || Options.empty()) return;
    auto* canvas = GetSceneObject()->GetComponentInParent<Canvas>();
    if (!canvas) return;
    SceneObject* root = canvas->RootCanvas()->GetSceneObject();

    // A transparent sheet over the screen: a click anywhere outside the list closes it.
    SceneObject* blocker = SceneObject::Create("Blocker", root);
    blocker->AddComponent<LayoutElement>()->IgnoreLayoutFlag = true;
    blocker->GetTransform().StretchToParent();
    auto* bi = blocker->AddComponent<Image>();
    bi->SetColor(Color::Clear());
    auto* bb = blocker->AddComponent<Button>();
    bb->Transition = Selectable::ETransition::None;
    bb->Navigation = Selectable::ENavigation::None;
    // The click handlers can outlive the dropdown, so they hold a Ref and test it before each use.
    Ref<Dropdown> self(this);
    bb->OnClick.Add([self] {
        if (self) self.Get()->Hide();
    });
    _blocker = blocker;

    // Colours are taken from the palette at each opening, so a palette change shows the next time
    // the list opens.
    if (PaletteColors) {
        const UIPalette& p = UIPalette::Current();
        ListColor = p.Border;
        ItemColor = p.Surface;
        ItemHighlightColor = p.Highlight;
        ItemTextColor = p.SurfaceText;
    }
    Rect own = GetTransform().WorldRect();
    Rect rootRect = root->GetTransform().WorldRect();
    constexpr float FRAME = 2, MARGIN = 4;
    float full = ItemHeight * static_cast<float>(Options.size()) + 2 * FRAME;
    // World y grows upward, so the room below is measured from the dropdown's lower edge and the
    // room above from its upper edge.
    float below = own.y - rootRect.y - MARGIN, above = rootRect.yMax() - own.yMax() - MARGIN;
    float height = std::min(full, std::max(MaxListHeight, ItemHeight + 2 * FRAME));
    // Opens downward if the list fits there or if there is at least as much room as above. With a
    // height of 200, 120 below and 300 above, it opens upward.
    bool down = height <= below || below >= above;
    // Cut to the room on the chosen side, but never under one row plus its frame: with rows of 30
    // and only 10 units of room the height is still 34.
    height = std::max(std::min(height, down ? below : above), std::min(full, ItemHeight + 2 * FRAME));
    float top = down ? own.y : own.yMax() + height;

    SceneObject* list = SceneObject::Create("Dropdown List", root);
    list->AddComponent<LayoutElement>()->IgnoreLayoutFlag = true; // a root canvas may lay out its children
    Transform& lt = list->GetTransform();
    lt.SetAnchors({0, 0}, {0, 0});
    // The pivot is the upper left corner, which is why top is the list's upper edge in both
    // directions.
    lt.SetPivot({0, 1});
    lt.SetSizeDelta({own.width, height});
    // Placed by its world point, which holds whichever way the interface is mirrored.
    lt.SetLocalPosition(root->GetTransform().WorldToLocal({own.x, top}));
    list->AddComponent<Image>()->SetColor(ListColor);
    _list = list;

    // Rows sit in a clipped viewport; a list longer than the box scrolls.
    SceneObject* viewport = SceneObject::Create("Viewport", list);
    viewport->GetTransform().StretchToParent();
    // On stretched anchors a negative size is an inset: -4 leaves a frame of 2 on each side,
    // through which the list's own colour shows.
    viewport->GetTransform().SetSizeDelta({-2 * FRAME, -2 * FRAME});
    viewport->AddComponent<RectMask2D>();
    SceneObject* content = SceneObject::Create("Content", viewport);
    Transform& ct = content->GetTransform();
    ct.SetAnchors({0, 1}, {1, 1});
    ct.SetPivot({0.5f, 1});
    ct.SetSizeDelta({0, ItemHeight * static_cast<float>(Options.size())});
    _items = content;
    // A scroll view is added only when rows are cut off; Highlight relies on its absence to skip
    // scrolling.
    if (full > height) {
        auto* scroll = list->AddComponent<ScrollRect>();
        scroll->Viewport = viewport;
        scroll->Content = content;
        scroll->Horizontal = false;
        scroll->MovementType = ScrollRect::EMovementType::Clamped;
        scroll->ScrollSensitivity = ItemHeight;
    }

    float fontSize = CaptionText ? CaptionText->FontSize() : 14;
    // Rows are laid out from the left; a right-to-left interface mirrors them.
    for (size_t i = 0; i < Options.size(); ++i) {
        SceneObject* item =
            SceneObject::Create("Item " + std::to_string(i) + ": " + Options[i].Text, content);
        Transform& it = item->GetTransform();
        it.SetAnchors({0, 1}, {1, 1});
        it.SetPivot({0.5f, 1});
        it.SetSizeDelta({0, ItemHeight});
        // Rows hang from the content's top edge: with rows of 30, row 2 sits at -60.
        it.SetAnchoredPosition({0, -ItemHeight * static_cast<float>(i)});
        item->AddComponent<Image>();
        auto* b = item->AddComponent<Button>();
        ColorBlock cb;
        cb.HighlightedColor = Color::Lerp(Color::White(), ItemHighlightColor, 0.6f);
        b->SetColors(cb);
        int index = static_cast<int>(i);
        b->OnClick.Add([self, index] {
            if (!self) return;
            // Closed before the value changes, so that code run by SetValue finds the list gone
            // and may open it again.
            self.Get()->Hide();
            self.Get()->SetValue(index);
        });
        // The current choice carries a check mark at the row's start.
        float mark = std::max(12.f, fontSize);
        if (index == _value) {
            SceneObject* check = SceneObject::Create("Item Checkmark", item);
            Transform& ck = check->GetTransform();
            ck.SetAnchors({0, 0.5f}, {0, 0.5f});
            ck.SetPivot({0, 0.5f});
            ck.SetSizeDelta({mark, mark});
            ck.SetAnchoredPosition({8, 0});
            auto* glyph = check->AddComponent<CheckMark>();
            // Leaves the row's own image as the hit for the pointer.
            glyph->RaycastTarget = false;
            glyph->SetColor(PaletteColors ? UIPalette::Current().Accent : ItemTextColor);
        }
        float indent = 16 + mark;
        if (Options[i].Image) {
            SceneObject* icon = SceneObject::Create("Item Image", item);
            Transform& ic = icon->GetTransform();
            float side = std::max(0.f, ItemHeight - 8);
            ic.SetAnchors({0, 0.5f}, {0, 0.5f});
            ic.SetPivot({0, 0.5f});
            ic.SetSizeDelta({side, side});
            ic.SetAnchoredPosition({indent, 0});
            auto* ii = icon->AddComponent<UI::Image>();
            ii->SetSprite(Options[i].Image.Get());
            ii->PreserveAspect = true;
            ii->RaycastTarget = false;
            indent += side + 8;
        }
        SceneObject* label = SceneObject::Create("Item Label", item);
        label->GetTransform().StretchToParent();
        // Width and offset together give a left gap of indent and a right gap of 10. With an
        // indent of 30 the label is 40 narrower and its centre moves 10 to the right.
        label->GetTransform().SetSizeDelta({-indent - 10, 0});
        label->GetTransform().SetAnchoredPosition({(indent - 10) / 2, 0});
        auto* t = label->AddComponent<Text>();
        t->RaycastTarget = false;
        t->SetFontSize(fontSize);
        t->SetColor(ItemTextColor);
        t->SetAlignment(ETextAnchor::MiddleStart);
        t->SetText(Options[i].Text);
    }
    // Comes last because it needs all the rows and the scroll view: it paints the rows and brings
    // the current choice into view.
    Highlight(_value);
}

// Returns null for a closed list as well as for an index out of range.
SceneObject* Dropdown::Item(int i) const {
    if (!_items || i < 0 || i >= _items->ChildCount()) return nullptr;
    return _items->Child(i);
}

int Dropdown::ItemCount() const {
    return _items ? _items->ChildCount() : 0;
}

void Dropdown::Highlight(int index) {
    int count = ItemCount();
    if (count == 0) return;
    // Clamped rather than wrapped, so the arrow keys stop at the first and last rows.
    _highlighted = std::clamp(index, 0, count - 1);
    for (int i = 0; i < count; ++i)
        if (auto* img = Item(i)->GetComponent<Image>())
            img->SetColor(i == _highlighted ? ItemHighlightColor : ItemColor);
    if (auto* scroll = _list ? _list->GetComponent<ScrollRect>() : nullptr)
        scroll->ScrollIntoView(Item(_highlighted));
}

bool Dropdown::OnKeyDown(const KeyEventData& k) {
    // While closed, keys are refused, so the event system can use them for navigation or submit.
    if (!IsExpanded()) return false;
    using Platform::EKey;
    switch (k.Key) {
    case EKey::Up:
        Highlight(_highlighted - 1);
        return true;
    case EKey::Down:
        Highlight(_highlighted + 1);
        return true;
    case EKey::Home:
        Highlight(0);
        return true;
    case EKey::End:
        Highlight(static_cast<int>(Options.size()) - 1);
        return true;
    case EKey::Tab:
        Hide();
        return false; // and the focus moves on as usual
    default:
        break;
    }
    if (Platform::IsEnterKey(k.Key) || k.Key == EKey::Space) {
        int chosen = _highlighted;
        Hide();
        SetValue(chosen);
        return true;
    }
    return false;
}

// May be called when nothing is open, since each ref is tested before use.
void Dropdown::Hide() {
    _items.Reset();
    for (Ref<SceneObject>* r : {&_list, &_blocker}) {
        if (*r) {
            // Deactivated first, so that it stops showing and taking hits at once, whenever the
            // destruction takes effect.
            r->Get()->SetActive(false);
            Object::Destroy(r->Get());
        }
        r->Reset();
    }
}

} // namespace Orvana::UI
