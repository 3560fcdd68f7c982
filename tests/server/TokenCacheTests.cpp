// The token cache's own rules, without a server: what it refuses to believe or to keep.
#include "TokenCache.h"

#include <gtest/gtest.h>

using Orvana::Server::TokenCache;

namespace {

constexpr std::int64_t NOW = 1'800'000'000'000;

TEST(TokenCache, BelievesNothingBeforeAPollAndForgetsWhenTheCounterMoves) {
    TokenCache cache;
    cache.Store("entity", "h1", {"P1", "E1", NOW + 60'000}, cache.Generation());
    EXPECT_FALSE(cache.Find("entity", "h1", NOW)) << "no poll has vouched for the cache yet";

    cache.SawCounter(7, true);
    cache.Store("entity", "h1", {"P1", "E1", NOW + 60'000}, cache.Generation());
    auto hit = cache.Find("entity", "h1", NOW);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->EntityId, "E1");
    EXPECT_FALSE(cache.Find("session", "h1", NOW)) << "kinds are apart";
    EXPECT_FALSE(cache.Find("entity", "h1", NOW + 60'000)) << "expired";

    cache.Store("entity", "h2", {"P2", "E2", NOW + 60'000}, cache.Generation());
    cache.SawCounter(7, true);
    EXPECT_TRUE(cache.Find("entity", "h2", NOW)) << "an unchanged counter keeps the entries";
    cache.SawCounter(8, false); // this server's own write revoked a token
    EXPECT_FALSE(cache.Find("entity", "h2", NOW));
}

TEST(TokenCache, ALookUpMadeBeforeARevocationIsNotStored) {
    TokenCache cache;
    cache.SawCounter(1, true);
    const auto before = cache.Generation(); // a request starts reading the token row
    cache.SawCounter(2, true);              // meanwhile the token is revoked elsewhere
    cache.Store("entity", "h", {"P", "E", NOW + 60'000}, before);
    EXPECT_FALSE(cache.Find("entity", "h", NOW));
}

} // namespace
