#include "AppTypes.h"
#include "UI/FrameworkTypes.h"

namespace Orvana::App {

void RegisterAppTypes() {
    // Bases before derived classes: folders that others build on come first.
    RegisterUtilsTypes();
    RegisterDataTypes();
    RegisterSerializationTypes();
    RegisterSystemsTypes();
    RegisterWebTypes();
    RegisterFrameworkTypes();
    // The lesson views build on the menu stack and the colour presets.
    RegisterUIContentTypes();
}

} // namespace Orvana::App
