#pragma once
// The built-in resource store: data assets, templates and media loaded by name from the content
// folder's "Resources" directory. Files: <Name>.asset (a data asset), <Name>.template (a tree of
// scene objects); other extensions go to loaders that other layers register (pictures, ...).
#include "Orvana/Core/Asset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Orvana::Resources {

// The content folder (the one holding "Resources" and "Scenes").
void SetContentRoot(const std::filesystem::path& root);
const std::filesystem::path& ContentRoot();
std::filesystem::path ResourcesFolder();

// Loads (or returns the cached) asset; null and an error in the log if it is missing or broken.
Asset* Load(const std::string& name);
template <class T> T* Load(const std::string& name) {
    return dynamic_cast<T*>(Load(name));
}
TemplateAsset* LoadTemplate(const std::string& name);
// Like Load, but a missing file is not logged (callers that probe).
Asset* TryLoad(const std::string& name);
bool Exists(const std::string& name);
// The error of the last failed load ("file: object path: field: problem").
const std::string& LastError();

// Loader for another file extension (without dot). The loader returns null and sets `error`.
using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, std::string& error)>;
void RegisterLoader(const std::string& extension, Loader loader);

// Adds an asset made in code under a name (tests, generated assets).
Asset* Add(const std::string& name, std::unique_ptr<Asset> asset);
void Release(Asset* asset);
void UnloadAll();

} // namespace Orvana::Resources
