/*
 * Loads named assets from disk and owns them in one store until they are released, replaced or
 * unloaded. Load and TryLoad go through LoadImpl, which answers from the store, refuses cycles, or
 * has LoadFile pick a file by extension and build the asset. A failed load returns null and leaves
 * its text for LastError. The store has no lock, so callers must not use it from several threads
 * at once.
 */
#include "Orvana/Core/Resources.h"

#include "Loader.h"
#include "Orvana/Core/Log.h"
#include "Orvana/Core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace Orvana {

TemplateAsset::TemplateAsset(std::unique_ptr<SceneObject> root) : _root(std::move(root)) {
    if (_root) SetName(_root->Name());
}
TemplateAsset::~TemplateAsset() = default;

namespace Resources {
namespace {
struct Store {
    std::filesystem::path root = "content";
    std::map<std::string, std::unique_ptr<Asset>> assets;
    std::map<std::string, Loader> loaders;
    // Names whose load is still in progress, used to detect cycles.
    std::set<std::string> loading;
    std::string lastError;
};
Store& S() {
    static Store* s = new Store();
    return *s;
}

std::unique_ptr<Asset> LoadFile(const std::string& name, bool logMissing, std::string& error) {
    auto& s = S();
    std::filesystem::path base = ResourcesFolder() / name;
    std::error_code ec;
    auto tryExt = [&](const std::string& ext) {
        // The extension is appended rather than replaced, so a name with a dot survives: "ui.v2"
        // looks for "ui.v2.asset".
        return std::filesystem::exists(base.string() + "." + ext, ec);
    };
    // The first existing file decides, even if it then fails to load: .asset, then .template, then
    // registered extensions in alphabetical order.
    if (tryExt("asset")) {
        auto file = std::filesystem::path(base.string() + ".asset");
        auto data = ParseJsonFile(file, error);
        return data ? BuildAsset(*data, name, file.string(), error) : nullptr;
    }
    if (tryExt("template")) {
        auto file = std::filesystem::path(base.string() + ".template");
        auto data = ParseJsonFile(file, error);
        if (!data) return nullptr;
        auto root = BuildTemplate(*data, file.string(), error);
        if (!root) return nullptr;
        auto t = std::make_unique<TemplateAsset>(std::move(root));
        t->SetResourceName(name);
        return t;
    }
    for (auto& [ext, loader] : s.loaders) {
        if (!tryExt(ext)) continue;
        auto asset = loader(base.string() + "." + ext, error);
        if (asset) {
            asset->SetResourceName(name);
            // "ui/icons/star" is named "star". Without a slash, npos + 1 wraps to 0 and the whole
            // name is used.
            if (asset->Name().empty()) asset->SetName(name.substr(name.find_last_of('/') + 1));
        }
        return asset;
    }
    error = "no resource named \"" + name + "\" in " + ResourcesFolder().string();
    (void)logMissing;
    return nullptr;
}

Asset* LoadImpl(const std::string& name, bool logMissing) {
    auto& s = S();
    if (auto it = s.assets.find(name); it != s.assets.end()) {
        if (it->second->IsAlive()) return it->second.get();
        // A dead asset is dropped from the store and loaded afresh below.
        s.assets.erase(it);
    }
    // Catches a cycle such as A loading B, which asks for A before A has reached the store.
    if (s.loading.count(name)) {
        s.lastError = "\"" + name + "\" refers to itself through other assets";
        Log::Error(s.lastError);
        return nullptr;
    }
    s.loading.insert(name);
    std::string error;
    auto asset = LoadFile(name, logMissing, error);
    // Cleared before the result is examined, so a failed load can be tried again.
    s.loading.erase(name);
    if (!asset) {
        s.lastError = error;
        // TryLoad silences only the missing-file case; a file that exists but fails is still
        // logged. The prefix must match the message LoadFile sets.
        if (logMissing || error.rfind("no resource named", 0) != 0)
            Log::Error("Failed to load resource: " + error);
        return nullptr;
    }
    Asset* raw = asset.get();
    s.assets[name] = std::move(asset);
    return raw;
}
} // namespace

void SetContentRoot(const std::filesystem::path& root) {
    S().root = root;
}
const std::filesystem::path& ContentRoot() {
    return S().root;
}
std::filesystem::path ResourcesFolder() {
    return S().root / "Resources";
}

Asset* Load(const std::string& name) {
    return LoadImpl(name, true);
}
Asset* TryLoad(const std::string& name) {
    return LoadImpl(name, false);
}
TemplateAsset* LoadTemplate(const std::string& name) {
    Asset* a = Load(name);
    auto* t = dynamic_cast<TemplateAsset*>(a);
    // Set only for an asset of another kind; if nothing loaded, Load has already left its own
    // error.
    if (a && !t) S().lastError = "\"" + name + "\" is not a template";
    return t;
}
bool Exists(const std::string& name) {
    auto& s = S();
    if (s.assets.count(name)) return true;
    std::error_code ec;
    std::filesystem::path base = ResourcesFolder() / name;
    if (std::filesystem::exists(base.string() + ".asset", ec) ||
        std::filesystem::exists(base.string() + ".template", ec))
        return true;
    for (auto& [ext, l] : s.loaders)
        if (std::filesystem::exists(base.string() + "." + ext, ec)) return true;
    return false;
}
const std::string& LastError() {
    // A successful load does not clear this, so it is meaningful only after a failure.
    return S().lastError;
}

void RegisterLoader(const std::string& extension, Loader loader) {
    S().loaders[extension] = std::move(loader);
}

Asset* Add(const std::string& name, std::unique_ptr<Asset> asset) {
    asset->SetResourceName(name);
    Asset* raw = asset.get();
    // An asset already stored under this name is destroyed by the assignment, and pointers to it
    // become invalid.
    S().assets[name] = std::move(asset);
    return raw;
}

void Release(Asset* asset) {
    auto& s = S();
    for (auto it = s.assets.begin(); it != s.assets.end(); ++it)
        if (it->second.get() == asset) {
            // Ownership is taken out before the erase, so the asset's destructor runs when the
            // store no longer lists it.
            auto owned = std::move(it->second);
            s.assets.erase(it);
            return; // owned goes away here
        }
    // Not from the store: it only stops counting as alive.
    struct Killer : Object {
        static void Kill(Object* o) { static_cast<Killer*>(o)->MarkDead(); }
    };
    Killer::Kill(asset);
}

void UnloadAll() {
    auto& s = S();
    // Moved out first so that destructors calling back into the store find it empty.
    auto doomed = std::move(s.assets);
    s.assets.clear();
    doomed.clear();
}

} // namespace Resources
} // namespace Orvana
