#include "UI/Menu/KeyboardNavigation.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI {

void RegisterKeyboardNavigationType() {
    TypeBuilder<KeyboardNavigation>("KeyboardNavigation")
        .Base<::Utils::FixedBehaviour>()
        .Field("NextElement", &KeyboardNavigation::NextElement)
        .Field("SimulateButton", &KeyboardNavigation::SimulateButton)
        .Method("Next", &KeyboardNavigation::Next)
        .Method("Activate", &KeyboardNavigation::Activate)
        .Method("Submit", &KeyboardNavigation::Submit)
        .Method("OnEndEdit", &KeyboardNavigation::OnEndEdit);
}

} // namespace Orvana::UI
