#pragma once
// Keeps its object's rect and everything inside it placed as authored while a right-to-left
// language mirrors the rest of the interface (media controls, formulas, a map of the lab).
#include "Orvana/Core/Component.h"

namespace Orvana::UI {

class KeepLeftToRight : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterKeepLeftToRightType();

} // namespace Orvana::UI
