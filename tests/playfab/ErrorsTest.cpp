// Failures as the application sees them: backend error envelopes, answers that cannot be read,
// and backends that cannot be reached. Each becomes one PlayFabError through the error callback.

#include "FakeBackend.h"

#include <PlayFab/PlayFabErrorCode.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace PlayFabTest {
namespace {

using namespace PlayFab;
using PlayFab::ClientModels::LoginResult;

PlayFabError FailedLogin(PlayFabClient& client) {
    const auto answer = Await<LoginResult>(client, [&](auto ok, auto err) {
        client.LoginWithEmailAddress({.Email = "a@b.example", .Password = "wrong!"}, ok, err);
    });
    EXPECT_FALSE(answer.Value);
    return answer.Error.value_or(PlayFabError{});
}

struct EnvelopeCase {
    const char* Name;
    CannedAnswer Answer;
    int HttpCode;
    PlayFabErrorCode Code;
    const char* ErrorName;
    const char* Message;
};

TEST(ErrorEnvelopes, MapToCodeNameMessageAndHttpCode) {
    const std::vector<EnvelopeCase> cases = {
        {"wrong password",
         {400, R"({"code":400,"status":"BadRequest","error":"InvalidEmailOrPassword","errorCode":1142,
                 "errorMessage":"Invalid email address or password"})"},
         400,
         PlayFabErrorCode::InvalidEmailOrPassword,
         "InvalidEmailOrPassword",
         "Invalid email address or password"},
        {"refused right",
         {403, R"({"code":403,"status":"Forbidden","error":"NotAuthorized","errorCode":1089,
                 "errorMessage":"Not allowed"})"},
         403,
         PlayFabErrorCode::NotAuthorized,
         "NotAuthorized",
         "Not allowed"},
        {"expired token",
         {401, R"({"code":401,"status":"Unauthorized","error":"EntityTokenExpired","errorCode":1336,
                 "errorMessage":"expired"})"},
         401,
         PlayFabErrorCode::EntityTokenExpired,
         "EntityTokenExpired",
         "expired"},
        {"reported as success over HTTP 200",
         {200, R"({"code":400,"status":"BadRequest","error":"NameNotAvailable","errorCode":1058,
                 "errorMessage":"taken"})"},
         400,
         PlayFabErrorCode::NameNotAvailable,
         "NameNotAvailable",
         "taken"},
        {"a code this client does not know",
         {400, R"({"code":400,"status":"BadRequest","error":"SomethingNew","errorCode":4321,
                 "errorMessage":"new"})"},
         400,
         static_cast<PlayFabErrorCode>(4321),
         "SomethingNew",
         "new"},
        {"name without number, no message",
         {400, R"({"code":400,"status":"BadRequest","error":"InvalidTitleId"})"},
         400,
         PlayFabErrorCode::InvalidTitleId,
         "InvalidTitleId",
         "InvalidTitleId"},
        {"bare error envelope",
         {500, R"({"code":500,"status":"InternalServerError"})"},
         500,
         PlayFabErrorCode::UnkownError,
         "UnkownError",
         "UnkownError"},
    };
    FakeBackend backend;
    PlayFabClient client(SettingsFor(backend));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        backend.Answer("/Client/LoginWithEmailAddress", c.Answer);
        const PlayFabError error = FailedLogin(client);
        EXPECT_EQ(error.HttpCode, c.HttpCode);
        EXPECT_EQ(error.Error, c.Code);
        EXPECT_EQ(error.ErrorName, c.ErrorName);
        EXPECT_EQ(error.ErrorMessage, c.Message);
        EXPECT_EQ(error.UrlPath, "/Client/LoginWithEmailAddress");
        EXPECT_FALSE(IsConnectionError(error.Error));
    }
    EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST(ErrorEnvelopes, CarryFieldDetailsThrottlingAndRequestId) {
    FakeBackend backend;
    PlayFabClient client(SettingsFor(backend));
    backend.Answer("/Client/LoginWithEmailAddress",
                   {400,
                    R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,
                      "errorMessage":"Invalid input parameters",
                      "errorDetails":{"Password":["too short","no digits"],"Email":"not valid"}})",
                    {{"X-RequestId", "req-77"}}});
    PlayFabError error = FailedLogin(client);
    EXPECT_EQ(error.Error, PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(error.ErrorDetails.at("Password"), (std::vector<std::string>{"too short", "no digits"}));
    EXPECT_EQ(error.ErrorDetails.at("Email"), (std::vector<std::string>{"not valid"}));
    EXPECT_EQ(error.RequestId, "req-77");
    const std::string report = error.GenerateErrorReport();
    EXPECT_NE(report.find("Invalid input parameters"), std::string::npos);
    EXPECT_NE(report.find("Password: too short, no digits"), std::string::npos);

    backend.Answer("/Client/LoginWithEmailAddress",
                   {429,
                    R"({"code":429,"status":"TooManyRequests","retryAfterSeconds":8,
                      "error":"APIClientRequestRateLimitExceeded","errorCode":1199,"errorMessage":"slow down"})"});
    error = FailedLogin(client);
    EXPECT_EQ(error.Error, PlayFabErrorCode::APIClientRequestRateLimitExceeded);
    EXPECT_EQ(error.RetryAfterSeconds, 8.0);

    backend.Answer("/Client/LoginWithEmailAddress",
                   {429,
                    R"({"code":429,"status":"TooManyRequests","error":"FailedLoginAttemptRateLimitExceeded",
                      "errorCode":1356})",
                    {{"Retry-After", "120"}}});
    error = FailedLogin(client);
    EXPECT_EQ(error.Error, PlayFabErrorCode::FailedLoginAttemptRateLimitExceeded);
    EXPECT_EQ(error.RetryAfterSeconds, 120.0);
}

