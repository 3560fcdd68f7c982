#include "HttpTransport.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace PlayFab::Internal {

struct HttpTransport::Curl {
    CURLM* Multi = nullptr;
    CURL* Easy = nullptr; // one handle for every request, so its connection is reused
};

namespace {

void GlobalInit() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

PlayFabErrorCode CodeOf(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return PlayFabErrorCode::HostnameNotFound;
    case CURLE_OPERATION_TIMEDOUT:
        return PlayFabErrorCode::ConnectionTimeout;
    case CURLE_COULDNT_CONNECT:
        return PlayFabErrorCode::ConnectionRefused;
    default:
        return PlayFabErrorCode::SocketError;
    }
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

bool StartsWithNoCase(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& answer = *static_cast<HttpAnswer*>(user);
    const std::string_view line(data, size * count);
    if (StartsWithNoCase(line, "HTTP/")) { // a new response (after a redirect or 100 Continue)
        answer.RequestId.clear();
        answer.RetryAfterSeconds.reset();
    } else if (StartsWithNoCase(line, "X-RequestId:")) {
        answer.RequestId = std::string(Trim(line.substr(12)));
    } else if (StartsWithNoCase(line, "Retry-After:")) {
        const std::string value(Trim(line.substr(12)));
        char* end = nullptr;
        const double seconds = std::strtod(value.c_str(), &end);
        if (!value.empty() && end && *end == '\0') answer.RetryAfterSeconds = seconds;
    }
    return size * count;
}

} // namespace

HttpTransport::HttpTransport() : _curl(std::make_unique<Curl>()) {
    GlobalInit();
    _curl->Multi = curl_multi_init();
    _curl->Easy = curl_easy_init();
    _worker = std::thread([this] { Run(); });
}

HttpTransport::~HttpTransport() {
    Shutdown();
    if (_curl->Easy) curl_easy_cleanup(_curl->Easy);
    if (_curl->Multi) curl_multi_cleanup(_curl->Multi);
}

void HttpTransport::Enqueue(HttpJob job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _queue.push_back(std::move(job));
    }
    _wake.notify_one();
}

std::size_t HttpTransport::Pump() {
    // An Update() from inside a callback would run later answers before earlier ones.
    if (_pumping) return 0;
    _pumping = true;
    std::deque<Delivery> ready;
    {
        std::lock_guard lock(_mutex);
        ready.swap(_ready);
    }
    std::size_t delivered = 0;
    try {
        while (!ready.empty()) {
            {
                // A callback may have shut the client down; what is left must not run.
                std::lock_guard lock(_mutex);
                if (_stopping) break;
            }
            Delivery delivery = std::move(ready.front());
            ready.pop_front();
            ++delivered;
            delivery();
        }
    } catch (...) {
        // The application's callback threw: its exception is its own, but the answers behind it
        // stay queued for the next Update().
        std::lock_guard lock(_mutex);
        if (!_stopping)
            _ready.insert(_ready.begin(), std::make_move_iterator(ready.begin()),
                          std::make_move_iterator(ready.end()));
        _pumping = false;
        throw;
    }
    _pumping = false;
    return delivered;
}

std::size_t HttpTransport::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size() + _ready.size() + (_busy ? 1 : 0);
}

void HttpTransport::Shutdown() {
    std::deque<HttpJob> dropped;
    std::deque<Delivery> undelivered;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_queue);
        undelivered.swap(_ready);
    }
    _wake.notify_all();
    if (_curl->Multi) curl_multi_wakeup(_curl->Multi);
    if (_worker.joinable()) _worker.join();
    std::lock_guard lock(_mutex);
    _busy = false;
}

void HttpTransport::Run() {
    for (;;) {
        HttpJob job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            job = std::move(_queue.front());
            _queue.pop_front();
            _busy = true;
        }
        HttpAnswer answer = job.Request ? Perform(*job.Request) : HttpAnswer{};
        Delivery delivery;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
        }
        delivery = job.Complete(std::move(answer));
        std::lock_guard lock(_mutex);
        _busy = false;
        if (_stopping) break;
        _ready.push_back(std::move(delivery));
    }
}

HttpAnswer HttpTransport::Perform(const HttpRequest& request) {
    HttpAnswer answer;
    CURL* easy = _curl->Easy;
    if (!easy || !_curl->Multi) {
        answer.Failure = PlayFabErrorCode::SocketError;
        answer.CurlMessage = "curl could not be initialised";
        return answer;
    }
    // Reset keeps the connection cache, so the next request reuses the connection.
    curl_easy_reset(easy);
    curl_slist* headers = nullptr;
    for (const auto& header : request.Headers)
        headers = curl_slist_append(headers, header.c_str());
    // No "Expect: 100-continue" round trip for larger bodies.
    headers = curl_slist_append(headers, "Expect:");
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.Timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.Timeout.count()));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.CaBundlePath.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.CaBundlePath.c_str());
    // gzip only: servers built on cpp-httplib answer an offer of br with maximum-quality brotli,
    // which costs them about 50x the time of gzip on a class-sized member list.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer.Body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &answer);

    CURLcode result = CURLE_OK;
    bool cancelled = false;
    curl_multi_add_handle(_curl->Multi, easy);
    for (;;) {
        int running = 0;
        if (curl_multi_perform(_curl->Multi, &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(_curl->Multi, &left))
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            break;
        }
        {
            std::lock_guard lock(_mutex);
            if (_stopping) {
                cancelled = true;
                break;
            }
        }
        // Woken early by curl_multi_wakeup() from Shutdown().
        curl_multi_poll(_curl->Multi, nullptr, 0, 1000, nullptr);
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(_curl->Multi, easy);
    curl_slist_free_all(headers);

    answer.Status = status;
    if (cancelled) {
        answer.Failure = PlayFabErrorCode::SocketError;
        answer.CurlMessage = "cancelled";
    } else if (result != CURLE_OK) {
        answer.Failure = CodeOf(result);
        answer.CurlCode = static_cast<int>(result);
        answer.CurlMessage = errorText[0] ? errorText : curl_easy_strerror(result);
    }
    return answer;
}

} // namespace PlayFab::Internal
