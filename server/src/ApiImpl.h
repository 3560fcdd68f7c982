#pragma once
// The request handler's state and its calls, defined across Api.cpp (plumbing, routing, the
// account-recovery page), ClientCalls.cpp, GroupCalls.cpp and ObjectCalls.cpp.
//
// Every handler authenticates inside the same transaction as its work and signals a refusal by
// throwing ApiError, which also rolls the transaction back, so a refused call changes nothing.
#include "Api.h"
#include "ApiShared.h"
#include "Cores.h"
#include "Crypto.h"
#include "Database.h"
#include "Mailer.h"
#include "TokenCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <thread>
#include <unordered_map>

namespace Orvana::Server {

using namespace ApiShared;

struct Api::Impl {
    ApiConfig Config;
    IDatabase& Db;
    Mailer& Mail;
    json RemoteConfig = json::object();
    Crypto::PasswordCost Cost;
    std::once_flag DummyOnce;
    std::string DummyHash;
    // Each argon2id run holds its memory cost; this bounds what a burst of sign-ins can take.
    std::counting_semaphore<1024> HashSlots;

    enum class Auth { None, Session, Entity };
    using Handler = json (Impl::*)(const ApiRequest&, const json&, const Account*);
    struct Route {
        Handler Run;
        Auth NeedsAuth;
    };
    std::unordered_map<std::string, Route> Routes;
    std::mutex ThrottleMutex;
    std::int64_t ThrottleWindow = 0;
    std::unordered_map<std::string, std::int64_t> ThrottleHits; // client -> calls in ThrottleWindow

    TokenCache CallerCache;
    std::mutex PollMutex;
    std::condition_variable PollWake;
    bool PollStop = false;
    std::thread Poller; // started last in the constructor: it uses the members above
    void PollRevocations();
    static std::int64_t RevocationCounter(ITransaction& tx);
    ~Impl();

    Impl(ApiConfig config, IDatabase& db, Mailer& mail)
        : Config(std::move(config)), Db(db), Mail(mail),
          Cost(Crypto::ClampCost(Config.HashMemoryBytes, Config.HashPasses)),
          // argon2id is bound by memory bandwidth: past a few at once (bench/server's password
          // benchmark) more add memory, not sign-ins per second.
          HashSlots(std::clamp<std::ptrdiff_t>(UsableCores(), 1, 8)) {
        if (!Config.RemoteConfigJson.empty()) RemoteConfig = json::parse(Config.RemoteConfigJson);
        Routes = {
            {"/Client/LoginWithEmailAddress", {&Impl::LoginWithEmailAddress, Auth::None}},
            {"/Client/RegisterPlayFabUser", {&Impl::RegisterPlayFabUser, Auth::None}},
            {"/Client/SendAccountRecoveryEmail", {&Impl::SendAccountRecoveryEmail, Auth::None}},
            {"/Client/GetPlayerCombinedInfo", {&Impl::GetPlayerCombinedInfo, Auth::Session}},
            {"/Client/UpdateUserTitleDisplayName", {&Impl::UpdateUserTitleDisplayName, Auth::Session}},
            {"/Client/GetPlayerProfile", {&Impl::GetPlayerProfile, Auth::Session}},
            {"/Group/CreateGroup", {&Impl::CreateGroup, Auth::Entity}},
            {"/Group/DeleteGroup", {&Impl::DeleteGroup, Auth::Entity}},
            {"/Group/UpdateGroup", {&Impl::UpdateGroup, Auth::Entity}},
            {"/Group/GetGroup", {&Impl::GetGroup, Auth::Entity}},
            {"/Group/ListMembership", {&Impl::ListMembership, Auth::Entity}},
            {"/Group/ListMembershipOpportunities", {&Impl::ListMembershipOpportunities, Auth::Entity}},
            {"/Group/ListGroupMembers", {&Impl::ListGroupMembers, Auth::Entity}},
            {"/Group/ListGroupApplications", {&Impl::ListGroupApplications, Auth::Entity}},
            {"/Group/ApplyToGroup", {&Impl::ApplyToGroup, Auth::Entity}},
            {"/Group/AcceptGroupApplication", {&Impl::AcceptGroupApplication, Auth::Entity}},
            {"/Group/RemoveGroupApplication", {&Impl::RemoveGroupApplication, Auth::Entity}},
            {"/Group/RemoveMembers", {&Impl::RemoveMembers, Auth::Entity}},
            {"/Object/GetObjects", {&Impl::GetObjects, Auth::Entity}},
            {"/Object/SetObjects", {&Impl::SetObjects, Auth::Entity}},
            {"/RemoteConfig/Fetch", {&Impl::RemoteConfigFetch, Auth::None}},
        };
        Poller = std::thread([this] { PollRevocations(); });
    }

    // ---- plumbing ----

    template <typename F> void Read(F&& f) { Db.Run(TxKind::Read, f); }
    // Uniqueness is checked before writing, so a UniqueViolation means another writer got there
    // between the check and the write; running again lets the check give the proper answer.
    // After the commit the cache learns the revocation counter as this write left it, so a token
    // this server revoked is refused from the answer on.
    template <typename F> void Write(F&& f) {
        for (int attempt = 1;; ++attempt) {
            try {
                std::int64_t counter = 0;
                Db.Run(TxKind::Write, [&](ITransaction& tx) {
                    f(tx);
                    counter = RevocationCounter(tx);
                });
                CallerCache.SawCounter(counter, false);
                return;
            } catch (const UniqueViolation&) {
                if (attempt >= 3) throw;
            }
        }
    }

