#pragma once
// Keeps a reading column at most MaxWidth wide and Margin inside its parent on each side, so
// lines stay readable on wide screens and fill narrow ones.
#include <Orvana/Core/Component.h>

namespace Orvana::UI::PlayMode {

class ReadingColumn : public Orvana::Component {
public:
    float MaxWidth = 900;
    float Margin = 0;

    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

void RegisterReadingColumnType();

} // namespace Orvana::UI::PlayMode
