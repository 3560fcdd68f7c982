#pragma once
// Registration of the UI framework, appearance, device settings and screenshot types (menus,
// validation, tooltips, animation, layout helpers, colour presets, performance, screenshot
// steps). Called from RegisterAppTypes.
namespace Orvana::App {

void RegisterFrameworkTypes();

} // namespace Orvana::App
