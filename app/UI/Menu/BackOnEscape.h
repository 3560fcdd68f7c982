#pragma once
// Escape goes one step back: in the innermost shown menu controller under this object (a popup,
// then its screen, then the area). The main menu itself is not closed, and a modal dialog that is
// open handles Escape itself.
#include <Orvana/Core/Component.h>

namespace UI::Menu {

class BackOnEscape : public Orvana::Component {
public:
    // One step back, as Escape does; false when there was nothing to go back from.
    bool GoBack();

protected:
    void Update() override;
};

void RegisterBackOnEscapeType();

} // namespace UI::Menu
