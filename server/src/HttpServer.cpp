#include "HttpServer.h"

#include "Cores.h"

// Beast then speaks std::string_view, as the rest of the server does.
#define BOOST_BEAST_USE_STD_STRING_VIEW

#include "Crypto.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace Orvana::Server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string DecodeUrl(std::string_view s, bool plusIsSpace) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '%' && i + 2 < s.size()) {
            const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

// name=value&... into `params`; the first value of a name wins.
void ParseQuery(std::string_view text, std::map<std::string, std::string>& params) {
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        params.emplace(DecodeUrl(pair.substr(0, eq), true),
                       eq == std::string_view::npos ? std::string() : DecodeUrl(pair.substr(eq + 1), true));
    }
}

struct AddressRange {
    asio::ip::address Network;
    int Prefix = 0;

    bool Contains(const asio::ip::address& a) const {
        asio::ip::address x = a;
        if (x.is_v6() && x.to_v6().is_v4_mapped() && Network.is_v4())
            x = asio::ip::make_address_v4(asio::ip::v4_mapped, x.to_v6());
        if (x.is_v4() != Network.is_v4()) return false;
        auto bytesOf = [](const asio::ip::address& y) {
            std::vector<unsigned char> b;
            if (y.is_v4()) {
                auto v = y.to_v4().to_bytes();
                b.assign(v.begin(), v.end());
            } else {
                auto v = y.to_v6().to_bytes();
                b.assign(v.begin(), v.end());
            }
            return b;
        };
        const auto n = bytesOf(Network), h = bytesOf(x);
        int bits = Prefix;
        for (std::size_t i = 0; i < n.size() && bits > 0; ++i, bits -= 8) {
            const unsigned mask = bits >= 8 ? 0xFFu : (0xFFu << (8 - bits)) & 0xFFu;
            if ((n[i] & mask) != (h[i] & mask)) return false;
        }
        return true;
    }
};

AddressRange ParseRange(const std::string& text) {
    const auto slash = text.find('/');
    boost::system::error_code ec;
    AddressRange r;
    r.Network = asio::ip::make_address(text.substr(0, slash), ec);
    if (ec) throw std::runtime_error("--trusted-proxy " + text + " is not an address or CIDR range");
    const int max = r.Network.is_v4() ? 32 : 128;
    r.Prefix = max;
    if (slash != std::string::npos) {
        try {
            std::size_t used = 0;
            r.Prefix = std::stoi(text.substr(slash + 1), &used);
            if (used != text.size() - slash - 1) throw std::invalid_argument("trailing");
        } catch (const std::exception&) {
            r.Prefix = -1;
        }
        if (r.Prefix < 0 || r.Prefix > max)
            throw std::runtime_error("--trusted-proxy " + text + " has a prefix length out of range");
    }
    return r;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

std::string ClientFrom(const std::string& peer, const std::string& forwardedFor,
                       const std::vector<AddressRange>& trusted) {
    auto isTrusted = [&](const asio::ip::address& a) {
        for (const auto& r : trusted)
            if (r.Contains(a)) return true;
        return false;
    };
    boost::system::error_code ec;
    const auto peerAddress = asio::ip::make_address(peer, ec);
    if (ec || trusted.empty() || !isTrusted(peerAddress) || forwardedFor.empty()) return peer;
    // Each proxy appends the address it received from; walking back from the right, the first
    // address that is not one of ours is the client. Anything left of it is the client's say.
    std::string client = peer;
    std::string_view rest = forwardedFor;
    while (!rest.empty()) {
        const auto comma = rest.rfind(',');
        const std::string entry = Trim(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma);
        const auto a = asio::ip::make_address(entry, ec);
        if (ec) break; // not an address: trust nothing further left
        client = a.to_string();
        if (!isTrusted(a)) break;
    }
    return client;
}

// A fixed set of threads over a bounded queue.
class WorkPool {
public:
    WorkPool(int threads, std::size_t capacity, std::atomic<std::int64_t>& depth)
        : _capacity(capacity), _depth(depth) {
        for (int i = 0; i < std::max(1, threads); ++i)
            _threads.emplace_back([this] { Run(); });
    }
    ~WorkPool() { Stop(); }

    bool TryPost(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping || _jobs.size() >= _capacity) return false;
            _jobs.push_back(std::move(job));
            ++_depth;
        }
        _wake.notify_one();
        return true;
    }

    // Runs what is queued, then joins.
    void Stop() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (auto& t : _threads)
            if (t.joinable()) t.join();
        _threads.clear();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
                if (_jobs.empty()) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
                --_depth;
            }
            job();
        }
    }

    std::size_t _capacity;
    std::atomic<std::int64_t>& _depth;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

