/*
 * Gives each object an id and a registry entry, and ends its life at once or through a queue. The
 * constructor and MarkDead keep the liveness record and the registry in step, while the destroy
 * calls pass teardown to the runtime or the resource store.
 */
#include "Orvana/Core/Object.h"

#include "Orvana/Core/Asset.h"
#include "Orvana/Core/Resources.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Core/SceneObject.h"
#include "RuntimeImpl.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace Orvana {
namespace {
std::atomic<int> g_nextId{0};
struct Registry {
    std::mutex mutex;
    std::unordered_map<int, Object*> objects;
};
Registry& Objects() {
    // Not deleted, so objects destroyed during static teardown can still unregister.
    static Registry* r = new Registry();
    return *r;
}
} // namespace

Object::Object() : _liveness(std::make_shared<detail::Liveness>()), _instanceId(++g_nextId) {
    _liveness->object = this;
    auto& r = Objects();
    std::lock_guard lock(r.mutex);
    r.objects.emplace(_instanceId, this);
}

Object::~Object() {
    MarkDead();
}

void Object::MarkDead() {
    // Makes a second call harmless, as when the destructor runs on an object already marked dead.
    if (!_liveness->object) return;
    _liveness->object = nullptr;
    auto& r = Objects();
    std::lock_guard lock(r.mutex);
    r.objects.erase(_instanceId);
}

Object* Object::FindByInstanceID(int id) {
    auto& r = Objects();
    std::lock_guard lock(r.mutex);
    auto it = r.objects.find(id);
    return it == r.objects.end() ? nullptr : it->second;
}

void Object::Destroy(Object* object) {
    if (IsNull(object) || object->_destroyPending) return;
    // The flag keeps an object from being queued twice.
    object->_destroyPending = true;
    Runtime::Get().impl().pendingDestroy.emplace_back(object);
}

void Object::DestroyImmediate(Object* object) {
    if (IsNull(object)) return;
    auto& rt = Runtime::Get().impl();
    if (auto* so = dynamic_cast<SceneObject*>(object))
        rt.DestroySceneObject(so);
    else if (auto* c = dynamic_cast<Component*>(object))
        rt.DestroyComponent(c);
    else if (auto* a = dynamic_cast<Asset*>(object))
        Resources::Release(a);
    else
        object->MarkDead();
}

} // namespace Orvana
