#include "AppTypes.h"
#include "UI/FrameworkTypes.h"

namespace Orvana::App {

void RegisterAppTypes() {
    // Bases before derived classes: folders that others build on come first.
    RegisterUtilsTypes();
    RegisterDataTypes();
    RegisterUIContentTypes();
    RegisterSerializationTypes();
    RegisterSystemsTypes();
    RegisterWebTypes();
    RegisterFrameworkTypes();
    RegisterAccountsTypes();
    RegisterEditModeTypes();
}

} // namespace Orvana::App
