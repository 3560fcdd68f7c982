#pragma once
// A small dictionary that keeps its entries in insertion order, for the caches whose order is
// observable (groups are fetched and published in the order they were listed). Replacing a
// value keeps its place; erasing closes the gap. Sized for tens of entries.
#include <algorithm>
#include <utility>
#include <vector>

namespace Orvana::Systems::Web {

template <class K, class V> class OrderedDictionary {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    iterator find(const K& key) {
        return std::find_if(_entries.begin(), _entries.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(_entries.begin(), _entries.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
    const V* get(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    V* get(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    // Inserts at the end, or replaces in place.
    void set(const K& key, V value) {
        if (auto it = find(key); it != end())
            it->second = std::move(value);
        else
            _entries.emplace_back(key, std::move(value));
    }
    V& operator[](const K& key) {
        if (auto it = find(key); it != end()) return it->second;
        return _entries.emplace_back(key, V{}).second;
    }
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) return false;
        _entries.erase(it);
        return true;
    }
    void clear() { _entries.clear(); }

private:
    std::vector<value_type> _entries;
};

} // namespace Orvana::Systems::Web
