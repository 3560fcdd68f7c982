#include "AppTypes.h"

namespace Orvana::App {

void RegisterAppTypes() {
    // Bases before derived classes: folders that others build on come first.
    RegisterUtilsTypes();
    RegisterSystemsTypes();
}

} // namespace Orvana::App
