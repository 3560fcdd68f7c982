#pragma once
// Registration of the application's types with the scene runtime's type registry. Call after
// Orvana::RegisterCoreTypes(), from the executable's start-up and from tests; calling it again
// refreshes the same entries.
namespace Orvana::App {

void RegisterAppTypes();

// One function per folder, each defined in that folder's *Types.cpp.
void RegisterUtilsTypes();
void RegisterDataTypes();
void RegisterUIContentTypes();
void RegisterSerializationTypes();
void RegisterSystemsTypes();
void RegisterWebTypes(); // Systems/Web, Systems/Data, Systems/EditMode, Remoting
void RegisterAccountsTypes();
void RegisterEditModeTypes();

} // namespace Orvana::App