// Calls that run argon2id go to their own pool, so a burst of sign-ins cannot take the workers
// every other call needs.
bool HashesPassword(const std::string& method, const std::string& path) {
    return path == "/Client/LoginWithEmailAddress" || path == "/Client/RegisterPlayFabUser" ||
           (path == "/Account/ResetPassword" && method == "POST");
}

} // namespace

class ConnectionBase {
public:
    virtual ~ConnectionBase() = default;
    // From Stop, on any thread: close now if no request is being worked on.
    virtual void StopIfIdle() = 0;
    // From Stop once the I/O threads have ended: close whatever is left.
    virtual void ForceClose() = 0;
};

struct HttpServer::Impl : std::enable_shared_from_this<HttpServer::Impl> {
    HttpSettings Settings;
    Handler Handle;
    Logger Log;
    Observer Observe;
    std::vector<AddressRange> Trusted;
    HttpCounters Counters;

    asio::io_context Io;
    std::optional<tcp::acceptor> Acceptor;
    std::vector<std::thread> IoThreads;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> KeepRunning;
    std::unique_ptr<WorkPool> Workers, HashWorkers;

    std::mutex TlsMutex;
    std::shared_ptr<ssl::context> TlsContext;

    std::mutex ConnectionsMutex;
    std::condition_variable ConnectionsGone;
    std::unordered_map<ConnectionBase*, std::weak_ptr<ConnectionBase>> Connections;
    std::atomic<bool> Stopping{false};

    Impl(HttpSettings s, Handler h, Logger l, Observer o)
        : Settings(std::move(s)), Handle(std::move(h)), Log(std::move(l)), Observe(std::move(o)) {
        for (const auto& t : Settings.TrustedProxies)
            Trusted.push_back(ParseRange(t));
    }

    std::shared_ptr<ssl::context> LoadTls() {
        auto ctx = std::make_shared<ssl::context>(ssl::context::tls_server);
        ctx->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
        boost::system::error_code ec;
        ctx->use_certificate_chain_file(Settings.TlsCertFile, ec);
        if (!ec) ctx->use_private_key_file(Settings.TlsKeyFile, ssl::context::pem, ec);
        if (ec) throw std::runtime_error("the TLS certificate or key cannot be loaded");
        if (SSL_CTX_check_private_key(ctx->native_handle()) != 1)
            throw std::runtime_error("the TLS key does not belong to the certificate");
        return ctx;
    }

    std::shared_ptr<ssl::context> CurrentTls() {
        std::lock_guard lock(TlsMutex);
        return TlsContext;
    }

    void Register(const std::shared_ptr<ConnectionBase>& c) {
        std::lock_guard lock(ConnectionsMutex);
        Connections.emplace(c.get(), c);
        ++Counters.OpenConnections;
    }
    void Unregister(ConnectionBase* c) {
        {
            std::lock_guard lock(ConnectionsMutex);
            Connections.erase(c);
            --Counters.OpenConnections;
        }
        ConnectionsGone.notify_all();
    }

    void Accept();
    int Bind();
    void Serve();
    void Stop();

    // Runs `job` on the pool its call belongs to; false when that pool is full.
    bool Dispatch(bool hashes, std::function<void()> job) {
        return (hashes ? HashWorkers : Workers)->TryPost(std::move(job));
    }
};

