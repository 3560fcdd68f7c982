// Calls through the worker and the pump against a loopback backend: latency of one call, and
// throughput of a queue of calls, with small and with class-sized (1000 members) answers.

#include <PlayFab/PlayFabClient.h>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace {

using nlohmann::json;

// Measures client calls end to end over loopback HTTP. A fixed JSON answer with the wanted number
// of members is built once, and a server on its own thread returns it to each POST, so server work
// stays small beside the client's. The benchmark queues a batch of calls, then pumps the client
// until each one has reported success or failure.
std::string MembersAnswer(int members) {
    json list = json::array();
    for (int i = 0; i < members; ++i)
        list.push_back({{"Key", {{"Id", "P" + std::to_string(100000 + i)}, {"Type", "title_player_account"}}},
                        {"Lineage",
                         {{"master_player_account",
                           {{"Id", "M" + std::to_string(100000 + i)}, {"Type", "master_player_account"}}}}}});
    json data = {
        {"Members", json::array({{{"RoleId", "members"}, {"RoleName", "Members"}, {"Members", list}}})}};
    return json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump();
}

class Backend {
public:
    explicit Backend(int members) : _answer(MembersAnswer(members)) {
        _server.set_tcp_nodelay(true);
        _server.set_keep_alive_max_count(1000000);
        // The pattern matches any path, so the client's endpoint needs no route of its own here.
        _server.Post(".*", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(_answer, "application/json");
        });
        // Binding before the thread starts makes the port known to Settings() and lets the system
        // pick a free one.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits until the server is accepting, so neither a first call nor an early stop() can
        // come too soon.
        while (!_server.is_running())
            std::this_thread::yield();
    }
    ~Backend() {
        // stop() makes listen_after_bind return; join() would otherwise wait forever.
        _server.stop();
        _thread.join();
    }
    PlayFab::PlayFabApiSettings Settings() const {
        PlayFab::PlayFabApiSettings settings;
        settings.TitleId = "BENCH";
        settings.Endpoint = "http://127.0.0.1:" + std::to_string(_port);
        return settings;
    }

private:
    std::string _answer;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// state.range(0): calls queued per iteration; state.range(1): members in each answer.
void BM_CallsThroughThePump(benchmark::State& state) {
    const int calls = static_cast<int>(state.range(0));
    Backend backend(static_cast<int>(state.range(1)));
    PlayFab::PlayFabClient client(backend.Settings());
    std::size_t members = 0;
    for (auto _ : state) {
        int answered = 0;
        for (int i = 0; i < calls; ++i)
            client.ListGroupMembers(
                {{"GROUP12345", "group"}},
                [&](const PlayFab::GroupsModels::ListGroupMembersResponse& r) {
                    members += r.Members.empty() ? 0 : r.Members[0].Members.size();
                    ++answered;
                },
                [&](const PlayFab::PlayFabError&) { ++answered; });
        // The callbacks hold references to this iteration's counter, so the loop must not leave
        // before all have run. Errors count as answers too, or a failed call would hang it.
        while (answered < calls) {
            client.Update();
            std::this_thread::yield();
        }
    }
    benchmark::DoNotOptimize(members);
    state.SetItemsProcessed(state.iterations() * calls);
}
// Wall time is used because much of the work happens off the benchmark's own thread.
BENCHMARK(BM_CallsThroughThePump)
    ->Args({1, 1})
    ->Args({100, 1})
    ->Args({1, 1000})
    ->Args({100, 1000})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