TEST(UnreadableAnswers, BecomeTheParseFailureWithAConnectionCode) {
    const std::vector<std::pair<const char*, CannedAnswer>> cases = {
        {"proxy page", {502, "<html>Bad Gateway</html>"}},
        {"truncated", {200, R"({"code":200,"status":"OK","data":{"SessionTicket":)"}},
        {"array", {200, "[1,2,3]"}},
        {"no code", {200, R"({"status":"OK","data":{}})"}},
        {"data not an object", {200, R"({"code":200,"status":"OK","data":"T"})"}},
        {"empty body", {200, ""}},
    };
    FakeBackend backend;
    PlayFabClient client(SettingsFor(backend));
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        backend.Answer("/Client/LoginWithEmailAddress", answer);
        const PlayFabError error = FailedLogin(client);
        EXPECT_EQ(error.Error, PlayFabErrorCode::ConnectionTimeout);
        EXPECT_TRUE(IsConnectionError(error.Error));
        EXPECT_EQ(error.ErrorName, "Failed to parse PlayFab response");
        EXPECT_EQ(error.HttpCode, answer.Status);
    }
}

// A port that nothing listens on: bound, then closed.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Accepts connections (the kernel does, through the backlog) and never answers.
class SilentServer {
public:
    SilentServer() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_fd, 16);
        socklen_t length = sizeof address;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(_fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1;
    int _port = 0;
};

