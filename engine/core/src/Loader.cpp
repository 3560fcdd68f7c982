#include "Loader.h"

#include "Orvana/Core/Asset.h"
#include "Orvana/Core/Instantiate.h"
#include "Orvana/Core/Log.h"
#include "Orvana/Core/Resources.h"
#include "Orvana/Core/Scene.h"
#include "Orvana/Core/SceneManager.h"
#include "Orvana/Core/Serialization.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace Orvana {

using nlohmann::json;

std::shared_ptr<json> ParseJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return std::make_shared<json>(json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true));
    } catch (const json::parse_error& e) {
        error = file.string() + ": not valid JSON: " + e.what();
        return nullptr;
    }
}

namespace {

// Finds a component on `object` whose registered type is, or derives from, `typeName`.
Component* FindComponentByType(SceneObject* object, const std::string& typeName, int index = 0) {
    for (auto& c : object->Components()) {
        const TypeInfo* t = TypeRegistry::Instance().Of(*c);
        if (t && t->IsA(typeName) && index-- == 0) return c.get();
    }
    return nullptr;
}

// Applies the optional "path" and "component" of a reference to its base object.
Object* Narrow(Object* base, const json& ref) {
    if (!base) return nullptr;
    std::string path = ref.value("path", std::string());
    std::string component = ref.value("component", std::string());
    if (path.empty() && component.empty()) return base;
    SceneObject* so = dynamic_cast<SceneObject*>(base);
    if (!so) {
        if (auto* c = dynamic_cast<Component*>(base))
            so = c->GetSceneObject();
        else if (auto* t = dynamic_cast<TemplateAsset*>(base))
            so = t->Root();
    }
    if (!so) throw LoadError("", "\"path\"/\"component\" need a scene object");
    if (!path.empty()) {
        SceneObject* found = so->Find(path);
        if (!found) throw LoadError("", "no object at path \"" + path + "\" below \"" + so->Name() + "\"");
        so = found;
    }
    if (component.empty()) return so;
    Component* c = FindComponentByType(so, component);
    if (!c) throw LoadError("", "\"" + so->Name() + "\" has no component \"" + component + "\"");
    return c;
}

Object* ResolveAssetRef(const json& ref) {
    std::string name = ref["$asset"].is_string() ? ref["$asset"].get<std::string>() : std::string();
    Asset* asset = Resources::Load(name);
    if (!asset)
        throw LoadError("", "asset \"" + name + "\" could not be loaded (" + Resources::LastError() + ")");
    if (auto* t = dynamic_cast<TemplateAsset*>(asset)) {
        if (!ref.contains("path") && !ref.contains("component")) return t->Root();
    }
    return Narrow(asset, ref);
}

Object* ResolvePtr(const json& ref) {
    if (!ref["$ptr"].is_number_integer()) ThrowTypeMismatch("an instance id", ref["$ptr"]);
    return Narrow(Object::FindByInstanceID(ref["$ptr"].get<int>()), ref);
}

// Two passes over a tree of object descriptions: first every object and component is made
// (so references may point forwards), then fields are read. Nothing is attached to a scene
// until both passes succeed.
class TreeBuilder final : public LoadContext {
public:
    explicit TreeBuilder(std::string file) : _file(std::move(file)) {}

