#include "Utils/LayoutUtils.h"

#include "Utils/ThreadSync.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/UI/Canvas.h>

namespace Utils {

namespace {
Orvana::Routine RebuildAtEndOfFrame(Orvana::Ref<Orvana::SceneObject> go, bool active) {
    co_await Orvana::WaitForEndOfFrame{};
    if (go) {
        go->SetActive(!active);
        go->SetActive(active);
    }
    Orvana::UI::Canvas::ForceUpdateCanvases();
}
} // namespace

void RebuildCanvas(Orvana::SceneObject* go, bool active) {
    ThreadSync* dispatcher = ThreadSync::Instance();
    if (!dispatcher) {
        Orvana::Log::Warning("RebuildCanvas without a dispatcher", go);
        return;
    }
    dispatcher->StartRoutine(RebuildAtEndOfFrame(Orvana::Ref<Orvana::SceneObject>(go), active));
}

} // namespace Utils

namespace Utils {

void SetWorldPosition(Orvana::SceneObject& object, Orvana::Vector2 world) {
    Orvana::Transform& t = object.GetTransform();
    Orvana::Transform* parent = t.Parent();
    t.SetLocalPosition(parent ? parent->WorldToLocal(world) : world);
}

} // namespace Utils
