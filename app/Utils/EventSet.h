#pragma once
// A keyed event: independent handler lists, one per key, so that a listener hears only the key
// it subscribed to (one module, one group). Handlers are identified by target and member
// function, so Remove(key, obj, &T::M) finds what Add(key, obj, &T::M) added; a free callable is
// identified by the token Add returns.
//
// A target that is an Orvana::Object is called only while it exists: one destroyed without
// removing itself is skipped, and dropped from its list.
//
// Each list is immutable: Add and Remove build a new one, and Raise runs the list it found,
// outside the lock, so handlers may add, remove or raise freely. All calls may come from any
// thread; handlers run on the raising thread.
#include <Orvana/Core/Object.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace detail {

struct EventSetHandlerId {
    const void* target = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    bool operator==(const EventSetHandlerId& o) const {
        return target == o.target && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
};

template <class M> EventSetHandlerId MakeHandlerId(const void* target, M method) {
    static_assert(sizeof(M) <= sizeof(EventSetHandlerId::method));
    EventSetHandlerId id;
    id.target = target;
    std::memcpy(id.method, &method, sizeof(M));
    return id;
}

template <class Key, class... Args> class EventSetImpl {
public:
    using Handler = std::function<void(Args...)>;

    template <class T, class R, class... P> void Add(const Key& eventKey, T* target, R (T::*method)(P...)) {
        std::shared_ptr<Orvana::detail::Liveness> liveness;
        if constexpr (std::is_base_of_v<Orvana::Object, T>)
            if (target) liveness = target->Liveness();
        AddEntry(eventKey, {MakeHandlerId(target, method),
                            [target, method](Args... a) { (target->*method)(a...); }, std::move(liveness)});
    }
    template <class T, class R, class... P>
    void Remove(const Key& eventKey, T* target, R (T::*method)(P...)) {
        RemoveEntry(eventKey, MakeHandlerId(target, method));
    }
    // A free callable; the returned token identifies it for Remove.
    int Add(const Key& eventKey, Handler handler) {
        int token;
        {
            std::lock_guard lock(_mutex);
            token = ++_nextToken;
        }
        AddEntry(eventKey, {TokenId(token), std::move(handler), nullptr});
        return token;
    }
    void Remove(const Key& eventKey, int token) { RemoveEntry(eventKey, TokenId(token)); }

    // Runs the handlers under the key as they were when the raise began, in the order added. A
    // handler that throws ends the raise; the exception reaches the caller.
    void Raise(const Key& eventKey, Args... args) const {
        std::shared_ptr<const List> list;
        {
            std::lock_guard lock(_mutex);
            auto it = _events.find(eventKey);
            if (it == _events.end()) return;
            if (std::any_of(it->second->begin(), it->second->end(),
                            [](const Entry& e) { return e.Dead(); })) {
                auto live = std::make_shared<List>();
                for (const Entry& e : *it->second)
                    if (!e.Dead()) live->push_back(e);
                if (live->empty()) {
                    _events.erase(it);
                    return;
                }
                it->second = std::move(live);
            }
            list = it->second;
        }
        for (const auto& entry : *list)
            if (!entry.Dead()) entry.fn(args...);
    }

    bool HasKey(const Key& eventKey) const {
        std::lock_guard lock(_mutex);
        return _events.count(eventKey) != 0;
    }
    int Count(const Key& eventKey) const {
        std::lock_guard lock(_mutex);
        auto it = _events.find(eventKey);
        if (it == _events.end()) return 0;
        return static_cast<int>(
            std::count_if(it->second->begin(), it->second->end(), [](const Entry& e) { return !e.Dead(); }));
    }
    int KeyCount() const {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_events.size());
    }

private:
    struct Entry {
        EventSetHandlerId id;
        Handler fn;
        std::shared_ptr<Orvana::detail::Liveness> liveness; // set for Object targets
        bool Dead() const { return liveness && !liveness->object; }
    };
    using List = std::vector<Entry>;

    EventSetHandlerId TokenId(int token) const {
        EventSetHandlerId id;
        id.target = this;
        std::memcpy(id.method, &token, sizeof(token));
        return id;
    }

    void AddEntry(const Key& eventKey, Entry entry) {
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<List>();
        if (auto it = _events.find(eventKey); it != _events.end()) {
            next->reserve(it->second->size() + 1);
            *next = *it->second;
        }
        next->push_back(std::move(entry));
        _events[eventKey] = std::move(next);
    }

    void RemoveEntry(const Key& eventKey, const EventSetHandlerId& id) {
        std::lock_guard lock(_mutex);
        auto it = _events.find(eventKey);
        if (it == _events.end()) return;
        const List& current = *it->second;
        // The last occurrence goes, so that a handler added twice is removed in reverse.
        for (size_t i = current.size(); i-- > 0;) {
            if (!(current[i].id == id)) continue;
            if (current.size() == 1) {
                _events.erase(it);
                return;
            }
            auto next = std::make_shared<List>();
            next->reserve(current.size() - 1);
            for (size_t j = 0; j < current.size(); ++j)
                if (j != i) next->push_back(current[j]);
            it->second = std::move(next);
            return;
        }
    }

    mutable std::mutex _mutex;
    mutable std::map<Key, std::shared_ptr<const List>> _events; // Raise drops destroyed targets
    int _nextToken = 0;
};

} // namespace detail

// EventSet<Key>: handlers take no argument; EventSet<Key, A>: one; EventSet<Key, A, B>: two.
template <class Key, class... Args>
requires(sizeof...(Args) <= 2) class EventSet : public detail::EventSetImpl<Key, Args...> {
};
