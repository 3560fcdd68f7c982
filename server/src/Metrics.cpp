/*
 * Collects request counts and durations and prints them, with the HTTP layer's counters, in the
 * Prometheus text format. Observe adds one answered request to the totals and Render turns them
 * into text. Both hold the same mutex, so a report never shows a request half counted, while the
 * HTTP counters are atomics read one by one and may be slightly apart from each other.
 */
#include "Metrics.h"

#include <cstdio>

namespace Orvana::Server {

void Metrics::Observe(const std::string& call, bool known, int status, double seconds) {
    std::lock_guard lock(_mutex);
    // Unknown paths are one series, so a scanner cannot grow the map without bound.
    ++_requests[{known ? call : "other", status}];
    // Buckets are cumulative, so there is no break: with bounds 0.1, 0.5 and 1, a request of 0.3
    // seconds counts in the last two. One slower than every bound shows only in _count.
    for (std::size_t i = 0; i < BUCKETS.size(); ++i)
        if (seconds <= BUCKETS[i]) ++_buckets[i];
    ++_count;
    _sum += seconds;
}

std::string Metrics::Render(const HttpCounters& http) const {
    std::string out;
    char line[256];
    // Writes one unlabelled metric, counters as well as gauges, according to the type passed. The
    // name is printed three times, and snprintf cuts the block at 255 characters, so names and
    // help texts must stay short.
    auto gauge = [&](const char* name, const char* help, const char* type, std::int64_t value) {
        std::snprintf(line, sizeof line, "# HELP %s %s\n# TYPE %s %s\n%s %lld\n", name, help, name, type,
                      name, static_cast<long long>(value));
        out += line;
    };
    std::lock_guard lock(_mutex);
    out += "# HELP orvana_requests_total Answered requests by call and HTTP status.\n"
           "# TYPE orvana_requests_total counter\n";
    for (const auto& [key, n] : _requests) {
        std::snprintf(line, sizeof line, "orvana_requests_total{call=\"%s\",code=\"%d\"} %lld\n",
                      key.first.c_str(), key.second, static_cast<long long>(n));
        out += line;
    }
    out += "# HELP orvana_request_duration_seconds Time from a request's first byte to its answer.\n"
           "# TYPE orvana_request_duration_seconds histogram\n";
    for (std::size_t i = 0; i < BUCKETS.size(); ++i) {
        std::snprintf(line, sizeof line, "orvana_request_duration_seconds_bucket{le=\"%g\"} %lld\n",
                      BUCKETS[i], static_cast<long long>(_buckets[i]));
        out += line;
    }
    // The "+Inf" bucket is the total count, as the format requires, and so includes requests
    // beyond the last bound.
    std::snprintf(line, sizeof line,
                  "orvana_request_duration_seconds_bucket{le=\"+Inf\"} %lld\n"
                  "orvana_request_duration_seconds_sum %.6f\norvana_request_duration_seconds_count %lld\n",
                  static_cast<long long>(_count), _sum, static_cast<long long>(_count));
    out += line;
    gauge("orvana_open_connections", "Connections open now.", "gauge", http.OpenConnections);
    gauge("orvana_accepted_connections_total", "Connections accepted.", "counter", http.AcceptedConnections);
    gauge("orvana_slow_connections_closed_total", "Connections closed for missing a header or body deadline.",
          "counter", http.ClosedSlow);
    gauge("orvana_requests_in_progress", "Calls read whole and not answered yet.", "gauge", http.InProgress);
    gauge("orvana_request_queue", "Calls waiting for a database worker.", "gauge", http.QueuedRequests);
    gauge("orvana_hash_queue", "Calls waiting for a password-hashing worker.", "gauge",
          http.QueuedHashRequests);
    gauge("orvana_refused_busy_total", "Calls answered 503 because their queue was full.", "counter",
          http.RefusedBusy);
    return out;
}

} // namespace Orvana::Server
