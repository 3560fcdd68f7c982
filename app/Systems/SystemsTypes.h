#pragma once
// Registration of the service registry and the services. Called from RegisterAppTypes, after the folders this
// one builds on.
namespace Orvana::App {

void RegisterSystemsTypes();

} // namespace Orvana::App
