#pragma once
// Registration of the application's types with the scene runtime's type registry. Call after
// Orvana::RegisterCoreTypes(), from the executable's start-up and from tests; calling it again
// refreshes the same entries. Each folder registers its own classes (its <Folder>Types.h).
namespace Orvana::App {

void RegisterAppTypes();

} // namespace Orvana::App
