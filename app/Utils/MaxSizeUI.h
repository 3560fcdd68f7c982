#pragma once
// Caps the width and/or height of its own rectangle during the layout pass. Anchor capped
// rectangles at one point, so that the size delta is the size.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Layout.h>

class MaxSizeUI : public Orvana::Component, public Orvana::UI::ILayoutSelfController {
public:
    bool UseMaxWidth = false;
    float MaxWidth = 0;
    bool UseMaxHeight = false;
    float MaxHeight = 0;

    Orvana::Transform& rectTransform();

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void SetDirty();

private:
    Orvana::Transform* m_Rect = nullptr;
};

void RegisterMaxSizeUIType();