    std::string HashPassword(const std::string& password);
    bool VerifyPassword(const std::string& password, const std::string& encoded);
    const std::string& DummyPasswordHash();
    void CheckTitle(const json& body, bool required);

    // Per client address, a fixed one-minute window over the unauthenticated calls.
    void Throttle(const ApiRequest& req);
    Caller SessionCaller(ITransaction& tx, const std::string& ticketHash);
    Caller EntityCaller(ITransaction& tx, const std::string& tokenHash, bool present);

    // Header values are hashed before any transaction, so the secrets never reach the database.
    struct Credentials {
        std::string SessionHash, EntityHash;
        bool HasEntity = false;
    };
    static Credentials ReadCredentials(const ApiRequest& req);

    // Runs `work` with the authenticated caller in one transaction.
    template <typename F> void WithCaller(TxKind kind, const ApiRequest& req, Auth auth, F&& work) {
        const Credentials c = ReadCredentials(req);
        auto run = [&](ITransaction& tx) {
            const Caller caller = auth == Auth::Session ? SessionCaller(tx, c.SessionHash)
                                                        : EntityCaller(tx, c.EntityHash, c.HasEntity);
            work(tx, caller);
        };
        if (kind == TxKind::Write)
            Write(run);
        else
            Read(run);
    }

    struct Tokens {
        std::string Session, Entity;
        std::int64_t Expires;
    };
    Tokens IssueTokens(ITransaction& tx, const std::string& playFabId);
    json EntityTokenAnswer(const Account& a, const Tokens& t);
    static json SettingsForUser();

    // ---- validation shared by several calls ----

    static void CheckPassword(const std::string& password, const char* field = "Password");
    static void CheckEmail(const std::string& email);
    static void CheckDisplayName(const std::string& name);
    static void CheckGroupName(const std::string& name);
    // The optional Entity of calls a player makes for themselves.
    static void RequireSelf(const json& body, const Caller& caller);
    static std::string PlayerIdOf(const Key& k, const char* field);
    static GroupRow RequireGroup(ITransaction& tx, const Key& key);
    std::int64_t Ms(std::chrono::seconds s) const;

    // ---- Client calls ----

    json LoginWithEmailAddress(const ApiRequest& req, const json& body, const Account*);
    json RegisterPlayFabUser(const ApiRequest& req, const json& body, const Account*);
    json SendAccountRecoveryEmail(const ApiRequest& req, const json& body, const Account*);
    void StartRecovery(const std::string& emailKey);
    json AccountInfo(const Account& a, bool self);
    json Profile(const Account& a, bool self, const json* constraints);
    json CombinedInfo(const json& params, const Account& a, bool self);
    std::optional<Account> FindPlayer(ITransaction& tx, const std::string& id);
    json GetPlayerCombinedInfo(const ApiRequest& req, const json& body, const Account*);
    json UpdateUserTitleDisplayName(const ApiRequest& req, const json& body, const Account*);
    json GetPlayerProfile(const ApiRequest& req, const json& body, const Account*);

    // ---- Group calls ----

    json CreateGroup(const ApiRequest& req, const json& body, const Account*);
    static void RequireAdmin(ITransaction& tx, const GroupRow& g, const Caller& caller);
    json DeleteGroup(const ApiRequest& req, const json& body, const Account*);
    json UpdateGroup(const ApiRequest& req, const json& body, const Account*);
    json GetGroup(const ApiRequest& req, const json& body, const Account*);
    json ListMembership(const ApiRequest& req, const json& body, const Account*);
    json ListMembershipOpportunities(const ApiRequest& req, const json& body, const Account*);
    json ListGroupMembers(const ApiRequest& req, const json& body, const Account*);
    json ListGroupApplications(const ApiRequest& req, const json& body, const Account*);
    json ApplyToGroup(const ApiRequest& req, const json& body, const Account*);
    json AcceptGroupApplication(const ApiRequest& req, const json& body, const Account*);
    json RemoveGroupApplication(const ApiRequest& req, const json& body, const Account*);
    json RemoveMembers(const ApiRequest& req, const json& body, const Account*);

    // ---- Object calls ----

    struct ObjectOwner {
        std::string Type, Id;
    };

    // Resolves the Entity of an object call and checks the caller's right to it.
    ObjectOwner ObjectEntity(ITransaction& tx, const Key& key, const Caller& caller, bool write,
                             std::int64_t& version);
    json GetObjects(const ApiRequest& req, const json& body, const Account*);
    json SetObjects(const ApiRequest& req, const json& body, const Account*);
    json RemoteConfigFetch(const ApiRequest&, const json& body, const Account*);

    // ---- entry ----

    static bool IsJsonContentType(const std::string& value);
    ApiResponse Handle(const ApiRequest& req);

    // ---- the account-recovery page ----

    enum class TokenState { Valid, Spent };
    TokenState ResetTokenState(const std::string& token);
    static ApiResponse Html(int status, std::string body, std::string outcome);
    ApiResponse ResetPage(const ApiRequest& req);
    void Cleanup();
};

} // namespace Orvana::Server