namespace {

template <class Stream>
class Connection : public ConnectionBase, public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(std::shared_ptr<HttpServer::Impl> server, Stream stream, std::string peer,
               std::shared_ptr<ssl::context> tls)
        : _server(std::move(server)), _stream(std::move(stream)), _peer(std::move(peer)),
          _tls(std::move(tls)) {}

    ~Connection() override { _server->Unregister(this); }

    void Run() {
        _server->Register(this->shared_from_this());
        if (_server->Stopping) return Close();
        if constexpr (IsTls) {
            Tcp().expires_after(_server->Settings.HeaderTimeout);
            _stream.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (ec) return self->Close();
                                        self->WaitForRequest();
                                    });
        } else {
            WaitForRequest();
        }
    }

    void StopIfIdle() override {
        asio::post(_stream.get_executor(), [self = this->shared_from_this()] {
            // A request whose bytes have arrived but are not read yet is in flight too: it is
            // read and answered, and the connection closes after the answer.
            beast::error_code ec;
            const bool arrived = self->_buffer.size() > 0 || self->Tcp().socket().available(ec) > 0;
            if (!self->_busy && !arrived) self->Close();
        });
    }

    void ForceClose() override { Close(); }

private:
    static constexpr bool IsTls = !std::is_same_v<Stream, beast::tcp_stream>;
    beast::tcp_stream& Tcp() { return beast::get_lowest_layer(_stream); }

    // The first byte of a request may take as long as the idle timeout; from then on the header
    // has its own, shorter deadline, so a client sending a byte now and then is closed.
    void WaitForRequest() {
        _busy = false;
        if (_server->Stopping) return Close();
        if (_buffer.size() > 0) return ReadHeader();
        Tcp().expires_after(_server->Settings.IdleTimeout);
        _stream.async_read_some(_buffer.prepare(4096),
                                [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) return self->Close();
                                    self->_buffer.commit(n);
                                    self->ReadHeader();
                                });
    }

    void ReadHeader() {
        _method.clear();
        _path.clear();
        _parser.emplace();
        _parser->header_limit(static_cast<std::uint32_t>(_server->Settings.MaxHeaderBytes));
        _parser->body_limit(_server->Settings.MaxBodyBytes);
        _started = std::chrono::steady_clock::now();
        Tcp().expires_after(_server->Settings.HeaderTimeout);
        http::async_read_header(
            _stream, _buffer, *_parser,
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        if (ec == beast::error::timeout) {
            ++_server->Counters.ClosedSlow;
            return Close();
        }
        if (ec == http::error::end_of_stream || ec == asio::error::eof ||
            ec == asio::error::operation_aborted || ec == asio::error::connection_reset)
            return Close();
        if (ec == http::error::header_limit) return Refuse(431);
        // The parser refuses a Content-Length over the limit as soon as it has the header, so
        // too large a body is answered before any of it is read.
        if (ec == http::error::body_limit) return Refuse(413);
        if (ec) return Refuse(400);
        _busy = true;
        auto& header = _parser->get();
        _method = std::string(header.method_string());
        const std::string_view target = header.target();
        _path = DecodeUrl(target.substr(0, target.find('?')), false);
        if (const auto length = _parser->content_length(); length && *length > _server->Settings.MaxBodyBytes)
            return Refuse(413);
        if (_parser->is_done()) return Dispatch();
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            auto cont = std::make_shared<std::string>("HTTP/1.1 100 Continue\r\n\r\n");
            asio::async_write(_stream, asio::buffer(*cont),
                              [self = this->shared_from_this(), cont](beast::error_code e, std::size_t) {
                                  if (e) return self->Close();
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    // The body limit counts a chunked body as it arrives, so it is cut off at the limit.
    void ReadBody() {
        Tcp().expires_after(_server->Settings.BodyTimeout);
        http::async_read(_stream, _buffer, *_parser,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec == http::error::body_limit) return self->Refuse(413);
                             if (ec == beast::error::timeout) {
                                 ++self->_server->Counters.ClosedSlow;
                                 return self->Close();
                             }
                             if (ec) return self->Close();
                             self->Dispatch();
                         });
    }

    void Dispatch() {
        Tcp().expires_never();
        auto& msg = _parser->get();
        auto request = std::make_shared<ApiRequest>();
        request->Method = _method;
        request->Path = _path;
        request->Body = std::move(msg.body());
        std::string forwarded;
        if (!_server->Trusted.empty()) forwarded = std::string(msg["X-Forwarded-For"]);
        request->RemoteAddr = ClientFrom(_peer, forwarded, _server->Trusted);
        const std::string_view target = msg.target();
        if (const auto q = target.find('?'); q != std::string_view::npos)
            ParseQuery(target.substr(q + 1), request->Params);
        if (beast::iequals(std::string_view(msg[http::field::content_type]).substr(0, 33),
                           "application/x-www-form-urlencoded"))
            ParseQuery(request->Body, request->Params);
        _keepAlive = msg.keep_alive();
        _version = msg.version();
        auto header = std::make_shared<http::request_header<>>(msg.base());
        request->Header = [header](const std::string& name) { return std::string((*header)[name]); };
        _logPath = _path;
        auto self = this->shared_from_this();
        ++_server->Counters.InProgress;
        const auto& inlined = _server->Settings.InlinePaths;
        if (std::find(inlined.begin(), inlined.end(), _path) != inlined.end()) {
            ApiResponse r;
            try {
                r = _server->Handle(*request);
            } catch (const std::exception&) {
                r = Api::TransportError(500);
            }
            --_server->Counters.InProgress;
            Answer(std::move(r));
            return;
        }
        const bool posted = _server->Dispatch(HashesPassword(_method, _path), [self, request] {
            ApiResponse r;
            try {
                r = self->_server->Handle(*request);
            } catch (const std::exception&) {
                r = Api::TransportError(500);
            }
            --self->_server->Counters.InProgress;
            asio::post(self->_stream.get_executor(),
                       [self, r = std::move(r)]() mutable { self->Answer(std::move(r)); });
        });
        if (!posted) {
            --_server->Counters.InProgress;
            ++_server->Counters.RefusedBusy;
            ApiResponse r = Api::TransportError(503);
            r.Headers.emplace_back("Retry-After", "1");
            Answer(std::move(r));
        }
    }

    // An answer before routing; the connection closes after it, as its framing may be unknown.
    void Refuse(int status) {
        _busy = true;
        if (_parser && _parser->is_header_done() && _method.empty()) {
            _method = std::string(_parser->get().method_string());
            const std::string_view target = _parser->get().target();
            _path = DecodeUrl(target.substr(0, target.find('?')), false);
            _version = _parser->get().version();
        }
        if (_path.empty()) _path = "-";
        if (_method.empty()) _method = "-";
        _logPath = _path;
        _keepAlive = false;
        if (_version == 0) _version = 11;
        Answer(Api::TransportError(status), true);
    }

    void Answer(ApiResponse r, bool drain = false) {
        auto res = std::make_shared<http::response<http::string_body>>();
        res->version(_version);
        res->result(static_cast<unsigned>(r.Status));
        res->set(http::field::content_type, r.ContentType);
        for (auto& [k, v] : r.Headers)
            res->insert(k, v);
        res->set("X-RequestId", Crypto::RandomHex(16));
        ++_served;
        const bool keep =
            _keepAlive && !_server->Stopping && _served < _server->Settings.KeepAliveMaxRequests;
        res->keep_alive(keep);
        res->body() = std::move(r.Body);
        res->prepare_payload();
        _status = r.Status;
        _outcome = r.Outcome;
        Tcp().expires_after(_server->Settings.BodyTimeout);
        http::async_write(
            _stream, *res,
            [self = this->shared_from_this(), res, keep, drain](beast::error_code ec, std::size_t) {
                self->LogRequest();
                if (ec) return self->Close();
                if (!keep) return drain ? self->Linger() : self->Close();
                self->_parser.reset();
                self->WaitForRequest();
            });
    }

    // After refusing a request whose body is still coming, the answer must reach the client before
    // the socket closes (closing on unread data resets the connection): stop sending, then discard
    // what arrives for a moment, up to a bound, so a client streaming on is cut off.
    void Linger() {
        boost::system::error_code ignored;
        Tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
        Tcp().expires_after(std::chrono::seconds(2));
        _discarded = 0;
        DiscardSome();
    }
    void DiscardSome() {
        constexpr std::size_t MAX_DISCARDED = 1024 * 1024;
        if (_discarded >= MAX_DISCARDED) return Close();
        _buffer.clear();
        Tcp().async_read_some(_buffer.prepare(16384),
                              [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
                                  if (ec) return self->Close();
                                  self->_discarded += n;
                                  self->DiscardSome();
                              });
    }

    void LogRequest() {
        using namespace std::chrono;
        const double seconds = duration<double>(steady_clock::now() - _started).count();
        char took[32];
        std::snprintf(took, sizeof took, "%.1fms", seconds * 1000);
        // The path only: the query of the reset page carries its token. No header is logged.
        _server->Log(UtcNow() + " " + _peer + " " + _method + " " + _logPath + " " + std::to_string(_status) +
                     " " + (_outcome.empty() ? "-" : _outcome) + " " + took);
        if (_server->Observe) _server->Observe(_logPath, _status, seconds);
    }

    void Close() {
        beast::error_code ignored;
        Tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
        Tcp().close();
    }

    std::shared_ptr<HttpServer::Impl> _server;
    Stream _stream;
    std::string _peer;
    std::shared_ptr<ssl::context> _tls; // keeps the context this connection was made with
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    std::string _method, _path, _logPath, _outcome;
    unsigned _version = 0;
    int _status = 0;
    int _served = 0;
    std::size_t _discarded = 0;
    bool _keepAlive = false;
    bool _busy = false;
    std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
};

} // namespace

