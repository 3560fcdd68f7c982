#pragma once
// Layout helpers of the Utils class: a forced rebuild at the end of the frame, and index tests.
#include <Orvana/Core/Math.h>

#include <cstddef>

namespace Orvana {
class SceneObject;
}

namespace Utils {

// At the end of this frame, cycles `go` through !active then active (so its subtree's layout
// is discarded and rebuilt) and forces every canvas to update. Runs on the dispatcher, so it
// outlives the caller's own object; does nothing without a dispatcher.
void RebuildCanvas(Orvana::SceneObject* go, bool active);

// True when the collection is present and 0 <= index < its size. Arrays, vectors and any
// counted collection with size().
template <class C> bool IsIndexInRange(const C* enumerable, int index) {
    return enumerable && index >= 0 && static_cast<std::size_t>(index) < enumerable->size();
}
template <class T, std::size_t N> bool IsIndexInRange(const T (&)[N], int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N;
}

} // namespace Utils

namespace Utils {
// Moves the object's pivot to a world (root canvas) position.
void SetWorldPosition(Orvana::SceneObject& object, Orvana::Vector2 world);
} // namespace Utils
