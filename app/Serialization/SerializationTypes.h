#pragma once
// Registration of the modification document's writer and reader. Called from RegisterAppTypes, after the
// folders this one builds on.
namespace Orvana::App {

void RegisterSerializationTypes();

} // namespace Orvana::App