void HttpServer::Impl::Accept() {
    Acceptor->async_accept(asio::make_strand(Io), [self = shared_from_this()](beast::error_code ec,
                                                                              tcp::socket socket) {
        if (ec == asio::error::operation_aborted || self->Stopping) return;
        if (!ec) {
            ++self->Counters.AcceptedConnections;
            beast::error_code e;
            socket.set_option(tcp::no_delay(true), e);
            const auto remote = socket.remote_endpoint(e);
            std::string peer = e ? std::string("-") : remote.address().to_string();
            if (remote.address().is_v6() && remote.address().to_v6().is_v4_mapped())
                peer = asio::ip::make_address_v4(asio::ip::v4_mapped, remote.address().to_v6()).to_string();
            if (auto tls = self->CurrentTls()) {
                beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *tls);
                std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(self, std::move(stream),
                                                                                   peer, tls)
                    ->Run();
            } else {
                std::make_shared<Connection<beast::tcp_stream>>(self, beast::tcp_stream(std::move(socket)),
                                                                peer, nullptr)
                    ->Run();
            }
        } else if (ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space) {
            // Out of file descriptors: wait a moment instead of spinning.
            auto timer = std::make_shared<asio::steady_timer>(self->Io, std::chrono::milliseconds(50));
            timer->async_wait([self, timer](beast::error_code) { self->Accept(); });
            return;
        }
        self->Accept();
    });
}

