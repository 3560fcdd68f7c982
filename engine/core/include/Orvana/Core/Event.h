#pragma once
// A multicast event. Handlers added as (object, member) pairs are identified by both, so
// Remove(obj, &T::Method) finds what Add(obj, &T::Method) added. An event may also carry
// authored bindings (target object + method name + optional fixed argument), called through the
// type registry after the run-time handlers.
#include "Orvana/Core/Object.h"
#include "Orvana/Core/Value.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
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

    template <class T, class R, class... P> void Add(T* target, R (T::*method)(P...)) {
        Ensure();
        _handlers->push_back(
            {detail::MakeKey(target, method), [target, method](Args... a) { (target->*method)(a...); }});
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
        _handlers->push_back({k, std::move(handler)});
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
    int Count() const { return _handlers ? static_cast<int>(_handlers->size()) : 0; }

    // Runs a snapshot of the handlers: a handler added or removed during the call takes effect
    // from the next call.
    void Invoke(Args... args) const {
        if (_handlers && !_handlers->empty()) {
            auto snapshot = *_handlers;
            for (auto& h : snapshot)
                h.fn(args...);
        }
        if (!Persistent.empty()) {
            if constexpr (sizeof...(Args) == 1) {
                Value v = detail::ToValue(args...);
                for (auto& call : Persistent)
                    detail::InvokePersistent(call, &v);
            } else {
                for (auto& call : Persistent)
                    detail::InvokePersistent(call, nullptr);
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Authored bindings (serialised with the owning component).
    std::vector<PersistentCall> Persistent;

private:
    struct Entry {
        detail::HandlerKey key;
        Handler fn;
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
