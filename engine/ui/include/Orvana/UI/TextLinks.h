#pragma once
// Makes the <link=ID> spans of the label on its object clickable: a click on one raises
// OnLinkClicked with its ID (a web address, a glossary term, a page id: the screen decides).
#include "Orvana/Core/Event.h"
#include "Orvana/UI/EventSystem.h"

#include <string>

namespace Orvana::UI {

class Text;

class TextLinks : public Component, public IPointerClickHandler {
public:
    Ref<Text> Target; // the label on this object when unset
    Event<std::string> OnLinkClicked;

    // The link ID at a screen point (pixels), or empty.
    std::string LinkAt(Vector2 screen);
    void OnPointerClick(PointerEventData& d) override;
};

void RegisterTextLinksType();

} // namespace Orvana::UI