int HttpServer::Impl::Bind() {
    if (!Settings.TlsCertFile.empty() || !Settings.TlsKeyFile.empty()) {
        if (Settings.TlsCertFile.empty() || Settings.TlsKeyFile.empty())
            throw std::runtime_error("HTTPS needs both a certificate and a key file");
        TlsContext = LoadTls();
    }
    boost::system::error_code ec;
    std::string host = Settings.Host.empty() ? "0.0.0.0" : Settings.Host;
    tcp::resolver resolver(Io);
    auto results = resolver.resolve(host, std::to_string(Settings.Port), tcp::resolver::passive, ec);
    if (ec || results.empty())
        throw std::runtime_error("cannot listen on " + Settings.Host + ":" + std::to_string(Settings.Port));
    const tcp::endpoint endpoint = results.begin()->endpoint();
    Acceptor.emplace(Io);
    Acceptor->open(endpoint.protocol(), ec);
    if (!ec) Acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) Acceptor->bind(endpoint, ec);
    // A classroom signing in at once needs a long accept queue.
    if (!ec) Acceptor->listen(4096, ec);
    if (ec)
        throw std::runtime_error("cannot listen on " + Settings.Host + ":" + std::to_string(Settings.Port));
    return Acceptor->local_endpoint().port();
}

