#pragma once
// Registration of modules, pages and content items. Called from RegisterAppTypes, after the folders this one
// builds on.
namespace Orvana::App {

void RegisterDataTypes();

} // namespace Orvana::App
