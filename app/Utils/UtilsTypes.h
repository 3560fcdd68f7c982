#pragma once
// Registration of singletons, set-up, dispatcher, colour presets, layout helpers, display and platform
// switches. Called from RegisterAppTypes, after the folders this one builds on.
namespace Orvana::App {

void RegisterUtilsTypes();

} // namespace Orvana::App