TEST(TransportFailures, BecomeConnectionErrorsDeliveredLikeAnyOther) {
    PlayFabApiSettings settings;
    settings.TitleId = "T1TLE";
    settings.RequestTimeout = std::chrono::milliseconds(200);

    settings.Endpoint = "http://127.0.0.1:" + std::to_string(ClosedPort());
    PlayFabClient refused(settings);
    PlayFabError error = FailedLogin(refused);
    EXPECT_EQ(error.Error, PlayFabErrorCode::ConnectionRefused);
    EXPECT_EQ(error.HttpCode, 408);
    EXPECT_EQ(error.ErrorName, "Failed to contact server");
    EXPECT_EQ(error.HttpStatus, "Failed to contact server");
    EXPECT_EQ(error.ErrorMessage.rfind("Failed to contact server, curl error: 7", 0), 0u)
        << error.ErrorMessage;

    SilentServer silent;
    settings.Endpoint = silent.Url();
    PlayFabClient timedOut(settings);
    error = FailedLogin(timedOut);
    EXPECT_EQ(error.Error, PlayFabErrorCode::ConnectionTimeout);
    EXPECT_EQ(error.HttpCode, 408);
    EXPECT_EQ(error.ErrorMessage.rfind("Failed to contact server, curl error: 28", 0), 0u)
        << error.ErrorMessage;

    // Plain http to another computer would carry the password readable: refused unsent.
    for (const char* endpoint : {"http://192.0.2.10:8080", "HTTP://school.example.org",
                                 "http://127.0.0.1.example.org", "http://user@10.0.0.1/"}) {
        settings.Endpoint = endpoint;
        PlayFabClient cleartext(settings);
        error = FailedLogin(cleartext);
        EXPECT_EQ(error.Error, PlayFabErrorCode::SocketError) << endpoint;
        EXPECT_NE(error.ErrorMessage.find("https"), std::string::npos) << endpoint;
    }

    // The embedded endpoint before the application has given the server's URL.
    settings.Endpoint = std::string(PlayFabApiSettings::EMBEDDED);
    PlayFabClient notStarted(settings);
    error = FailedLogin(notStarted);
    EXPECT_EQ(error.Error, PlayFabErrorCode::HostnameNotFound);
}

// 0.0.0.0 is not a loopback name to the check, yet Linux connects it to this computer, so the
// fake backend sees whether the call was sent.
TEST(TransportFailures, InsecureBackendSwitchLetsPlainHttpReachAnotherHost) {
    FakeBackend backend;
    PlayFabApiSettings settings = SettingsFor(backend);
    std::string url = backend.Url();
    url.replace(url.find("127.0.0.1"), 9, "0.0.0.0");
    settings.Endpoint = url;

    unsetenv("ORVANA_ALLOW_INSECURE_BACKEND");
    PlayFabClient refused(settings);
    EXPECT_EQ(FailedLogin(refused).Error, PlayFabErrorCode::SocketError);
    EXPECT_EQ(backend.SeenCount(), 0u);

    setenv("ORVANA_ALLOW_INSECURE_BACKEND", "yes", 1); // only "1" switches it
    PlayFabClient stillRefused(settings);
    EXPECT_EQ(FailedLogin(stillRefused).Error, PlayFabErrorCode::SocketError);
    EXPECT_EQ(backend.SeenCount(), 0u);

    setenv("ORVANA_ALLOW_INSECURE_BACKEND", "1", 1);
    backend.Answer("/Client/LoginWithEmailAddress",
                   {400,
                    R"({"code":400,"status":"BadRequest","error":"InvalidEmailOrPassword","errorCode":1142,)"
                    R"("errorMessage":"Invalid email address or password"})",
                    {}});
    PlayFabClient allowed(settings);
    EXPECT_EQ(FailedLogin(allowed).Error, PlayFabErrorCode::InvalidEmailOrPassword);
    EXPECT_EQ(backend.SeenCount(), 1u);
    unsetenv("ORVANA_ALLOW_INSECURE_BACKEND");
}