    std::unique_ptr<SceneObject> Create(const json& desc, const std::string& parentPath) {
        if (!desc.is_object()) Fail(parentPath, "", "an object description must be a JSON object");
        std::string name = desc.value("name", std::string("Object"));
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        std::unique_ptr<SceneObject> object;
        if (desc.contains("template")) {
            if (!desc["template"].is_string()) Fail(path, "template", "expected a template name");
            std::string tname = desc["template"].get<std::string>();
            TemplateAsset* t = Resources::LoadTemplate(tname);
            if (!t)
                Fail(path, "template",
                     "template \"" + tname + "\" could not be loaded: " + Resources::LastError());
            std::string err;
            object = CopyTree(t->Root(), err);
            if (!object) Fail(path, "template", err);
            if (desc.contains("name"))
                object->SetName(name);
            else
                name = object->Name(), path = parentPath.empty() ? name : parentPath + "/" + name;
            if (desc.contains("overrides")) _overrides.push_back({object.get(), &desc["overrides"], path});
        } else {
            object = SceneObject::CreateDetached(name);
        }
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            static const char* known[] = {"name",       "id",       "active",   "rect",
                                          "components", "children", "template", "overrides"};
            if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
                Fail(path, it.key(), "unknown key \"" + it.key() + "\" in an object description");
        }
        if (desc.contains("id")) Register(desc["id"], object.get(), path);
        if (desc.contains("active")) {
            if (!desc["active"].is_boolean()) Fail(path, "active", "expected a boolean");
            object->SetActive(desc["active"].get<bool>());
        }
        if (desc.contains("rect")) ReadRect(desc["rect"], object->GetTransform(), path);
        if (desc.contains("components")) {
            const json& comps = desc["components"];
            if (!comps.is_array()) Fail(path, "components", "expected a list");
            for (auto& cd : comps) {
                if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string())
                    Fail(path, "components", "a component needs a \"type\"");
                std::string type = cd["type"].get<std::string>();
                const TypeInfo* info = TypeRegistry::Instance().Find(type);
                if (!info || info->kind != TypeKind::Component)
                    Fail(path, type, "unknown component type \"" + type + "\"");
                if (!info->create) Fail(path, type, "component type \"" + type + "\" is abstract");
                auto created = info->create();
                auto* comp = dynamic_cast<Component*>(created.get());
                created.release();
                std::unique_ptr<Component> owned(comp);
                if (cd.contains("enabled")) {
                    if (!cd["enabled"].is_boolean()) Fail(path, type + ".enabled", "expected a boolean");
                    comp->SetEnabled(cd["enabled"].get<bool>());
                }
                if (cd.contains("id")) Register(cd["id"], comp, path);
                _fieldReads.push_back({comp, info, &cd, path});
                object->AddComponent(std::move(owned)); // detached: no lifecycle yet
            }
        }
        if (desc.contains("children")) {
            const json& kids = desc["children"];
            if (!kids.is_array()) Fail(path, "children", "expected a list");
            for (auto& kd : kids) {
                auto child = Create(kd, path);
                object->AddChild(std::move(child));
            }
        }
        return object;
    }

    void ReadAllFields() {
        for (auto& r : _fieldReads) {
            try {
                ReadFields(*r.type, *r.component, *r.data, *this, {"type", "id", "enabled"});
            } catch (const LoadError& e) {
                Fail(r.path, r.type->name + "." + e.where, e.detail);
            }
        }
        for (auto& o : _overrides)
            ApplyOverrides(o);
    }

    Object* ResolveReference(const json& ref) override {
        if (ref.contains("$ref")) {
            if (!ref["$ref"].is_number_integer()) ThrowTypeMismatch("an object id", ref["$ref"]);
            int id = ref["$ref"].get<int>();
            auto it = _ids.find(id);
            if (it == _ids.end()) throw LoadError("", "no object with id " + std::to_string(id));
            return Narrow(it->second, ref);
        }
        if (ref.contains("$asset")) return ResolveAssetRef(ref);
        return ResolvePtr(ref);
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& field, const std::string& detail) {
        std::string msg = _file;
        if (!path.empty()) msg += ": " + path;
        if (!field.empty()) msg += ": " + field;
        throw LoadError(msg, detail);
    }

