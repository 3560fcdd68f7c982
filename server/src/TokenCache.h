#pragma once
// Session and entity tokens checked from memory. An entry holds only the owner's ids and the
// token's expiry, for at most a minute. Consistency with the database rests on one counter that
// every change to a token row raises (a trigger, so the admin process and other servers on the same
// PostgreSQL database raise it too): this server polls it, and empties the cache when it moved or
// when this server's own write moved it. Without a successful poll for a while the cache is not
// believed. An entry read before the cache was emptied is not stored, so a look-up made before a
// revocation cannot bring the revoked token back.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Orvana::Server {

class TokenCache {
public:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        std::string PlayFabId, EntityId;
        std::int64_t ExpiresMs = 0; // wall clock, as in the database
    };

    // `kind` is "session" or "entity"; nothing when absent, stale, expired or not believed.
    std::optional<Entry> Find(const std::string& kind, const std::string& tokenHash,
                              std::int64_t nowMs) const;
    // The generation to pass to Store, taken before the database is read.
    std::uint64_t Generation() const { return _generation.load(std::memory_order_acquire); }
    void Store(const std::string& kind, const std::string& tokenHash, Entry entry, std::uint64_t generation);

    // The database's revocation counter as just read (by the poll or after a write of this server).
    // Empties the cache when it differs from the last one seen; a successful poll also keeps the
    // cache believed.
    void SawCounter(std::int64_t counter, bool fromPoll);
    void Clear();

    static constexpr auto ENTRY_LIFETIME = std::chrono::seconds(60);
    static constexpr auto POLL_PERIOD = std::chrono::milliseconds(500);
    static constexpr auto BELIEVED_FOR = std::chrono::milliseconds(1500);

private:
    struct Cached {
        Entry Value;
        Clock::time_point Stored;
    };
    struct Shard {
        mutable std::mutex Mutex;
        std::unordered_map<std::string, Cached> Map;
    };
    Shard& ShardOf(const std::string& key) const;
    bool Believed() const;

    static constexpr std::size_t SHARDS = 16;
    static constexpr std::size_t MAX_ENTRIES_PER_SHARD = 1 << 14;
    mutable std::array<Shard, SHARDS> _shards;
    std::atomic<std::uint64_t> _generation{1};
    std::mutex _counterMutex;
    std::optional<std::int64_t> _counter;
    std::atomic<Clock::rep> _lastPoll{0}; // time of the last successful poll; 0: never
};

} // namespace Orvana::Server
