/*
 * Keeps looked-up tokens in separately locked shards, chosen by the hash of kind and token hash.
 * Find answers only while the last poll is recent. Store needs the generation read before the
 * database look-up, and drops the entry if Clear has raised it since. SawCounter calls Clear when
 * the counter has moved.
 */
#include "TokenCache.h"

#include <functional>

namespace Orvana::Server {

TokenCache::Shard& TokenCache::ShardOf(const std::string& key) const {
    return _shards[std::hash<std::string>{}(key) % SHARDS];
}

bool TokenCache::Believed() const {
    const auto last = _lastPoll.load(std::memory_order_acquire);
    return last != 0 && Clock::now() - Clock::time_point(Clock::duration(last)) < BELIEVED_FOR;
}

std::optional<TokenCache::Entry> TokenCache::Find(const std::string& kind, const std::string& tokenHash,
                                                  std::int64_t nowMs) const {
    if (!Believed()) return std::nullopt;
    const std::string key = kind + ':' + tokenHash;
    Shard& s = ShardOf(key);
    std::lock_guard lock(s.Mutex);
    auto found = s.Map.find(key);
    if (found == s.Map.end()) return std::nullopt;
    // Age is measured on the steady clock and expiry on the caller's wall clock, so setting the
    // system time cannot prolong an entry's minute.
    if (Clock::now() - found->second.Stored >= ENTRY_LIFETIME || found->second.Value.ExpiresMs <= nowMs) {
        s.Map.erase(found);
        return std::nullopt;
    }
    return found->second.Value;
}

void TokenCache::Store(const std::string& kind, const std::string& tokenHash, Entry entry,
                       std::uint64_t generation) {
    const std::string key = kind + ':' + tokenHash;
    Shard& s = ShardOf(key);
    std::lock_guard lock(s.Mutex);
    // Checked under the shard's lock: Clear takes every shard's lock after raising the generation,
    // so an entry either is stored before that sweep (and swept) or is refused here.
    if (generation != Generation()) return;
    // A full shard is emptied whole; its tokens are simply looked up again.
    if (s.Map.size() >= MAX_ENTRIES_PER_SHARD) s.Map.clear();
    s.Map.insert_or_assign(key, Cached{std::move(entry), Clock::now()});
}

void TokenCache::Clear() {
    _generation.fetch_add(1, std::memory_order_acq_rel);
    for (auto& s : _shards) {
        std::lock_guard lock(s.Mutex);
        s.Map.clear();
    }
}

void TokenCache::SawCounter(std::int64_t counter, bool fromPoll) {
    {
        std::lock_guard lock(_counterMutex);
        if (_counter && *_counter != counter) Clear();
        _counter = counter;
    }
    // Stored after any Clear, so a late poll cannot make old entries believed again.
    if (fromPoll) _lastPoll.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
}

} // namespace Orvana::Server
