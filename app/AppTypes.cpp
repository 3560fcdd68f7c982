#include "AppTypes.h"

#include "Data/DataTypes.h"
#include "Remoting/RemotingTypes.h"
#include "Screenshots/ScreenshotsTypes.h"
#include "Serialization/SerializationTypes.h"
#include "Systems/SystemsTypes.h"
#include "UI/UITypes.h"
#include "Utils/UtilsTypes.h"

namespace Orvana::App {

void RegisterAppTypes() {
    // Layers in their build order, so bases come before the classes derived from them.
    RegisterUtilsTypes();
    RegisterDataTypes();
    RegisterSystemsTypes();
    RegisterSerializationTypes();
    RegisterRemotingTypes();
    RegisterAppUITypes();
    RegisterScreenshotsTypes();
}

} // namespace Orvana::App
