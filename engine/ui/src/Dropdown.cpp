#include "Orvana/UI/Dropdown.h"

#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/Graphics.h"

#include <algorithm>

namespace Orvana::UI {

void Dropdown::RefreshShownValue() {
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

void Dropdown::Set(int v, bool notify) {
    if (!Options.empty())
        v = std::clamp(v, 0, static_cast<int>(Options.size()) - 1);
    else
        v = 0;
    if (v == _value) {
        RefreshShownValue();
        return;
    }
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
    blocker->GetTransform().StretchToParent();
    auto* bi = blocker->AddComponent<Image>();
    bi->SetColor(Color::Clear());
    auto* bb = blocker->AddComponent<Button>();
    bb->Transition = Selectable::ETransition::None;
    bb->Navigation = Selectable::ENavigation::None;
    Ref<Dropdown> self(this);
    bb->OnClick.Add([self] {
        if (self) self.Get()->Hide();
    });
    _blocker = blocker;

    Rect own = GetTransform().WorldRect();
    Rect rootRect = root->GetTransform().WorldRect();
    float height = ItemHeight * static_cast<float>(Options.size()) + 4;
    float top = own.y;                                        // below the control
    if (top - height < rootRect.y) top = own.yMax() + height; // no room below: open upwards

    SceneObject* list = SceneObject::Create("Dropdown List", root);
    Transform& lt = list->GetTransform();
    lt.SetAnchors({0, 0}, {0, 0});
    lt.SetPivot({0, 1});
    lt.SetSizeDelta({own.width, height});
    lt.SetAnchoredPosition({own.x - rootRect.x, top - rootRect.y});
    list->AddComponent<Image>()->SetColor(ListColor);
    list->AddComponent<RectMask2D>();
    _list = list;

    float fontSize = CaptionText ? CaptionText->FontSize() : 14;
    for (size_t i = 0; i < Options.size(); ++i) {
        SceneObject* item = SceneObject::Create("Item " + std::to_string(i) + ": " + Options[i].Text, list);
        Transform& it = item->GetTransform();
        it.SetAnchors({0, 1}, {1, 1});
        it.SetPivot({0.5f, 1});
        it.SetSizeDelta({-4, ItemHeight});
        it.SetAnchoredPosition({0, -2 - ItemHeight * static_cast<float>(i)});
        item->AddComponent<Image>();
        auto* b = item->AddComponent<Button>();
        ColorBlock cb;
        cb.HighlightedColor = {0.92f, 0.94f, 1, 1};
        b->SetColors(cb);
        int index = static_cast<int>(i);
        b->OnClick.Add([self, index] {
            if (!self) return;
            self.Get()->Hide();
            self.Get()->SetValue(index);
        });
        float indent = 10;
        if (Options[i].Image) {
            SceneObject* icon = SceneObject::Create("Item Image", item);
            Transform& ic = icon->GetTransform();
            ic.SetAnchors({0, 0.5f}, {0, 0.5f});
            ic.SetPivot({0, 0.5f});
            float side = std::max(0.f, ItemHeight - 8);
            ic.SetSizeDelta({side, side});
            ic.SetAnchoredPosition({8, 0});
            auto* ii = icon->AddComponent<UI::Image>();
            ii->SetSprite(Options[i].Image.Get());
            ii->PreserveAspect = true;
            ii->RaycastTarget = false;
            indent = 16 + side;
        }
        SceneObject* label = SceneObject::Create("Item Label", item);
        label->GetTransform().StretchToParent();
        label->GetTransform().SetSizeDelta({-indent - 10, 0});
        label->GetTransform().SetAnchoredPosition({(indent - 10) / 2, 0});
        auto* t = label->AddComponent<Text>();
        t->RaycastTarget = false;
        t->SetFontSize(fontSize);
        t->SetColor(ItemTextColor);
        t->SetAlignment(ETextAnchor::MiddleStart);
        t->SetText(Options[i].Text);
    }
    Highlight(_value);
}

void Dropdown::Highlight(int index) {
    if (!_list) return;
    int count = _list->ChildCount();
    if (count == 0) return;
    _highlighted = std::clamp(index, 0, count - 1);
    for (int i = 0; i < count; ++i)
        if (auto* img = _list->Child(i)->GetComponent<Image>())
            img->SetColor(i == _highlighted ? ItemHighlightColor : ItemColor);
}

bool Dropdown::OnKeyDown(const KeyEventData& k) {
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

void Dropdown::Hide() {
    for (Ref<SceneObject>* r : {&_list, &_blocker}) {
        if (*r) {
            r->Get()->SetActive(false);
            Object::Destroy(r->Get());
        }
        r->Reset();
    }
}

} // namespace Orvana::UI
