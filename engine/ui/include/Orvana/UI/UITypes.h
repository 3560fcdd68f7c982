#pragma once
// Registers the UI kit's components and assets with the type registry, and the .png loader
// that makes pictures loadable as sprites.
namespace Orvana::UI {
void RegisterUITypes();
} // namespace Orvana::UI
