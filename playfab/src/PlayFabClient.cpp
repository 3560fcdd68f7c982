#include <PlayFab/PlayFabClient.h>

#include "Answer.h"
#include "HttpTransport.h"
#include "ModelJson.h"

#include "Json.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <type_traits>
#include <utility>

namespace PlayFab {

using nlohmann::json;

namespace {

enum class AuthHeader { None, SessionTicket, EntityToken };

// Results echo their request back, minus any password.
template <class Result, class Request> void Echo(Result& result, const Request& request) {
    if constexpr (requires { result.Request = request; }) {
        result.Request = request;
        if constexpr (requires { result.Request.Password.clear(); }) result.Request.Password.clear();
    }
}

PlayFabError LocalError(PlayFabErrorCode code, std::string name, std::string message, std::string path) {
    PlayFabError error;
    error.HttpCode = code == PlayFabErrorCode::InvalidParams ? 400 : 408;
    error.HttpStatus = code == PlayFabErrorCode::InvalidParams ? "BadRequest" : name;
    error.Error = code;
    error.ErrorName = std::move(name);
    error.ErrorMessage = std::move(message);
    error.UrlPath = std::move(path);
    return error;
}

// Plain http is for a backend on this computer; anywhere else passwords and tickets would
// cross the network readable, so such an endpoint must use https. ORVANA_ALLOW_INSECURE_BACKEND=1
// lifts this for a test network, as it does for the application's settings check.
bool InsecureBackendAllowed() {
    const char* allow = std::getenv("ORVANA_ALLOW_INSECURE_BACKEND");
    return allow && std::string_view(allow) == "1";
}

bool IsCleartextToAnotherHost(std::string_view base) {
    constexpr std::string_view HTTP = "http://";
    if (base.size() < HTTP.size()) return false;
    for (std::size_t i = 0; i < HTTP.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(base[i])) != HTTP[i]) return false;
    std::string_view host = base.substr(HTTP.size());
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    if (host.starts_with('[')) {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    std::string lower(host);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool loopback =
        lower == "localhost" || lower == "[::1]" ||
        (lower.starts_with("127.") && lower.find_first_not_of("0123456789.") == std::string::npos);
    return !loopback;
}

} // namespace

struct PlayFabClient::Impl {
    mutable std::mutex Mutex; // guards Settings and Auth
    PlayFabApiSettings Settings;
    PlayFabAuthenticationContext Auth;
    Internal::HttpTransport Transport;

    explicit Impl(PlayFabApiSettings settings) : Settings(std::move(settings)) {}

    std::string TitleIdOr(const std::string& requested) const {
        if (!requested.empty()) return requested;
        std::lock_guard lock(Mutex);
        return Settings.TitleId;
    }

    template <class Result> void StoreCredentials(const Result& result) {
        std::lock_guard lock(Mutex);
        Auth.SessionTicket = result.SessionTicket;
        Auth.PlayFabId = result.PlayFabId;
        Auth.EntityToken.clear();
        Auth.EntityTokenExpiration.reset();
        Auth.Entity = {};
        if (result.EntityToken) {
            Auth.EntityToken = result.EntityToken->EntityToken;
            Auth.EntityTokenExpiration = result.EntityToken->TokenExpiration;
            if (result.EntityToken->Entity) Auth.Entity = *result.EntityToken->Entity;
        }
    }

