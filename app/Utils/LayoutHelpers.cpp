// MaxSizeUI, ChildLimitedLayoutElement, AspectRatioFix.
#include "Utils/AspectRatioFix.h"
#include "Utils/ChildLimitedLayoutElement.h"
#include "Utils/MaxSizeUI.h"

#include <Orvana/Core/SceneObject.h>

#include <algorithm>

Orvana::Transform& MaxSizeUI::rectTransform() {
    if (!m_Rect) m_Rect = &GetTransform();
    return *m_Rect;
}

void MaxSizeUI::SetDirty() {
    if (IsActiveAndEnabled()) Orvana::UI::LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

void MaxSizeUI::OnDisable() {
    Orvana::UI::LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

void MaxSizeUI::SetLayoutHorizontal() {
    auto& rect = rectTransform();
    if (UseMaxWidth && rect.SizeDelta().x > MaxWidth)
        rect.SetSizeWithCurrentAnchors(Orvana::Transform::Axis::Horizontal, MaxWidth);
}

void MaxSizeUI::SetLayoutVertical() {
    auto& rect = rectTransform();
    if (UseMaxHeight && rect.SizeDelta().y > MaxHeight)
        rect.SetSizeWithCurrentAnchors(Orvana::Transform::Axis::Vertical, MaxHeight);
}

float ChildLimitedLayoutElement::PreferredHeight() const {
    const Orvana::SceneObject* self = GetSceneObject();
    if (!self || self->ChildCount() == 0) return PreferredHeightValue;
    return std::min(PreferredHeightValue, self->Child(0)->GetTransform().Size().y);
}

namespace Utils {

void AspectRatioFix::Start() {
    _ratioFitter = GetComponent<Orvana::UI::AspectRatioFitter>();
    _image = GetComponent<Orvana::UI::Image>();
    _rawImage = GetComponent<Orvana::UI::RawImage>();
}

void AspectRatioFix::Fix() {
    if (!_ratioFitter) return;
    if (_image)
        if (Orvana::UI::Sprite* sprite = _image->GetSprite();
            sprite && sprite->Texture && sprite->Texture->Height() > 0)
            _ratioFitter->SetAspectRatio(static_cast<float>(sprite->Texture->Width()) /
                                         sprite->Texture->Height());
    if (_rawImage)
        if (Orvana::UI::Texture2D* texture = _rawImage->TextureRef.Get(); texture && texture->Height() > 0)
            _ratioFitter->SetAspectRatio(static_cast<float>(texture->Width()) / texture->Height());
}

} // namespace Utils