private:
    struct FieldRead {
        Component* component;
        const TypeInfo* type;
        const json* data;
        std::string path;
    };
    struct Override {
        SceneObject* root;
        const json* list;
        std::string path;
    };

    void Register(const json& id, Object* o, const std::string& path) {
        if (!id.is_number_integer()) Fail(path, "id", "expected an integer");
        if (!_ids.emplace(id.get<int>(), o).second)
            Fail(path, "id", "id " + std::to_string(id.get<int>()) + " is used twice");
    }

    void ReadRect(const json& r, Transform& t, const std::string& path) {
        if (!r.is_object()) Fail(path, "rect", "expected an object");
        auto v2 = [&](const char* key, Vector2 def) {
            if (!r.contains(key)) return def;
            Vector2 v;
            try {
                ReadFloats(r[key], &v.x, 2, "[x, y]");
            } catch (const LoadError& e) {
                Fail(path, std::string("rect.") + key, e.detail);
            }
            return v;
        };
        for (auto it = r.begin(); it != r.end(); ++it) {
            static const char* known[] = {"anchorMin", "anchorMax", "pivot",  "pos",
                                          "size",      "scale",     "stretch"};
            if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
                Fail(path, "rect." + it.key(), "unknown rectangle key");
        }
        if (r.value("stretch", false)) t.StretchToParent();
        t.SetAnchors(v2("anchorMin", t.AnchorMin()), v2("anchorMax", t.AnchorMax()));
        t.SetPivot(v2("pivot", t.Pivot()));
        t.SetAnchoredPosition(v2("pos", t.AnchoredPosition()));
        t.SetSizeDelta(v2("size", t.SizeDelta()));
        if (r.contains("scale")) {
            Vector2 s = v2("scale", {1, 1});
            t.SetLocalScale({s.x, s.y, 1});
        }
    }

    void ApplyOverrides(const Override& o) {
        if (!o.list->is_array()) Fail(o.path, "overrides", "expected a list");
        for (auto& ov : *o.list) {
            if (!ov.is_object()) Fail(o.path, "overrides", "an override must be an object");
            std::string sub = ov.value("path", std::string());
            SceneObject* target = sub.empty() ? o.root : o.root->Find(sub);
            std::string where = sub.empty() ? o.path : o.path + "/" + sub;
            if (!target) Fail(o.path, "overrides", "no object at path \"" + sub + "\"");
            if (ov.contains("active")) target->SetActive(ov["active"].get<bool>());
            if (ov.contains("rect")) ReadRect(ov["rect"], target->GetTransform(), where);
            if (ov.contains("component")) {
                std::string type = ov["component"].get<std::string>();
                Component* c = FindComponentByType(target, type);
                if (!c) Fail(where, type, "no component \"" + type + "\" to override");
                if (ov.contains("enabled")) c->SetEnabled(ov["enabled"].get<bool>());
                const TypeInfo* info = TypeRegistry::Instance().Of(*c);
                try {
                    if (ov.contains("fields")) ReadFields(*info, *c, ov["fields"], *this);
                } catch (const LoadError& e) {
                    Fail(where, type + "." + e.where, e.detail);
                }
            }
        }
    }

    std::string _file;
    std::unordered_map<int, Object*> _ids;
    std::vector<FieldRead> _fieldReads;
    std::vector<Override> _overrides;
};

// Writes a subtree with ids for every object and component, so that it can be read back as a
// copy whose internal references point at the copies.
class TreeWriter final : public SaveContext {
public:
    json Write(const SceneObject* root) {
        Number(root);
        return WriteObject(root);
    }
    json WriteReference(const Object* target) override {
        if (auto it = _ids.find(target); it != _ids.end()) return json{{"$ref", it->second}};
        return json{{"$ptr", target->GetInstanceID()}};
    }

private:
    void Number(const SceneObject* o) {
        _ids[o] = ++_next;
        for (auto& c : o->Components())
            _ids[c.get()] = ++_next;
        for (auto& ch : o->Children())
            Number(ch.get());
    }
    json WriteObject(const SceneObject* o) {
        json d;
        d["name"] = o->Name();
        d["id"] = _ids[o];
        d["active"] = o->ActiveSelf();
        const Transform& t = o->GetTransform();
        d["rect"] = {{"anchorMin", {t.AnchorMin().x, t.AnchorMin().y}},
                     {"anchorMax", {t.AnchorMax().x, t.AnchorMax().y}},
                     {"pivot", {t.Pivot().x, t.Pivot().y}},
                     {"pos", {t.AnchoredPosition().x, t.AnchoredPosition().y}},
                     {"size", {t.SizeDelta().x, t.SizeDelta().y}},
                     {"scale", {t.LocalScale().x, t.LocalScale().y}}};
        json comps = json::array();
        for (auto& c : o->Components()) {
            if (!c->IsAlive() || c->IsDestroyPending()) continue;
            const TypeInfo* type = TypeRegistry::Instance().Of(*c);
            if (!type) {
                const Component& component = *c;
                throw std::runtime_error(std::string("component type not registered: ") +
                                         typeid(component).name());
            }
            json cd;
            cd["type"] = type->name;
            cd["id"] = _ids[c.get()];
            cd["enabled"] = c->Enabled();
            WriteFields(*type, *c, cd, *this);
            comps.push_back(std::move(cd));
        }
        d["components"] = std::move(comps);
        json kids = json::array();
        for (auto& ch : o->Children())
            if (ch->IsAlive() && !ch->IsDestroyPending()) kids.push_back(WriteObject(ch.get()));
        d["children"] = std::move(kids);
        return d;
    }
    std::unordered_map<const Object*, int> _ids;
    int _next = 0;
};

