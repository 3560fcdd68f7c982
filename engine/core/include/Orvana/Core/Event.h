#pragma once
// A multicast event. Handlers added as (object, member) pairs are identified by both, so
// Remove(obj, &T::Method) finds what Add(obj, &T::Method) added. An event may also carry
// authored bindings (target object + method name + optional fixed argument), called through the
// type registry after the run-time handlers.
#include "Orvana/Core/Object.h"
#include "Orvana/Core/Value.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Orvana {

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    Value argument; // monostate: pass the event's own argument (if any)
};

namespace detail {
// Calls an authored binding; defined with the type registry.
void InvokePersistent(const PersistentCall& call, const Value* dynamicArgument);

template <class T> Value ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>)
        return Value{v};
    else if constexpr (std::is_enum_v<T>)
        return Value{static_cast<int>(v)};
    else if constexpr (std::is_arithmetic_v<T>)
        return Value{static_cast<float>(v)};
    else
        return Value{};
}

struct HandlerKey {
    const void* target = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    bool operator==(const HandlerKey& o) const {
        return target == o.target && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
};
template <class M> HandlerKey MakeKey(const void* target, M method) {
    static_assert(sizeof(M) <= sizeof(HandlerKey::method));
    HandlerKey k;
    k.target = target;
    std::memcpy(k.method, &method, sizeof(M));
    return k;
}
} // namespace detail

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // A target that is an Object is called only while it exists: one destroyed without removing
    // itself is skipped, and dropped.
    template <class T, class R, class... P> void Add(T* target, R (T::*method)(P...)) {
        Ensure();
        std::shared_ptr<detail::Liveness> liveness;
        if constexpr (std::is_base_of_v<Object, T>)
            if (target) liveness = target->Liveness();
        _handlers->push_back({detail::MakeKey(target, method),
                              [target, method](Args... a) { (target->*method)(a...); }, std::move(liveness)});
    }
    template <class T, class R, class... P> void Remove(T* target, R (T::*method)(P...)) {
        RemoveKey(detail::MakeKey(target, method));
    }
    // A free handler; returns the token to remove it with.
    int Add(Handler handler) {
        Ensure();
        int token = ++_nextToken;
        detail::HandlerKey k;
        k.target = this;
        std::memcpy(k.method, &token, sizeof(token));
        _handlers->push_back({k, std::move(handler), nullptr});
        return token;
    }
    void Remove(int token) {
        detail::HandlerKey k;
        k.target = this;
        std::memcpy(k.method, &token, sizeof(token));
        RemoveKey(k);
    }
    void RemoveAll() {
        if (_handlers) _handlers->clear();
    }
    // Handlers whose target still exists.
    int Count() const {
        if (!_handlers) return 0;
        return static_cast<int>(
            std::count_if(_handlers->begin(), _handlers->end(), [](const Entry& e) { return !e.Dead(); }));
    }

    // Runs a snapshot of the handlers: a handler added or removed during the call takes effect
    // from the next call. The snapshot, the authored bindings and the arguments are copied
    // before the first call, so a handler may destroy the object that owns this event (and the
    // arguments' source): nothing of it is touched afterwards.
    void Invoke(Args... args) const {
        std::vector<Entry> handlers;
        if (_handlers && !_handlers->empty()) {
            std::erase_if(*_handlers, [](const Entry& e) { return e.Dead(); });
            handlers = *_handlers;
        }
        if (handlers.empty() && Persistent.empty()) return;
        std::vector<PersistentCall> persistent = Persistent;
        std::tuple<std::decay_t<Args>...> kept(args...);
        std::apply(
            [&](auto&... a) {
                for (auto& h : handlers)
                    if (!h.Dead()) h.fn(a...);
                if constexpr (sizeof...(Args) == 1) {
                    Value v = detail::ToValue(a...);
                    for (auto& call : persistent)
                        detail::InvokePersistent(call, &v);
                } else {
                    for (auto& call : persistent)
                        detail::InvokePersistent(call, nullptr);
                }
            },
            kept);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Authored bindings (serialised with the owning component).
    std::vector<PersistentCall> Persistent;

private:
    struct Entry {
        detail::HandlerKey key;
        Handler fn;
        std::shared_ptr<detail::Liveness> liveness; // set for Object targets
        bool Dead() const { return liveness && !liveness->object; }
    };
    void Ensure() {
        if (!_handlers) _handlers = std::make_unique<std::vector<Entry>>();
    }
    void RemoveKey(const detail::HandlerKey& k) {
        if (!_handlers) return;
        for (auto it = _handlers->rbegin(); it != _handlers->rend(); ++it)
            if (it->key == k) {
                _handlers->erase(std::next(it).base());
                return;
            }
    }
    std::unique_ptr<std::vector<Entry>> _handlers;
    int _nextToken = 0;
};

} // namespace Orvana
