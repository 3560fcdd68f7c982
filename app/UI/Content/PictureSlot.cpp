#include "UI/Content/PictureSlot.h"

#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/Layout.h>

#include <algorithm>
#include <cmath>

namespace Orvana::UI::Content {

void PictureSlot::Load(const Orvana::Data::AssetReference& reference, Orvana::UI::Image* target,
                       Orvana::UI::Sprite* placeholder) {
    Clear();
    _target = target;
    if (!target) return;
    if (!reference.IsSet()) {
        target->SetSprite(placeholder);
        return;
    }
    _name = reference.Name;
    _held = true;
    // Vector pictures are drawn for the box the widget has on screen. A view is often begun
    // before its first layout: its authored preferred height and the screen's width stand in.
    float scale = 1;
    if (Orvana::UI::Canvas* canvas = target->GetCanvas())
        scale = canvas->ScaleFactor();
    else if (auto roots = Orvana::UI::Canvas::RootCanvases(); !roots.empty())
        scale = roots.front()->ScaleFactor();
    Rect rect = target->GetSceneObject()->GetTransform().GetRect();
    float width = rect.width > 1 ? rect.width * scale : static_cast<float>(Orvana::UI::Canvas::ScreenWidth());
    float height = rect.height > 1 ? rect.height : 0;
    if (auto* element = target->GetSceneObject()->GetComponent<Orvana::UI::LayoutElement>();
        element && element->PreferredHeightValue > 0) {
        // Laid out by its group: the authored height holds, the width is the column's.
        height = element->PreferredHeightValue;
        width = static_cast<float>(Orvana::UI::Canvas::ScreenWidth());
    }
    int shownWidth = static_cast<int>(std::ceil(width));
    int shownHeight = static_cast<int>(std::ceil(height * scale));
    target->SetSprite(nullptr);
    Ref<Orvana::UI::Image> widget(target);
    Ref<Orvana::UI::Sprite> fallback(placeholder);
    _ticket = Media::PictureStore::Shared().Acquire(
        _name,
        [this, widget, fallback](Orvana::UI::Sprite* sprite) {
            _ticket = 0;
            if (!widget) return;
            widget->SetSprite(sprite ? sprite : fallback.Get());
            if (sprite)
                FitHeight(*widget, *sprite, 1e9f);
            else if (fallback)
                FitHeight(*widget, *fallback, PLACEHOLDER_HEIGHT);
        },
        shownWidth, shownHeight);
}

void PictureSlot::FitHeight(Orvana::UI::Image& widget, const Orvana::UI::Sprite& sprite, float cap) {
    // A wide picture in a tall box leaves bands above and below: the box shrinks to the
    // picture's own height at the column's width, never beyond the authored height.
    auto* element = widget.GetSceneObject()->GetComponent<Orvana::UI::LayoutElement>();
    SceneObject* parent = widget.GetSceneObject()->Parent();
    Vector2 size = sprite.Size();
    if (!element || !parent || size.x <= 0 || size.y <= 0) return;
    if (_authoredHeight < 0) _authoredHeight = element->PreferredHeightValue;
    float width = parent->GetTransform().GetRect().width;
    if (_authoredHeight <= 0 || width <= 1) return;
    float height = std::min({_authoredHeight, width * size.y / size.x, cap});
    if (std::fabs(element->PreferredHeightValue - height) < 0.5f) return;
    element->PreferredHeightValue = height;
    element->MinHeightValue = std::min(element->MinHeightValue, height);
    Orvana::UI::LayoutRebuilder::MarkLayoutForRebuild(widget.GetSceneObject());
}

void PictureSlot::Clear() {
    auto& store = Media::PictureStore::Shared();
    store.Cancel(_ticket);
    _ticket = 0;
    if (_target) {
        _target->SetSprite(nullptr);
        // The next picture starts from the authored box again.
        if (_authoredHeight >= 0)
            if (auto* element = _target->GetSceneObject()->GetComponent<Orvana::UI::LayoutElement>()) {
                element->PreferredHeightValue = _authoredHeight;
                element->MinHeightValue = _authoredHeight;
            }
    }
    _target.Reset();
    if (_held) store.Release(_name);
    _held = false;
    _name.clear();
}

} // namespace Orvana::UI::Content