class AssetContext final : public LoadContext {
public:
    Object* ResolveReference(const json& ref) override {
        if (ref.contains("$asset")) return ResolveAssetRef(ref);
        if (ref.contains("$ptr")) return ResolvePtr(ref);
        throw LoadError("", "a data asset can only refer to other assets ({\"$asset\": name})");
    }
};

} // namespace

std::unique_ptr<SceneObject> CopyTree(const SceneObject* original, std::string& error) {
    try {
        TreeWriter writer;
        json data = writer.Write(original);
        TreeBuilder builder("copy of \"" + original->Name() + "\"");
        auto copy = builder.Create(data, "");
        builder.ReadAllFields();
        return copy;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

bool BuildScene(const json& data, Scene& scene, const std::string& fileLabel, std::string& error) {
    try {
        if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
            throw LoadError(fileLabel, "a scene file needs an \"objects\" list");
        TreeBuilder builder(fileLabel);
        std::vector<std::unique_ptr<SceneObject>> roots;
        for (auto& d : data["objects"])
            roots.push_back(builder.Create(d, ""));
        builder.ReadAllFields();
        for (auto& r : roots)
            scene.AddRoot(std::move(r));
        return true;
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = fileLabel + ": " + e.what();
    }
    return false;
}

std::unique_ptr<SceneObject> BuildTemplate(const json& data, const std::string& fileLabel,
                                           std::string& error) {
    try {
        const json& desc = data.contains("object") ? data["object"] : data;
        TreeBuilder builder(fileLabel);
        auto root = builder.Create(desc, "");
        builder.ReadAllFields();
        return root;
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = fileLabel + ": " + e.what();
    }
    return nullptr;
}

std::unique_ptr<Asset> BuildAsset(const json& data, const std::string& name, const std::string& fileLabel,
                                  std::string& error) {
    try {
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string())
            throw LoadError(fileLabel, "a data asset needs a \"type\"");
        std::string type = data["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        if (!info || info->kind != TypeKind::Asset)
            throw LoadError(fileLabel, "unknown asset type \"" + type + "\"");
        if (!info->create) throw LoadError(fileLabel, "asset type \"" + type + "\" is abstract");
        auto created = info->create();
        std::unique_ptr<Asset> asset(dynamic_cast<Asset*>(created.release()));
        asset->SetName(name.substr(name.find_last_of('/') + 1));
        asset->SetResourceName(name);
        AssetContext ctx;
        try {
            ReadFields(*info, *asset, data, ctx, {"type"});
        } catch (const LoadError& e) {
            throw LoadError(fileLabel + ": " + type + "." + e.where, e.detail);
        }
        asset->OnAfterLoad();
        return asset;
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = fileLabel + ": " + e.what();
    }
    return nullptr;
}

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent) {
    if (IsNull(original)) {
        Log::Error("The object to instantiate is null");
        return nullptr;
    }
    std::string error;
    auto copy = CopyTree(original, error);
    if (!copy) {
        Log::Error("Instantiate failed: " + error, original);
        return nullptr;
    }
    SceneObject* raw = copy.get();
    if (parent) {
        parent->AddChild(std::move(copy));
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) scene = SceneManager::CreateScene("Untitled");
        scene->AddRoot(std::move(copy));
    }
    return raw;
}

} // namespace Orvana
