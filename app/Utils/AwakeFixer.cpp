#include "Utils/AwakeFixer.h"

#include <Orvana/Core/Component.h>
#include <Orvana/Core/Scene.h>
#include <Orvana/Core/TypeRegistry.h>

#include <vector>

namespace Utils::AwakeFixer {

namespace {
// Filled and reused by every pass.
std::vector<Orvana::Ref<Orvana::Component>>& List() {
    static auto* list = new std::vector<Orvana::Ref<Orvana::Component>>();
    return *list;
}

void Collect(const Orvana::SceneObject& object, std::vector<Orvana::Ref<Orvana::Component>>& out) {
    for (auto& c : object.Components())
        if (c) out.emplace_back(c.get());
    for (auto& child : object.Children())
        if (child) Collect(*child, out);
}
} // namespace

void FixInitializeScene() {
    Orvana::SceneManager::SceneLoaded().Add(
        [](Orvana::Scene* scene, Orvana::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    OnSceneLoaded(Orvana::SceneManager::GetActiveScene(), Orvana::LoadSceneMode::Single);
}

void OnSceneLoaded(Orvana::Scene* scene, Orvana::LoadSceneMode) {
    if (!scene) return;
    // A set-up hook may add or destroy roots; walk a snapshot and skip what is gone.
    std::vector<Orvana::Ref<Orvana::SceneObject>> roots;
    for (auto& r : scene->Roots())
        roots.emplace_back(r.get());
    auto& list = List();
    auto& registry = Orvana::TypeRegistry::Instance();
    for (auto& root : roots) {
        if (!root) continue;
        list.clear();
        Collect(*root, list);
        for (auto& component : list) {
            Orvana::Component* c = component.Get();
            if (!c) continue;
            const Orvana::TypeInfo* type = registry.Of(*c);
            if (!type) continue;
            const Orvana::MethodInfo* method = type->FindMethod("FixedAwake");
            if (method && method->arity == 0) method->invoke(*c, nullptr);
        }
    }
    list.clear();
}

} // namespace Utils::AwakeFixer
