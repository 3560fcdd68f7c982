#pragma once
// The queue of HTTP POSTs and the one worker thread that sends them, in order, over one reused
// connection. Each job's Complete runs on the worker (it turns the answer into a ready-to-run
// delivery, so parsing stays off the main thread); deliveries run only inside Pump().

#include <PlayFab/PlayFabErrorCode.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace PlayFab::Internal {

struct HttpRequest {
    std::string Url;
    std::string Body;
    std::vector<std::string> Headers; // "Name: value"
    std::chrono::milliseconds Timeout{10000};
    std::string CaBundlePath;
};

struct HttpAnswer {
    // Set when the exchange failed before a whole answer arrived.
    std::optional<PlayFabErrorCode> Failure;
    int CurlCode = 0;
    std::string CurlMessage;
    long Status = 0; // 0 when no status line arrived
    std::string Body;
    std::string RequestId;
    std::optional<double> RetryAfterSeconds;
};

using Delivery = std::function<void()>;

struct HttpJob {
    // Unset for a call that failed before sending: Complete then gets an empty answer, and its
    // delivery still waits its turn behind the calls made before it.
    std::optional<HttpRequest> Request;
    std::function<Delivery(HttpAnswer&&)> Complete;
};

class HttpTransport {
public:
    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    void Enqueue(HttpJob job);
    std::size_t Pump();
    std::size_t Pending() const;
    void Shutdown();

private:
    void Run();
    HttpAnswer Perform(const HttpRequest& request);

    struct Curl;
    std::unique_ptr<Curl> _curl;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<HttpJob> _queue;
    std::deque<Delivery> _ready;
    bool _busy = false;
    bool _stopping = false;
    bool _pumping = false; // touched only by the pumping thread
    std::thread _worker;
};

} // namespace PlayFab::Internal
