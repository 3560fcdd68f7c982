/*
 * Turns a left click on a label into an event carrying the id of the link under the pointer.
 * OnPointerClick() passes the screen position to LinkAt(), which looks it up in the label's text
 * layout; an empty string stands for no link, so no event is sent.
 */
#include "Orvana/UI/TextLinks.h"

#include "Orvana/Core/Serialization.h"
#include "Orvana/Text/TextLayout.h"
#include "Orvana/UI/Graphics.h"
#include "UIInternal.h"

#include <cmath>

namespace Orvana::UI {

std::string TextLinks::LinkAt(Vector2 screen) {
    // An explicit Target wins; without one, the Text on this same object is used.
    Text* label = Target ? Target.Get() : GetComponent<Text>();
    if (!label) return {};
    const Orvana::Text::TextLayout* layout = label->Layout();
    Render::Rect r;
    if (!layout || !detail::ScreenRect(*label->GetSceneObject(), r)) return {};
    // The layout is in pixels from the label's (rounded) top-left corner, as it is drawn.
    int link = layout->LinkAt(screen.x - std::round(r.X), screen.y - std::round(r.Y));
    if (link < 0 || link >= static_cast<int>(layout->LinkIds.size())) return {};
    return layout->LinkIds[static_cast<size_t>(link)];
}

void TextLinks::OnPointerClick(PointerEventData& d) {
    if (d.Button != PointerEventData::EButton::Left) return;
    std::string id = LinkAt(d.Position);
    if (!id.empty()) OnLinkClicked.Invoke(id);
}

void RegisterTextLinksType() {
    TypeBuilder<TextLinks>("TextLinks")
        .Base<Component>()
        .Field("Target", &TextLinks::Target)
        .Field("OnLinkClicked", &TextLinks::OnLinkClicked);
}

} // namespace Orvana::UI
