#pragma once
// Counters for GET /metrics, in Prometheus' text format: requests by call and status, a latency
// histogram, and what the HTTP layer counts (connections, queues).

#include "HttpServer.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace Orvana::Server {

class Metrics {
public:
    // `call` is the path of a known call, or anything else (counted as "other").
    void Observe(const std::string& call, bool known, int status, double seconds);
    std::string Render(const HttpCounters& http) const;

private:
    static constexpr std::array<double, 12> BUCKETS = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                       0.1,   0.25,   0.5,   1,    2.5,   5};
    mutable std::mutex _mutex;
    std::map<std::pair<std::string, int>, std::int64_t> _requests;
    std::array<std::int64_t, BUCKETS.size()> _buckets{};
    std::int64_t _count = 0;
    double _sum = 0;
};

} // namespace Orvana::Server
