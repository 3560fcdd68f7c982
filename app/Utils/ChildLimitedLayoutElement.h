#pragma once
// A layout element whose preferred height never exceeds the height of its first child.
#include <Orvana/UI/Layout.h>

class ChildLimitedLayoutElement : public Orvana::UI::LayoutElement {
public:
    float PreferredHeight() const override;
    float preferredHeight() const { return PreferredHeight(); }
    void setPreferredHeight(float value) { SetPreferredHeight(value); }
};

void RegisterChildLimitedLayoutElementType();
