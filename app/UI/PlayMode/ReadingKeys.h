#pragma once
// The keys of the reading screen: Left and Page Up turn back a page, Right and Page Down turn
// forward, Escape goes back. Keys act only while the screen is on top (not under a preview).
#include "UI/Menu/Menu.h"
#include "UI/PlayMode/PlaymodeController.h"

#include <Orvana/Core/Component.h>

namespace Orvana::UI::PlayMode {

class ReadingKeys : public Orvana::Component {
public:
    Ref<PlaymodeController> Controller;
    Ref<::UI::Menu::Menu> Screen;
    // Nothing to go back to (a reading run from the command line): going back ends the run.
    bool QuitWhenNothingBehind = false;

    void Back();

protected:
    void Update() override;
};

void RegisterReadingKeysType();

} // namespace Orvana::UI::PlayMode
