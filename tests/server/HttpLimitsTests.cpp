// What the HTTP layer does against clients that hold connections or send too much: slow header
// senders are closed, idle sockets cost no worker, too large bodies are refused while reading.
// Loopback only; every wait is bounded by a socket timeout.
#include "HttpServer.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace OrvanaTest;

namespace {

// A raw loopback socket with send and receive timeouts.
class RawSocket {
public:
    explicit RawSocket(int port, int timeoutSeconds = 5) {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{timeoutSeconds, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawSocket() {
        if (_fd >= 0) close(_fd);
    }
    RawSocket(RawSocket&& o) noexcept : _fd(o._fd), _connected(o._connected) { o._fd = -1; }
    RawSocket(const RawSocket&) = delete;

    bool Connected() const { return _connected; }
    bool Send(const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = send(_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Everything until the peer closes or the timeout passes.
    std::string ReadAll() {
        std::string out;
        char buffer[4096];
        for (;;) {
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    // True when the peer closed (recv returned 0 or reset) before the timeout.
    bool ClosedByPeer() {
        char c;
        const ssize_t n = recv(_fd, &c, 1, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }
    // One whole answer on a kept-alive connection (Content-Length framed); returns its status line.
    std::string StatusLine() {
        std::string head;
        char c;
        while (head.size() < 65536 && recv(_fd, &c, 1, 0) == 1) {
            head += c;
            if (head.size() >= 4 && head.compare(head.size() - 4, 4, "\r\n\r\n") == 0) break;
        }
        const auto at = head.find("Content-Length: ");
        std::size_t length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 16));
        std::string body(length, '\0');
        std::size_t got = 0;
        while (got < length) {
            const ssize_t n = recv(_fd, body.data() + got, length - got, 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        return head.substr(0, head.find("\r\n") + 2);
    }

private:
    int _fd = -1;
    bool _connected = false;
};

std::string Post(const std::string& path, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(HttpLimits, SlowHeaderSendersAreClosedWithoutDelayingOthers) {
    TestServer s(Backend::Sqlite, [](auto& o) {
        o.HeaderTimeoutSeconds = 1;
        o.Threads = 2;
    });
    std::vector<RawSocket> slow;
    for (int i = 0; i < 100; ++i) {
        slow.emplace_back(s.Port());
        ASSERT_TRUE(slow.back().Connected());
        ASSERT_TRUE(slow.back().Send("POST /RemoteConfig/Fetch HTTP/1.1\r\nHost: x"));
    }
    // With two workers, a thread per connection would be long gone; here the call is answered.
    EXPECT_EQ(s.Call("/RemoteConfig/Fetch", json::object()).Http, 200);
    // Each slow sender is closed once its header deadline passes (within the 5 s socket timeout).
    int closed = 0;
    for (auto& c : slow)
        closed += c.ClosedByPeer();
    EXPECT_EQ(closed, 100);
}

TEST(HttpLimits, IdleKeepAliveConnectionsHoldNoWorker) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const int idleCount =
        static_cast<int>(std::min<rlim_t>(2000, files.rlim_cur > 200 ? (files.rlim_cur - 200) / 2 : 0));
    ASSERT_GT(idleCount, 100) << "too few file descriptors for the test";
    TestServer s(Backend::Sqlite, [](auto& o) { o.Threads = 2; });
    // Open connections waiting for their first request, and every fiftieth kept alive after one.
    std::vector<RawSocket> idle;
    for (int i = 0; i < idleCount; ++i) {
        idle.emplace_back(s.Port());
        ASSERT_TRUE(idle.back().Connected());
    }
    for (int i = 0; i < idleCount; i += 50) {
        ASSERT_TRUE(idle[static_cast<std::size_t>(i)].Send(Post("/RemoteConfig/Fetch", "{}")));
        ASSERT_EQ(idle[static_cast<std::size_t>(i)].StatusLine(), "HTTP/1.1 200 OK\r\n");
    }
    EXPECT_EQ(s.Call("/RemoteConfig/Fetch", json::object()).Http, 200);
    // The oldest connections are still open and served.
    RawSocket& first = idle.front();
    ASSERT_TRUE(first.Send(Post("/RemoteConfig/Fetch", "{}")));
    EXPECT_EQ(first.StatusLine(), "HTTP/1.1 200 OK\r\n");
}

TEST(HttpLimits, ContentLengthOverTheLimitIsRefusedBeforeTheBody) {
    TestServer s;
    RawSocket c(s.Port());
    ASSERT_TRUE(c.Send("POST /Group/ListMembership HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                       "application/json\r\nContent-Length: 209715200\r\n\r\n"));
    // No byte of the body was sent: the answer comes from the header alone.
    const std::string answer = c.ReadAll();
    EXPECT_EQ(answer.rfind("HTTP/1.1 413 ", 0), 0u) << answer;
    EXPECT_NE(answer.find("\"error\":\"InvalidParams\""), std::string::npos) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
}

TEST(HttpLimits, ChunkedBodyIsCutOffAtTheLimit) {
    TestServer s;
    RawSocket c(s.Port());
    ASSERT_TRUE(c.Send("POST /Group/ListMembership HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                       "application/json\r\nTransfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    // Up to 200 MiB; the server stops reading at 256 KiB, so sending fails long before (what the
    // kernel buffers on both sides is a few MiB at most).
    std::size_t sent = 0;
    while (sent < 200u * 1024 * 1024 && c.Send(chunk))
        sent += chunk.size();
    EXPECT_LT(sent, 32u * 1024 * 1024);
    const std::string answer = c.ReadAll();
    if (!answer.empty()) {
        EXPECT_EQ(answer.rfind("HTTP/1.1 413 ", 0), 0u) << answer.substr(0, 200);
    }
    EXPECT_EQ(s.Call("/RemoteConfig/Fetch", json::object()).Http, 200) << "still serving";
}

TEST(HttpLimits, ForwardedForCountsOnlyFromTrustedProxies) {
    using Orvana::Server::HttpServer;
    struct Case {
        const char* Peer;
        const char* ForwardedFor;
        std::vector<std::string> Trusted;
        const char* Client;
    };
    const std::vector<Case> cases = {
        {"10.0.0.5", "192.0.2.7", {}, "10.0.0.5"},                        // no proxy configured
        {"203.0.113.9", "192.0.2.7", {"10.0.0.0/8"}, "203.0.113.9"},      // not from the proxy
        {"10.0.0.5", "192.0.2.7", {"10.0.0.0/8"}, "192.0.2.7"},           // from the proxy
        {"10.0.0.5", "6.6.6.6, 192.0.2.7", {"10.0.0.5"}, "192.0.2.7"},    // the client's own say is ignored
        {"10.0.0.5", "192.0.2.7, 10.0.0.9", {"10.0.0.0/8"}, "192.0.2.7"}, // two proxies of ours
        {"10.0.0.5", "garbage", {"10.0.0.0/8"}, "10.0.0.5"},              // unreadable header
        {"::1", "2001:db8::1", {"::1/128"}, "2001:db8::1"},               // IPv6
        {"10.0.0.5", "", {"10.0.0.0/8"}, "10.0.0.5"},                     // header absent
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpServer::ClientAddress(c.Peer, c.ForwardedFor, c.Trusted), c.Client)
            << c.Peer << " / " << c.ForwardedFor;
    EXPECT_THROW(HttpServer::ClientAddress("10.0.0.5", "", {"10.0.0.0/40"}), std::runtime_error);
    EXPECT_THROW(HttpServer::ClientAddress("10.0.0.5", "", {"school-proxy"}), std::runtime_error);
}

} // namespace

namespace {

// One worker held by a slow call and a queue of one: the next call waits in the queue, the one
// after is answered 503 at once, and a password-hashing call has its own pool and goes through.
TEST(HttpLimits, AFullWorkerQueueIsAnswered503AtOnce) {
    using namespace Orvana::Server;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> enteredSlow{0};
    HttpSettings settings;
    settings.Workers = 1;
    settings.HashWorkers = 1;
    settings.MaxQueuedPerWorker = 1;
    settings.IoThreads = 1;
    HttpServer server(
        settings,
        [&](const ApiRequest& r) {
            if (r.Path == "/slow") {
                ++enteredSlow;
                std::unique_lock lock(mutex);
                released.wait(lock, [&] { return release; });
            }
            ApiResponse a;
            a.Body = "{}";
            return a;
        },
        [](const std::string&) {});
    const int port = server.Bind();
    server.Serve();
    auto letGo = [&] {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    };
    struct LetGoOnExit { // a failed assertion must not leave the worker blocked for Stop to join
        std::function<void()> f;
        ~LetGoOnExit() { f(); }
    } onExit{letGo};
    RawSocket slow(port), queued(port), refused(port), signIn(port);
    ASSERT_TRUE(slow.Send(Post("/slow", "{}")));
    auto eventually = [](auto condition) { // bounded: 5 s
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        return condition();
    };
    // The slow call must hold the worker before the next arrives (counters alone cannot tell a call
    // still on its way to the queue from one the worker has taken).
    ASSERT_TRUE(eventually([&] { return enteredSlow.load() == 1; }));
    ASSERT_TRUE(queued.Send(Post("/slow", "{}")));
    ASSERT_TRUE(eventually([&] { return server.Counters().QueuedRequests.load() >= 1; }));
    ASSERT_TRUE(refused.Send(Post("/Object/GetObjects", "{}")));
    EXPECT_EQ(refused.StatusLine(), "HTTP/1.1 503 Service Unavailable\r\n");
    ASSERT_TRUE(signIn.Send(Post("/Client/LoginWithEmailAddress", "{}")));
    EXPECT_EQ(signIn.StatusLine(), "HTTP/1.1 200 OK\r\n");
    letGo();
    EXPECT_EQ(slow.StatusLine(), "HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(queued.StatusLine(), "HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(server.Counters().RefusedBusy.load(), 1);
    server.Stop();
}

} // namespace
