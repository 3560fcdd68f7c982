#include "Remoting/RemoteConfigUtility.h"

#include "Systems/AppSystems.h"
#include "Systems/Web/BackendSettings.h"
#include "Systems/Web/PlayFabWebSystem.h"

#include <Orvana/Core/Event.h>
#include <Orvana/Core/Log.h>
#include <Orvana/Core/Runtime.h>
#include <PlayFab/PlayFabRemoteConfigAPI.h>
#include <PlayFab/PlayFabSettings.h>

namespace Remoting::RemoteConfigUtility {

namespace {
using PlayFab::RemoteConfigModels::ConfigRequestStatus;
using PlayFab::RemoteConfigModels::FetchConfigResult;

struct State {
    bool fetched = false;
    PlayFab::RemoteConfigModels::RuntimeConfig config;
    // The service's fetch-completed event.
    Orvana::Event<const FetchConfigResult&> fetchCompleted;
    // The user and application attributes sent with the fetch: none.
    PlayFab::RemoteConfigModels::UserAttributes User;
    PlayFab::RemoteConfigModels::AppAttributes App;
};
State& S() {
    static State s;
    return s;
}

// Handler identity for the event, so that the completion unsubscribes what Fetch subscribed.
struct Handler {
    void OnFetchCompleted(const FetchConfigResult& response);
};
Handler g_handler;

void Handler::OnFetchCompleted(const FetchConfigResult& response) {
    auto& s = S();
    s.fetchCompleted.Remove(&g_handler, &Handler::OnFetchCompleted);
    s.fetched = response.Status == ConfigRequestStatus::Success;
    s.config = s.fetched ? response.Config : PlayFab::RemoteConfigModels::RuntimeConfig{};
    if (s.fetched) Orvana::Log::Info("Fetch success");
}

Orvana::Systems::Web::BackendSettings ConfiguredBackend() {
    using Orvana::Systems::Web::PlayFabWebSystem;
    Orvana::Systems::Web::BackendSettings configured{"ORVANA", "embedded", ""}; // the web system's defaults
    if (auto* systems = Orvana::Systems::AppSystems::Instance())
        if (auto* web = dynamic_cast<PlayFabWebSystem*>(systems->WebSystem.get()))
            configured = {web->TITLE_ID, web->Endpoint, web->CaBundlePath};
    return Orvana::Systems::Web::BackendSettings::Resolve(configured);
}

template <class T, class Read> T TypedRead(const std::string& name, T& value, Read read) {
    auto& s = S();
    if (!s.fetched) {
        Orvana::Log::Warning("Getting unfetched variable " + name);
        return value;
    }
    if (!s.config.HasKey(name)) Orvana::Log::Warning("Key does not exist " + name);
    value = read(s.config, name, value);
    return value;
}
} // namespace

bool Fetched() {
    return S().fetched;
}

void Fetch() {
    auto& s = S();
    s.fetchCompleted.Add(&g_handler, &Handler::OnFetchCompleted);
    Orvana::Log::Info("Fetching configs");
    std::string problem;
    PlayFab::PlayFabSettings::Configure(ConfiguredBackend().ToClientSettings(problem));
    if (!problem.empty()) Orvana::Log::Error("The backend is not available: " + problem);
    // The process-wide client delivers its answers in this pump.
    Orvana::Runtime::Get().AddFrameHook(Orvana::FramePhase::Input,
                                        [] { PlayFab::PlayFabSettings::Update(); });
    PlayFab::PlayFabRemoteConfigAPI::Fetch(
        {.TitleId = {}, .User = s.User, .App = s.App},
        [](const FetchConfigResult& result) { S().fetchCompleted.Invoke(result); },
        [](const PlayFab::PlayFabError& error) {
            Orvana::Log::Warning("Remote configuration not fetched: " + error.ErrorMessage);
            FetchConfigResult failed;
            failed.Status = ConfigRequestStatus::Failed;
            S().fetchCompleted.Invoke(failed);
        });
}

bool GetBool(const std::string& name, bool& value) {
    return TypedRead(name, value,
                     [](const auto& c, const std::string& n, bool v) { return c.GetBool(n, v); });
}
float GetFloat(const std::string& name, float& value) {
    return TypedRead(name, value,
                     [](const auto& c, const std::string& n, float v) { return c.GetFloat(n, v); });
}
int GetInt(const std::string& name, int& value) {
    return TypedRead(name, value, [](const auto& c, const std::string& n, int v) { return c.GetInt(n, v); });
}
std::string GetString(const std::string& name, std::string& value) {
    return TypedRead(name, value, [](const auto& c, const std::string& n, const std::string& v) {
        return c.GetString(n, v);
    });
}

void Reset() {
    auto& s = S();
    s.fetched = false;
    s.config = {};
    s.fetchCompleted.RemoveAll();
}

} // namespace Remoting::RemoteConfigUtility
