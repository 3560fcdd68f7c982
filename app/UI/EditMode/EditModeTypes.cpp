// Registers the catalogue, page list and publishing screens.
#include "AppTypes.h"
#include "UI/EditMode/UpdateModificationsButton.h"

namespace Orvana::App {

void RegisterEditModeTypes() {
    using namespace Orvana::UI::EditMode;
    RegisterUpdateModificationsButtonType();
}

} // namespace Orvana::App
