/*
 * Shows a short message whose texts are stored as localization terms, either as a toast or as a
 * modal dialog, and registers the component's fields and its Show method by name. The terms are
 * translated on each Show, so a popup uses what the localization manager returns at that moment.
 */
#include "Orvana/UI/PopupMessage.h"

#include "Orvana/Core/Serialization.h"
#include "Orvana/Localization/LocalizationManager.h"
#include "Orvana/UI/ModalDialog.h"
#include "Orvana/UI/Toast.h"

namespace Orvana::UI {

namespace {
std::string Translate(const std::string& term) {
    return Localization::LocalizationManager::Shared().GetTranslation(term).Text;
}
} // namespace

void PopupMessage::Show() {
    if (Kind != EKind::Dialog) {
        Toast::Show(Translate(MessageTerm),
                    Kind == EKind::ErrorToast ? Toast::EKind::Error : Toast::EKind::Info);
        return;
    }
    std::vector<std::string> buttons;
    for (const std::string* term : {&ButtonTerm, &SecondButtonTerm})
        if (!term->empty()) buttons.push_back(Translate(*term));
    // Both button terms may be empty; a literal OK, which is not translated, then gives the dialog
    // its one button.
    if (buttons.empty()) buttons.push_back("OK");
    ModalDialog::Show(Translate(TitleTerm), Translate(MessageTerm), buttons);
}

void RegisterPopupMessageType() {
    RegisterEnum<PopupMessage::EKind>({{"Toast", 0}, {"ErrorToast", 1}, {"Dialog", 2}});
    TypeBuilder<PopupMessage>("PopupMessage")
        .Base<Component>()
        .Field("Kind", &PopupMessage::Kind)
        .Field("MessageTerm", &PopupMessage::MessageTerm)
        .Field("TitleTerm", &PopupMessage::TitleTerm)
        .Field("ButtonTerm", &PopupMessage::ButtonTerm)
        .Field("SecondButtonTerm", &PopupMessage::SecondButtonTerm)
        .Method("Show", &PopupMessage::Show);
}

} // namespace Orvana::UI
