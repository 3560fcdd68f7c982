#pragma once
// Registration of the screenshot runner and steps. Called from RegisterAppTypes, after the folders this one
// builds on.
namespace Orvana::App {

void RegisterScreenshotsTypes();

} // namespace Orvana::App