void HttpServer::Impl::Serve() {
    const int hw = UsableCores();
    const int ioThreads = Settings.IoThreads > 0 ? Settings.IoThreads : hw;
    const int workers = std::max(1, Settings.Workers), hashers = std::max(1, Settings.HashWorkers);
    Workers = std::make_unique<WorkPool>(
        workers, Settings.MaxQueuedPerWorker * static_cast<std::size_t>(workers), Counters.QueuedRequests);
    HashWorkers =
        std::make_unique<WorkPool>(hashers, Settings.MaxQueuedPerWorker * static_cast<std::size_t>(hashers),
                                   Counters.QueuedHashRequests);
    KeepRunning.emplace(Io.get_executor());
    Accept();
    for (int i = 0; i < ioThreads; ++i)
        IoThreads.emplace_back([this] { Io.run(); });
}

void HttpServer::Impl::Stop() {
    if (Stopping.exchange(true)) return;
    if (Acceptor) {
        std::promise<void> closed;
        asio::post(Acceptor->get_executor(), [&] {
            boost::system::error_code ignored;
            Acceptor->close(ignored);
            closed.set_value();
        });
        if (!IoThreads.empty()) closed.get_future().wait();
    }
    // Idle connections close now; busy ones close once their answer is written.
    std::vector<std::shared_ptr<ConnectionBase>> open;
    {
        std::lock_guard lock(ConnectionsMutex);
        for (auto& [raw, weak] : Connections)
            if (auto c = weak.lock()) open.push_back(std::move(c));
    }
    for (auto& c : open)
        c->StopIfIdle();
    open.clear(); // the last reference may go here, and its destructor takes the lock
    {
        std::unique_lock lock(ConnectionsMutex);
        ConnectionsGone.wait_for(lock, Settings.HeaderTimeout + Settings.BodyTimeout,
                                 [&] { return Connections.empty(); });
    }
    if (Workers) Workers->Stop();
    if (HashWorkers) HashWorkers->Stop();
    KeepRunning.reset();
    Io.stop();
    for (auto& t : IoThreads)
        if (t.joinable()) t.join();
    IoThreads.clear();
    // What is still open (a client that never finished its request) is closed, and the handlers
    // that hold it run once more to let it go.
    {
        std::lock_guard lock(ConnectionsMutex);
        for (auto& [raw, weak] : Connections)
            if (auto c = weak.lock()) open.push_back(std::move(c));
    }
    for (auto& c : open)
        c->ForceClose();
    open.clear();
    Acceptor.reset();
    Io.restart();
    Io.run();
}

HttpServer::HttpServer(HttpSettings settings, Handler handler, Logger log, Observer observe)
    : _impl(std::make_shared<Impl>(std::move(settings), std::move(handler), std::move(log),
                                   std::move(observe))) {}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Bind() {
    return _impl->Bind();
}

void HttpServer::Serve() {
    _impl->Serve();
}

void HttpServer::Stop() {
    _impl->Stop();
}

std::string HttpServer::ReloadCertificates() {
    if (!_impl->TlsContext) return "the server does not serve HTTPS";
    try {
        auto fresh = _impl->LoadTls();
        std::lock_guard lock(_impl->TlsMutex);
        _impl->TlsContext = std::move(fresh);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

bool HttpServer::Tls() const {
    return _impl->CurrentTls() != nullptr;
}

const HttpCounters& HttpServer::Counters() const {
    return _impl->Counters;
}

std::string HttpServer::ClientAddress(const std::string& peer, const std::string& forwardedFor,
                                      const std::vector<std::string>& trustedProxies) {
    std::vector<AddressRange> ranges;
    for (const auto& t : trustedProxies)
        ranges.push_back(ParseRange(t));
    return ClientFrom(peer, forwardedFor, ranges);
}

} // namespace Orvana::Server
