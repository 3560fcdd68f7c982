#pragma once
// Registration of content views, menus, validation, tooltips and animation. Called from RegisterAppTypes,
// after the folders this one builds on.
namespace Orvana::App {

void RegisterAppUITypes();

} // namespace Orvana::App