    // Sends one call. `body` unset means the request could not be written; `problem` says why.
    template <class Result, class Request>
    void Call(std::string path, AuthHeader auth, const Request& request, std::optional<json> body,
              const std::string& problem, ProcessApiCallback<Result> resultCallback,
              ErrorCallback errorCallback, void (Impl::*onSuccess)(const Result&) = nullptr) {
        Internal::HttpJob job;
        std::optional<PlayFabError> localError;
        {
            std::lock_guard lock(Mutex);
            const std::string base = Settings.GetBaseUrl();
            if (!body) {
                localError = LocalError(PlayFabErrorCode::InvalidParams, "InvalidParams", problem, path);
                localError->ErrorDetails["DataObject"].push_back(problem);
            } else if (base.empty()) {
                localError =
                    LocalError(PlayFabErrorCode::HostnameNotFound, Internal::CONTACT_FAILED,
                               "No backend address: the embedded server has not given its URL", path);
            } else if (IsCleartextToAnotherHost(base) && !InsecureBackendAllowed()) {
                localError = LocalError(PlayFabErrorCode::SocketError, Internal::CONTACT_FAILED,
                                        "Refused to send over plain http to another computer (" + base +
                                            "); the endpoint must use https",
                                        path);
            } else {
                Internal::HttpRequest http;
                http.Url = base + path + "?sdk=" + std::string(PlayFabApiSettings::SDK_VERSION_STRING);
                // Invalid UTF-8 in user input is replaced rather than failing the call.
                http.Body = body->dump(-1, ' ', false, json::error_handler_t::replace);
                http.Headers = {"Accept: application/json", "Content-Type: application/json; charset=utf-8",
                                "X-PlayFabSDK: " + std::string(PlayFabApiSettings::SDK_VERSION_STRING),
                                "X-ReportErrorAsSuccess: true"};
                if (auth == AuthHeader::SessionTicket && !Auth.SessionTicket.empty())
                    http.Headers.push_back("X-Authorization: " + Auth.SessionTicket);
                if (auth == AuthHeader::EntityToken && !Auth.EntityToken.empty())
                    http.Headers.push_back("X-EntityToken: " + Auth.EntityToken);
                http.Timeout = Settings.RequestTimeout;
                http.CaBundlePath = Settings.CaBundlePath;
                job.Request = std::move(http);
            }
        }
        job.Complete = [this, path = std::move(path), request, localError = std::move(localError),
                        resultCallback = std::move(resultCallback), errorCallback = std::move(errorCallback),
                        onSuccess](Internal::HttpAnswer&& answer) mutable -> Internal::Delivery {
            auto fail = [&](PlayFabError error) -> Internal::Delivery {
                return [errorCallback = std::move(errorCallback), error = std::move(error)] {
                    if (errorCallback) errorCallback(error);
                };
            };
            if (localError) return fail(std::move(*localError));
            try {
                Internal::Outcome outcome = Internal::InterpretAnswer(answer, path);
                if (!outcome.Data) return fail(std::move(outcome.Error));
                Result result{};
                FromJson(*outcome.Data, result);
                Echo(result, request);
                return [this, resultCallback = std::move(resultCallback), result = std::move(result),
                        onSuccess] {
                    if (onSuccess) (this->*onSuccess)(result);
                    if (resultCallback) resultCallback(result);
                };
            } catch (const std::exception& e) {
                return fail(Internal::UnreadableAnswer(answer, path, e.what()));
            }
        };
        Transport.Enqueue(std::move(job));
    }