TEST(LocalFailures, ADataObjectThatIsNotJsonFailsTheCallWithoutSendingIt) {
    FakeBackend backend;
    PlayFabClient client(SettingsFor(backend));
    const auto answer = Await<DataModels::SetObjectsResponse>(client, [&](auto ok, auto err) {
        client.SetObjects({.Entity = {"G", "group"}, .Objects = {{.ObjectName = "PD", .DataObject = "{m:"}}},
                          ok, err);
    });
    ASSERT_TRUE(answer.Error);
    EXPECT_EQ(answer.Error->Error, PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(answer.Error->ErrorName, "InvalidParams");
    EXPECT_EQ(backend.SeenCount(), 0u);
}

// The names are translation terms, so they must be the protocol's names exactly.
TEST(ErrorCodeNames, MatchTheProtocolTable) {
    const std::vector<std::pair<int, const char*>> table = {
        {0, "Success"},
        {1, "HostnameNotFound"},
        {2, "ConnectionTimeout"},
        {3, "ConnectionRefused"},
        {4, "SocketError"},
        {500, "UnkownError"},
        {1039, "UnknownError"},
        {1000, "InvalidParams"},
        {1071, "InvalidRequest"},
        {1001, "AccountNotFound"},
        {1002, "AccountBanned"},
        {1003, "InvalidUsernameOrPassword"},
        {1004, "InvalidTitleId"},
        {1005, "InvalidEmailAddress"},
        {1006, "EmailAddressNotAvailable"},
        {1007, "InvalidUsername"},
        {1008, "InvalidPassword"},
        {1009, "UsernameNotAvailable"},
        {1033, "PlayerNotInGame"},
        {1058, "NameNotAvailable"},
        {1074, "NotAuthenticated"},
        {1100, "InvalidSessionTicket"},
        {1089, "NotAuthorized"},
        {1123, "ServiceUnavailable"},
        {1127, "DownstreamServiceUnavailable"},
        {1130, "APIRequestLimitExceeded"},
        {1131, "InvalidAPIEndpoint"},
        {1133, "ConcurrentEditError"},
        {1142, "InvalidEmailOrPassword"},
        {1144, "InvalidContentType"},
        {1146, "DataLengthExceeded"},
        {1191, "NotAuthorizedByTitle"},
        {1193, "InvalidPartnerResponse"},
        {1199, "APIClientRequestRateLimitExceeded"},
        {1214, "OverLimit"},
        {1234, "ProfaneDisplayName"},
        {1287, "DataUpdateRateExceeded"},
        {1290, "EncryptionKeyMissing"},
        {1298, "ProfileDoesNotExist"},
        {1303, "RequestViewConstraintParamsNotAllowed"},
        {1322, "AccountDeleted"},
        {1347, "TitleDeleted"},
        {1295, "APIRequestsDisabledForTitle"},
        {1325, "NoContactEmailAddressFound"},
        {1334, "EntityTokenMissing"},
        {1335, "EntityTokenInvalid"},
        {1336, "EntityTokenExpired"},
        {1337, "EntityTokenRevoked"},
        {1341, "SmtpAddonNotEnabled"},
        {1342, "APIConcurrentRequestLimitExceeded"},
        {1352, "EntityProfileVersionMismatch"},
        {1356, "FailedLoginAttemptRateLimitExceeded"},
        {1357, "EntityBlockedByGroup"},
        {1358, "RoleDoesNotExist"},
        {1359, "EntityIsAlreadyMember"},
        {1360, "DuplicateRoleId"},
        {1361, "GroupInvitationNotFound"},
        {1362, "GroupApplicationNotFound"},
        {1363, "OutstandingInvitationAcceptedInstead"},
        {1364, "OutstandingApplicationAcceptedInstead"},
        {1365, "RoleIsGroupDefaultMember"},
        {1366, "RoleIsGroupAdmin"},
        {1367, "RoleNameNotAvailable"},
        {1368, "GroupNameNotAvailable"},
        {1373, "InvalidEntityType"},
        {1427, "EmailRecipientBlacklisted"},
    };
    for (const auto& [value, name] : table) {
        const auto code = static_cast<PlayFabErrorCode>(value);
        EXPECT_EQ(PlayFabErrorCodeName(code), name) << value;
        EXPECT_EQ(PlayFabErrorCodeFromName(name), code) << name;
        EXPECT_EQ(IsConnectionError(code), value >= 1 && value <= 4) << name;
    }
    EXPECT_EQ(PlayFabErrorCodeName(static_cast<PlayFabErrorCode>(4321)), "");
    EXPECT_FALSE(PlayFabErrorCodeFromName("invalidparams"));
}

} // namespace
} // namespace PlayFabTest
