#pragma once
// A stand-in backend on an ephemeral loopback port: records every request and answers with what
// the test put in place for its path (by default an empty success envelope).

#include <PlayFab/PlayFabClient.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace PlayFabTest {

using nlohmann::json;

struct SeenRequest {
    std::string Path;
    std::string Query; // the ?sdk= value
    std::string Body{};
    httplib::Headers Headers{};
    int RemotePort = 0;

    json BodyJson() const { return json::parse(Body, nullptr, false); }
    bool Has(const std::string& header) const { return Headers.count(header) > 0; }
    std::string Header(const std::string& header) const {
        const auto it = Headers.find(header);
        return it == Headers.end() ? std::string() : it->second;
    }
};

struct CannedAnswer {
    int Status{200};
    std::string Body{};
    httplib::Headers Headers{};
};

inline std::string Success(const json& data) {
    return json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump();
}

class FakeBackend {
public:
    FakeBackend() {
        _server.set_keep_alive_max_count(1000);
        _server.set_tcp_nodelay(true);
        _server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            CannedAnswer answer{200, Success(json::object()), {}};
            {
                std::lock_guard lock(_mutex);
                _seen.push_back({request.path, request.get_param_value("sdk"), request.body, request.headers,
                                 request.remote_port});
                if (const auto it = _answers.find(request.path); it != _answers.end()) answer = it->second;
            }
            response.status = answer.Status;
            for (const auto& [name, value] : answer.Headers)
                response.set_header(name, value);
            response.set_content(answer.Body, "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeBackend() {
        _server.stop();
        _thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void Answer(const std::string& path, CannedAnswer answer) {
        std::lock_guard lock(_mutex);
        _answers[path] = std::move(answer);
    }
    void AnswerData(const std::string& path, const json& data) { Answer(path, {200, Success(data), {}}); }

    std::vector<SeenRequest> Seen() const {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    std::size_t SeenCount() const {
        std::lock_guard lock(_mutex);
        return _seen.size();
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<SeenRequest> _seen;
    std::map<std::string, CannedAnswer> _answers;
};

inline PlayFab::PlayFabApiSettings SettingsFor(const FakeBackend& backend) {
    PlayFab::PlayFabApiSettings settings;
    settings.TitleId = "T1TLE";
    settings.Endpoint = backend.Url();
    settings.RequestTimeout = std::chrono::milliseconds(5000);
    return settings;
}

// Pumps until `done` holds; false if it did not within `limit` (a failing test, not a timing one).
inline bool PumpUntil(PlayFab::PlayFabClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs one call and pumps until its answer arrived; returns the result or the error.
template <class Result> struct Answered {
    std::optional<Result> Value;
    std::optional<PlayFab::PlayFabError> Error;
};

template <class Result, class Start> Answered<Result> Await(PlayFab::PlayFabClient& client, Start start) {
    Answered<Result> answered;
    bool done = false;
    start(
        [&](const Result& r) {
            answered.Value = r;
            done = true;
        },
        [&](const PlayFab::PlayFabError& e) {
            answered.Error = e;
            done = true;
        });
    PumpUntil(client, [&] { return done; });
    return answered;
}

} // namespace PlayFabTest
