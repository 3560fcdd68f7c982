/*
 * Draws a page title plain, or struck through and faded. Set stores the state and redraws; the
 * localisation callback runs ApplyText too, so a new translation is drawn with the stored state.
 */
#include "UI/EditMode/SetChapterTextProperties.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::EditMode {

void SetChapterTextProperties::Awake() {
    // The flag keeps the callback from being added twice and tells OnDestroy whether there is one
    // to remove.
    if (Localize && !_subscribed) {
        Localize->OnLocalize.Add(this, &SetChapterTextProperties::ApplyText);
        _subscribed = true;
    }
}

void SetChapterTextProperties::OnDestroy() {
    if (Localize && _subscribed) Localize->OnLocalize.Remove(this, &SetChapterTextProperties::ApplyText);
    _subscribed = false;
}

void SetChapterTextProperties::Set(bool state) {
    _state = state;
    ApplyText();
    const float alpha = state ? EnabledAlpha : DisabledAlpha;
    if (ColorSet) ColorSet->Alpha = alpha;
    if (TextMesh) {
        Color c = TextMesh->GetColor();
        c.a = alpha;
        TextMesh->SetColor(c);
    }
}

void SetChapterTextProperties::ApplyText() {
    if (!TextMesh) return;
    // The plain text is the translation when there is one, else the label's text without tags.
    std::string plain = Localize ? Localize->Translation() : TextMesh->GetText();
    // Without a translation the label's own text is the source, so an earlier pair of tags must
    // come off or they would nest. The tags take 3 and 4 characters: a struck "Intro" is 12 long,
    // and substr(3, 5) returns "Intro".
    if (!Localize && plain.rfind("<s>", 0) == 0 && plain.size() >= 7 && plain.ends_with("</s>"))
        plain = plain.substr(3, plain.size() - 7);
    TextMesh->SetRichText(true);
    TextMesh->SetText(_state ? plain : "<s>" + plain + "</s>");
}

void RegisterSetChapterTextPropertiesType() {
    using T = SetChapterTextProperties;
    TypeBuilder<T>("SetChapterTextProperties")
        .Base<Component>()
        .Field("TextMesh", &T::TextMesh)
        .Field("ColorSet", &T::ColorSet)
        .Field("Localize", &T::Localize)
        .Field("EnabledAlpha", &T::EnabledAlpha)
        .Field("DisabledAlpha", &T::DisabledAlpha)
        .Method("Set", &T::Set);
}

} // namespace Orvana::UI::EditMode
