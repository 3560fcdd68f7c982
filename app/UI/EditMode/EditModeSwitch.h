#pragma once
// Sets the process-wide edit-mode flag when its screen is shown; the flag picks the text size of
// content (the teacher's preview reads smaller).
#include <Orvana/Core/Component.h>

namespace Orvana::UI::EditMode {

class EditModeSwitch : public Orvana::Component {
public:
    bool TurnTo = false;
    inline static bool IsEditMode = false;

protected:
    void OnEnable() override { IsEditMode = TurnTo; }
};

void RegisterEditModeSwitchType();

} // namespace Orvana::UI::EditMode