    template <class Result, class Request>
    void Send(std::string path, AuthHeader auth, const Request& request,
              ProcessApiCallback<Result> resultCallback, ErrorCallback errorCallback,
              void (Impl::*onSuccess)(const Result&) = nullptr) {
        Call<Result>(std::move(path), auth, request, std::optional<json>(ToJson(request)), {},
                     std::move(resultCallback), std::move(errorCallback), onSuccess);
    }
};

PlayFabClient::PlayFabClient(PlayFabApiSettings settings)
    : _impl(std::make_unique<Impl>(std::move(settings))) {}

PlayFabClient::~PlayFabClient() {
    Shutdown();
}

PlayFabApiSettings PlayFabClient::GetSettings() const {
    std::lock_guard lock(_impl->Mutex);
    return _impl->Settings;
}

void PlayFabClient::SetSettings(PlayFabApiSettings settings) {
    std::lock_guard lock(_impl->Mutex);
    _impl->Settings = std::move(settings);
}

void PlayFabClient::SetEmbeddedUrl(std::string url) {
    std::lock_guard lock(_impl->Mutex);
    _impl->Settings.EmbeddedUrl = std::move(url);
}

bool PlayFabClient::IsClientLoggedIn() const {
    std::lock_guard lock(_impl->Mutex);
    return _impl->Auth.IsClientLoggedIn();
}

bool PlayFabClient::IsEntityLoggedIn() const {
    std::lock_guard lock(_impl->Mutex);
    return _impl->Auth.IsEntityLoggedIn();
}

PlayFabAuthenticationContext PlayFabClient::GetAuthenticationContext() const {
    std::lock_guard lock(_impl->Mutex);
    return _impl->Auth;
}

void PlayFabClient::ForgetAllCredentials() {
    std::lock_guard lock(_impl->Mutex);
    _impl->Auth.ForgetAllCredentials();
}

std::size_t PlayFabClient::Update() {
    return _impl->Transport.Pump();
}

std::size_t PlayFabClient::PendingCalls() const {
    return _impl->Transport.Pending();
}

void PlayFabClient::Shutdown() {
    _impl->Transport.Shutdown();
}

// Client

void PlayFabClient::LoginWithEmailAddress(const ClientModels::LoginWithEmailAddressRequest& request,
                                          ProcessApiCallback<ClientModels::LoginResult> resultCallback,
                                          ErrorCallback errorCallback) {
    auto withTitle = request;
    withTitle.TitleId = _impl->TitleIdOr(request.TitleId);
    _impl->Send("/Client/LoginWithEmailAddress", AuthHeader::None, withTitle, std::move(resultCallback),
                std::move(errorCallback), &Impl::StoreCredentials<ClientModels::LoginResult>);
}

void PlayFabClient::RegisterPlayFabUser(
    const ClientModels::RegisterPlayFabUserRequest& request,
    ProcessApiCallback<ClientModels::RegisterPlayFabUserResult> resultCallback, ErrorCallback errorCallback) {
    auto withTitle = request;
    withTitle.TitleId = _impl->TitleIdOr(request.TitleId);
    _impl->Send("/Client/RegisterPlayFabUser", AuthHeader::None, withTitle, std::move(resultCallback),
                std::move(errorCallback), &Impl::StoreCredentials<ClientModels::RegisterPlayFabUserResult>);
}

void PlayFabClient::SendAccountRecoveryEmail(
    const ClientModels::SendAccountRecoveryEmailRequest& request,
    ProcessApiCallback<ClientModels::SendAccountRecoveryEmailResult> resultCallback,
    ErrorCallback errorCallback) {
    auto withTitle = request;
    withTitle.TitleId = _impl->TitleIdOr(request.TitleId);
    _impl->Send("/Client/SendAccountRecoveryEmail", AuthHeader::None, withTitle, std::move(resultCallback),
                std::move(errorCallback));
}

void PlayFabClient::GetPlayerCombinedInfo(
    const ClientModels::GetPlayerCombinedInfoRequest& request,
    ProcessApiCallback<ClientModels::GetPlayerCombinedInfoResult> resultCallback,
    ErrorCallback errorCallback) {
    _impl->Send("/Client/GetPlayerCombinedInfo", AuthHeader::SessionTicket, request,
                std::move(resultCallback), std::move(errorCallback));
}

void PlayFabClient::UpdateUserTitleDisplayName(
    const ClientModels::UpdateUserTitleDisplayNameRequest& request,
    ProcessApiCallback<ClientModels::UpdateUserTitleDisplayNameResult> resultCallback,
    ErrorCallback errorCallback) {
    _impl->Send("/Client/UpdateUserTitleDisplayName", AuthHeader::SessionTicket, request,
                std::move(resultCallback), std::move(errorCallback));
}

void PlayFabClient::GetPlayerProfile(const ClientModels::GetPlayerProfileRequest& request,
                                     ProcessApiCallback<ClientModels::GetPlayerProfileResult> resultCallback,
                                     ErrorCallback errorCallback) {
    _impl->Send("/Client/GetPlayerProfile", AuthHeader::SessionTicket, request, std::move(resultCallback),
                std::move(errorCallback));
}

// Groups

#define PLAYFAB_GROUP_CALL(Op, RequestType, ResultType)                                                      \
    void PlayFabClient::Op(const GroupsModels::RequestType& request,                                         \
                           ProcessApiCallback<GroupsModels::ResultType> resultCallback,                      \
                           ErrorCallback errorCallback) {                                                    \
        _impl->Send("/Group/" #Op, AuthHeader::EntityToken, request, std::move(resultCallback),              \
                    std::move(errorCallback));                                                               \
    }

PLAYFAB_GROUP_CALL(CreateGroup, CreateGroupRequest, CreateGroupResponse)
PLAYFAB_GROUP_CALL(DeleteGroup, DeleteGroupRequest, EmptyResponse)
PLAYFAB_GROUP_CALL(UpdateGroup, UpdateGroupRequest, UpdateGroupResponse)
PLAYFAB_GROUP_CALL(GetGroup, GetGroupRequest, GetGroupResponse)
PLAYFAB_GROUP_CALL(ListMembership, ListMembershipRequest, ListMembershipResponse)
PLAYFAB_GROUP_CALL(ListMembershipOpportunities, ListMembershipOpportunitiesRequest,
                   ListMembershipOpportunitiesResponse)
PLAYFAB_GROUP_CALL(ListGroupMembers, ListGroupMembersRequest, ListGroupMembersResponse)
PLAYFAB_GROUP_CALL(ListGroupApplications, ListGroupApplicationsRequest, ListGroupApplicationsResponse)
PLAYFAB_GROUP_CALL(ApplyToGroup, ApplyToGroupRequest, ApplyToGroupResponse)
PLAYFAB_GROUP_CALL(AcceptGroupApplication, AcceptGroupApplicationRequest, EmptyResponse)
PLAYFAB_GROUP_CALL(RemoveGroupApplication, RemoveGroupApplicationRequest, EmptyResponse)
PLAYFAB_GROUP_CALL(RemoveMembers, RemoveMembersRequest, EmptyResponse)

#undef PLAYFAB_GROUP_CALL

// Data

void PlayFabClient::GetObjects(const DataModels::GetObjectsRequest& request,
                               ProcessApiCallback<DataModels::GetObjectsResponse> resultCallback,
                               ErrorCallback errorCallback) {
    _impl->Send("/Object/GetObjects", AuthHeader::EntityToken, request, std::move(resultCallback),
                std::move(errorCallback));
}

void PlayFabClient::SetObjects(const DataModels::SetObjectsRequest& request,
                               ProcessApiCallback<DataModels::SetObjectsResponse> resultCallback,
                               ErrorCallback errorCallback) {
    std::string problem;
    auto body = DataModels::ToJsonChecked(request, problem);
    _impl->Call<DataModels::SetObjectsResponse>("/Object/SetObjects", AuthHeader::EntityToken, request,
                                                std::move(body), problem, std::move(resultCallback),
                                                std::move(errorCallback));
}

// Remote configuration

void PlayFabClient::FetchConfig(const RemoteConfigModels::FetchConfigRequest& request,
                                ProcessApiCallback<RemoteConfigModels::FetchConfigResult> resultCallback,
                                ErrorCallback errorCallback) {
    auto withTitle = request;
    withTitle.TitleId = _impl->TitleIdOr(request.TitleId);
    _impl->Send("/RemoteConfig/Fetch", AuthHeader::None, withTitle, std::move(resultCallback),
                std::move(errorCallback));
}

} // namespace PlayFab
