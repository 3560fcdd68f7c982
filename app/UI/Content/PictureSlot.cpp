#include "UI/Content/PictureSlot.h"

#include <Orvana/UI/Canvas.h>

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
    // Vector pictures are drawn for the width the widget has on screen.
    int shownWidth = 0;
    float width = target->GetSceneObject()->GetTransform().GetRect().width;
    if (width > 1) {
        float scale = 1;
        if (Orvana::UI::Canvas* canvas = target->GetCanvas()) scale = canvas->ScaleFactor();
        shownWidth = static_cast<int>(std::ceil(width * scale));
    }
    target->SetSprite(nullptr);
    Ref<Orvana::UI::Image> widget(target);
    Ref<Orvana::UI::Sprite> fallback(placeholder);
    _ticket = Media::PictureStore::Shared().Acquire(
        _name,
        [this, widget, fallback](Orvana::UI::Sprite* sprite) {
            _ticket = 0;
            if (widget) widget->SetSprite(sprite ? sprite : fallback.Get());
        },
        shownWidth, 0);
}

void PictureSlot::Clear() {
    auto& store = Media::PictureStore::Shared();
    store.Cancel(_ticket);
    _ticket = 0;
    if (_target) _target->SetSprite(nullptr);
    _target.Reset();
    if (_held) store.Release(_name);
    _held = false;
    _name.clear();
}

} // namespace Orvana::UI::Content
