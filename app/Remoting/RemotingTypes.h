#pragma once
// Registration of remote values. Called from RegisterAppTypes, after the folders this one builds on.
namespace Orvana::App {

void RegisterRemotingTypes();

} // namespace Orvana::App
