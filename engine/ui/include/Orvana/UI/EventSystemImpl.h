/*
 * Finds enabled components implementing a handler interface by dynamic_cast and calls them, on one
 * object or on the nearest one up the parent chain.
 */
#pragma once
// Template parts of the event system.
#include "Orvana/UI/EventSystem.h"

namespace Orvana::UI {

template <class I> bool EventSystem::Execute(SceneObject* object, const std::function<void(I&)>& fn) {
    if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) return false;
    // Collected before any call, since a handler may change the component list being walked.
    std::vector<Ref<Component>> found;
    for (auto& c : object->Components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) found.emplace_back(c.get());
    for (auto& r : found)
        if (r && r->IsActiveAndEnabled()) fn(*dynamic_cast<I*>(r.Get()));
    return !found.empty();
}

template <class I> SceneObject* EventSystem::GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent()) {
        // Passes over an inactive object but keeps climbing to its parents.
        if (!o->ActiveInHierarchy()) continue;
        for (auto& c : o->Components())
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return o;
    }
    return nullptr;
}

template <class I>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* start, const std::function<void(I&)>& fn) {
    SceneObject* target = GetEventHandler<I>(start);
    if (target) Execute<I>(target, fn);
    return target;
}

} // namespace Orvana::UI
