#pragma once
// Shows a translated toast or dialog when Show() is called: a button's authored OnClick can raise
// one without code of its own.
#include "Orvana/Core/Component.h"

#include <string>

namespace Orvana::UI {

class PopupMessage : public Component {
public:
    enum class EKind { Toast, ErrorToast, Dialog };
    EKind Kind = EKind::Toast;
    std::string MessageTerm;
    std::string TitleTerm;        // dialogs
    std::string ButtonTerm;       // dialogs: the default button
    std::string SecondButtonTerm; // dialogs: none when empty

    void Show();
};

void RegisterPopupMessageType();

} // namespace Orvana::UI
