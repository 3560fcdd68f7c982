#pragma once
// Object identity and liveness. Owners hold std::unique_ptr; everyone else holds Ref<T>, which
// tests false once the object is destroyed.
#include "Orvana/Core/Reflected.h"

#include <memory>
#include <string>

namespace Orvana {

class Object;

namespace detail {
struct Liveness {
    Object* object = nullptr; // null once destroyed
};
} // namespace detail

class Object : public Reflected {
public:
    Object();
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run, never reused.
    int GetInstanceID() const { return _instanceId; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool IsAlive() const { return _liveness->object != nullptr; }
    // Destroy is pending until the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }
    const std::shared_ptr<detail::Liveness>& Liveness() const { return _liveness; }

    // Looks an object up by instance id; null if it is gone.
    static Object* FindByInstanceID(int id);

    // Destroy at the end of the frame (objects: whole subtree; components: that component;
    // assets: released from the resource store).
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);

protected:
    // Called by owners right before the memory goes away.
    void MarkDead();
    friend class Runtime;
    friend class SceneObject;
    bool _destroyPending = false;

private:
    std::shared_ptr<detail::Liveness> _liveness;
    std::string _name;
    int _instanceId = 0;
};

// A non-owning reference that knows whether its target still exists. T may be an interface
// implemented by an Object; the liveness of the implementing object decides.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U> Ref(U* object)
        : _ptr(object), _liveness(object ? object->Liveness() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _ptr(other.RawPointer()), _liveness(other.LivenessHandle()) {}

    // For interface pointers whose owner is known.
    static Ref FromOwner(T* ptr, const Object* owner) {
        Ref r;
        if (ptr && owner) {
            r._ptr = ptr;
            r._liveness = owner->Liveness();
        }
        return r;
    }

    T* Get() const { return (_liveness && _liveness->object) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Identity comparisons keep working after destruction (like comparing pointers).
    bool operator==(const Ref& o) const { return _ptr == o._ptr; }
    bool operator==(const T* p) const { return _ptr == p; }
    bool IsSet() const { return _ptr != nullptr; } // set at some point, alive or not

    T* RawPointer() const { return _ptr; }
    const std::shared_ptr<detail::Liveness>& LivenessHandle() const { return _liveness; }
    void Reset() {
        _ptr = nullptr;
        _liveness.reset();
    }

private:
    T* _ptr = nullptr;
    std::shared_ptr<detail::Liveness> _liveness;
};

// True when the object is absent or destroyed.
inline bool IsNull(const Object* o) {
    return o == nullptr || !o->IsAlive();
}

} // namespace Orvana
