// libFuzzer target for request handling: the first byte picks the call, the second the kind of
// credentials, the rest is the body. Every input must get a well-formed answer and no crash.
#include "Api.h"
#include "Database.h"
#include "Mailer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Orvana::Server;

namespace {

// The first input byte modulo the 23 entries gives the index, so byte 25 picks entry 2, the
// recovery mail. Adding or moving entries changes which call a saved input reaches. The last path
// lets requests for an unlisted route through the same checks.
const char* const PATHS[] = {"/Client/LoginWithEmailAddress",
                             "/Client/RegisterPlayFabUser",
                             "/Client/SendAccountRecoveryEmail",
                             "/Client/GetPlayerCombinedInfo",
                             "/Client/UpdateUserTitleDisplayName",
                             "/Client/GetPlayerProfile",
                             "/Group/CreateGroup",
                             "/Group/DeleteGroup",
                             "/Group/UpdateGroup",
                             "/Group/GetGroup",
                             "/Group/ListMembership",
                             "/Group/ListMembershipOpportunities",
                             "/Group/ListGroupMembers",
                             "/Group/ListGroupApplications",
                             "/Group/ApplyToGroup",
                             "/Group/AcceptGroupApplication",
                             "/Group/RemoveGroupApplication",
                             "/Group/RemoveMembers",
                             "/Object/GetObjects",
                             "/Object/SetObjects",
                             "/RemoteConfig/Fetch",
                             "/Account/ResetPassword",
                             "/Nope"};

// Built once per process and shared by all inputs. Nothing resets the database between inputs, so
// what one request stores or deletes is there for the next, and a failure can depend on the inputs
// before it.
struct World {
    std::filesystem::path Dir;
    std::unique_ptr<IDatabase> Db;
    std::unique_ptr<Mailer> Mail;
    std::unique_ptr<Api> Handler;
    std::string Ticket, EntityToken;
};

World* TheWorld = nullptr;

// Calls the handler directly, without a socket. TheWorld and its Handler must be set before the
// first call.
ApiResponse Send(const std::string& path, const std::string& body, const std::string& ticket,
                 const std::string& entity, const std::string& method = "POST") {
    ApiRequest r;
    r.Method = method;
    r.Path = path;
    r.Body = body;
    r.RemoteAddr = "127.0.0.1";
    // Captures the tokens by reference, so the callback is valid only while Send runs. Names are
    // matched exactly, and any other header reads as empty.
    r.Header = [&](const std::string& name) -> std::string {
        if (name == "Content-Type") return "application/json";
        if (name == "X-Authorization") return ticket;
        if (name == "X-EntityToken") return entity;
        return "";
    };
    return TheWorld->Handler->Handle(r);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheWorld = new World;
    // The process id keeps fuzzers that run side by side out of each other's database.
    TheWorld->Dir = std::filesystem::temp_directory_path() / ("orvana-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(TheWorld->Dir / "outbox");
    TheWorld->Db = OpenSqlite((TheWorld->Dir / "fuzz.sqlite").string(), 2);
    MailSettings m;
    m.OutboxDir = (TheWorld->Dir / "outbox").string();
    TheWorld->Mail = std::make_unique<Mailer>(m, [](const std::string&) {});
    ApiConfig c;
    c.TitleId = "FUZZ";
    c.PublicUrl = "http://127.0.0.1:1";
    c.UnauthenticatedRequestsPerMinute = 0;
    TheWorld->Handler = std::make_unique<Api>(c, *TheWorld->Db, *TheWorld->Mail);
    auto reg = Send("/Client/RegisterPlayFabUser",
                    R"({"TitleId":"FUZZ","Email":"f@fuzz.test","Password":"secret12","DisplayName":"Fuzzy",)"
                    R"("RequireBothUsernameAndEmail":false})",
                    "", "");
    // If registration fails, the token fields are null and converting them to strings throws,
    // which stops the run before any input is tried.
    auto data = nlohmann::json::parse(reg.Body)["data"];
    TheWorld->Ticket = data["SessionTicket"];
    TheWorld->EntityToken = data["EntityToken"]["EntityToken"];
    Send("/Group/CreateGroup", R"({"GroupName":"Fuzz group"})", "", TheWorld->EntityToken);
    // The lambda captures nothing because atexit takes a plain function pointer. std::abort skips
    // exit handlers, so the folder stays behind after a failed check.
    std::atexit([] { std::filesystem::remove_all(TheWorld->Dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::string path = PATHS[data[0] % (sizeof PATHS / sizeof PATHS[0])];
    // Bits 1 and 4 select the real tokens and win over the forged ones of bits 2 and 8; bit 16
    // selects GET. For example, 5 sends both real tokens by POST, 26 both forged ones by GET, and
    // 0 none by POST.
    const uint8_t auth = data[1];
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string ticket = auth & 1 ? TheWorld->Ticket : (auth & 2 ? "forged" : "");
    const std::string entity = auth & 4 ? TheWorld->EntityToken : (auth & 8 ? "forged" : "");
    const ApiResponse r = Send(path, body, ticket, entity, auth & 16 ? "GET" : "POST");
    if (r.ContentType == "application/json") {
        // With exceptions off, a bad body parses to a discarded value, which is not an object.
        // That test must come first, since value() throws on anything else. A missing code becomes
        // -1 and cannot match a valid status.
        auto answer = nlohmann::json::parse(r.Body, nullptr, false);
        if (!answer.is_object() || answer.value("code", -1) != r.Status) std::abort();
        if (r.Status != 200 && !answer.contains("error")) std::abort();
    }
    if (r.Status >= 500 && r.Status != 503) std::abort(); // an unhandled failure inside a handler
    return 0;
}
