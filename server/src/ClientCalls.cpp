// The Client calls: sign-in, registration, recovery and profiles.
#include "ApiImpl.h"

namespace Orvana::Server {

// Two write transactions with the password hash between them, so that no transaction stays open
// during the slow hash. The first counts the attempt and reads the account, the second clears the
// count and issues the tokens.
json Api::Impl::LoginWithEmailAddress(const ApiRequest& req, const json& body, const Account*) {
    Throttle(req);
    const std::string email = ReqString(body, "Email");
    const std::string password = ReqString(body, "Password");
    CheckTitle(body, true);
    const json* info = OptObject(body, "InfoRequestParameters");
    if (info) CombinedInfo(*info, Account{}, true); // mistyped flags fail before any token exists
    CheckEmail(email);
    CheckPassword(password);
    // Spellings that differ only in ASCII case share one account and one failure count.
    const std::string key = LowerAscii(email);
    const std::int64_t now = NowMs(), windowMs = Ms(Config.FailedLoginWindow);

    std::optional<Account> account;
    std::string hash;
    std::int64_t failures = 0, oldest = 0;
    // The attempt is counted as a failure before its password is checked, in the transaction that
    // checks the limit, so a burst cannot pass the limit between the check and the count (on
    // several servers too). A right password then clears the count.
    Write([&](ITransaction& tx) {
        // A sliding window: only failures younger than windowMs count, and the oldest of them
        // decides when the next attempt is possible.
        auto f =
            tx.QueryOne("SELECT COUNT(*), MIN(at_ms) FROM login_failures WHERE email_key = ? AND at_ms > ?",
                        {key, now - windowMs});
        failures = f ? f->Int(0) : 0;
        // MIN over no rows is NULL, hence the test before reading it.
        oldest = f && !f->IsNull(1) ? f->Int(1) : now;
        // A refused attempt is not recorded, so trying again does not prolong the wait. With a
        // limit of 10, the attempt that finds 9 rows goes on and the one that finds 10 is refused.
        if (failures >= Config.FailedLoginsPerWindow) return;
        tx.Execute("INSERT INTO login_failures (email_key, at_ms) VALUES (?, ?)", {key, now});
        auto row = tx.QueryOne(std::string("SELECT a.password_hash, ") + ACCOUNT_COLUMNS +
                                   " FROM accounts a WHERE a.email_key = ?",
                               {key});
        // Column 0 is the hash, so the account's own columns start at 1.
        if (row) {
            hash = row->Text(0);
            account = ReadAccount(*row, 1);
        }
    });
    if (failures >= Config.FailedLoginsPerWindow) {
        ApiError e{429, "FailedLoginAttemptRateLimitExceeded", 1356,
                   "Too many failed sign-ins for this account; try again later"};
        // Rounded up to whole seconds and at least 1. With the oldest failure at 1000 ms, a window
        // of 60000 and now at 58500, 2500 ms remain, and (2500 + 999) / 1000 gives 3.
        e.RetryAfter = static_cast<int>(std::max<std::int64_t>(1, (oldest + windowMs - now + 999) / 1000));
        throw e;
    }
    // An unknown address costs the same hash as a wrong password, so timing tells nothing. The
    // stand-in hash is made on the first sign-in of any kind, not the first with an unknown address.
    const std::string& dummy = DummyPasswordHash();
    const bool ok = VerifyPassword(password, account ? hash : dummy) && account.has_value();
    if (!ok) Fail(400, "InvalidEmailOrPassword", 1142, "Invalid email address or password");
    Tokens tokens{};
    // Holds the row as read before the UPDATE below, so LastLoginTime in the answer is the
    // previous sign-in and not this one.
    Account signedIn = *account;
    Write([&](ITransaction& tx) {
        // Removes the whole count for this address, including the row this attempt added above.
        tx.Execute("DELETE FROM login_failures WHERE email_key = ?", {key});
        tx.Execute("UPDATE accounts SET last_login_ms = ? WHERE playfab_id = ?",
                   {NowMs(), account->PlayFabId});
        tokens = IssueTokens(tx, account->PlayFabId);
    });
    json data = {{"SessionTicket", tokens.Session},
                 {"PlayFabId", signedIn.PlayFabId},
                 {"NewlyCreated", false},
                 {"LastLoginTime", IsoTime(signedIn.LastLogin)},
                 {"EntityToken", EntityTokenAnswer(signedIn, tokens)},
                 {"SettingsForUser", SettingsForUser()}};
    if (info) data["InfoResultPayload"] = CombinedInfo(*info, signedIn, true);
    return data;
}

// Checks run from cheap to expensive: the fields, then a read for taken names, then the hash, and
// last the write that creates the account and its first tokens together.
json Api::Impl::RegisterPlayFabUser(const ApiRequest& req, const json& body, const Account*) {
    Throttle(req);
    CheckTitle(body, true);
    auto email = OptString(body, "Email");
    auto password = OptString(body, "Password");
    auto username = OptString(body, "Username");
    auto displayName = OptString(body, "DisplayName");
    // True when left out, so a username is mandatory unless the client sends false.
    const bool requireBoth = OptBool(body, "RequireBothUsernameAndEmail").value_or(true);
    OptObject(body, "InfoRequestParameters");
    // Sign-in here is by e-mail only, so an account always needs one.
    if (!email) InvalidField("Email", "The Email field is required.");
    if (requireBoth && !username) InvalidField("Username", "The Username field is required.");
    if (!password) InvalidField("Password", "The Password field is required.");
    CheckEmail(*email);
    CheckPassword(*password);
    if (username) {
        // The length is counted in bytes. The lambda takes unsigned char because isalnum is
        // undefined for negative values. "ab1" passes, while "ab" is too short and "ab_1" has a
        // character that is not allowed.
        if (username->size() < 3 || username->size() > 20 ||
            !std::all_of(username->begin(), username->end(), [](unsigned char c) { return std::isalnum(c); }))
            FailField("InvalidUsername", 1007, "Username", "Username must be 3 to 20 letters or digits.");
    }
    if (displayName) CheckDisplayName(*displayName);
    // The lower-case keys are what uniqueness is tested on; the e-mail address and the display
    // name are also stored as typed.
    const std::string emailKey = LowerAscii(*email);
    const std::optional<std::string> userKey = username ? std::optional(LowerAscii(*username)) : std::nullopt;
    const std::optional<std::string> displayKey =
        displayName ? std::optional(LowerAscii(*displayName)) : std::nullopt;

    // Shared by the read before the hash and the write after it. The order decides which error is
    // reported when several values are taken: e-mail first, then username, then display name.
    auto checkFree = [&](ITransaction& tx) {
        if (tx.QueryOne("SELECT 1 FROM accounts WHERE email_key = ?", {emailKey}))
            FailField("EmailAddressNotAvailable", 1006, "Email", "Email address already exists.");
        if (userKey && tx.QueryOne("SELECT 1 FROM accounts WHERE username = ?", {*userKey}))
            FailField("UsernameNotAvailable", 1009, "Username", "Username not available.");
        if (displayKey && tx.QueryOne("SELECT 1 FROM accounts WHERE display_key = ?", {*displayKey}))
            FailField("NameNotAvailable", 1058, "DisplayName", "Display name not available.");
    };
    // Cheap refusals before the expensive hash.
    Read(checkFree);
    // Computed outside any transaction, so other writers are not held up while it runs.
    const std::string hash = HashPassword(*password);
    Account a;
    Tokens tokens{};
    Write([&](ITransaction& tx) {
        // Repeated because another registration may have taken a name while the hash was being
        // computed.
        checkFree(tx);
        // Draws again until no account has the id; 16 hex digits are 64 random bits.
        do {
            a.PlayFabId = Crypto::RandomHex(16);
        } while (tx.QueryOne("SELECT 1 FROM accounts WHERE playfab_id = ?", {a.PlayFabId}));
        // This id is compared with the playfab_id column too, because FindPlayer() looks there
        // first and would find the other player.
        do {
            a.EntityId = Crypto::RandomHex(16);
        } while (tx.QueryOne("SELECT 1 FROM accounts WHERE entity_id = ? OR playfab_id = ?",
                             {a.EntityId, a.EntityId}));
        a.Email = *email;
        a.DisplayName = displayName;
        // Only the lower-case form is kept, so registering "Player7" stores and answers "player7".
        a.Username = userKey;
        a.Created = NowMs();
        a.LastLogin = a.Created;
        // A missing value becomes NULL and not an empty string, so the equality searches in
        // checkFree do not find it. The return type is spelled out because the two returns differ
        // in type.
        auto opt = [](const std::optional<std::string>& s) -> SqlValue {
            if (s) return *s;
            return nullptr;
        };
        tx.Execute("INSERT INTO accounts (playfab_id, entity_id, email, email_key, username, display_name, "
                   "display_key, password_hash, created_ms, last_login_ms, profile_version) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                   {a.PlayFabId, a.EntityId, a.Email, emailKey, opt(userKey), opt(displayName),
                    opt(displayKey), hash, a.Created, a.Created});
        tokens = IssueTokens(tx, a.PlayFabId);
    });
    json data = {{"PlayFabId", a.PlayFabId},
                 {"SessionTicket", tokens.Session},
                 {"EntityToken", EntityTokenAnswer(a, tokens)},
                 {"SettingsForUser", SettingsForUser()}};
    if (a.Username) data["Username"] = *a.Username;
    return data;
}

json Api::Impl::SendAccountRecoveryEmail(const ApiRequest& req, const json& body, const Account*) {
    Throttle(req);
    const std::string email = ReqString(body, "Email");
    CheckTitle(body, true);
    OptString(body, "EmailTemplateId");
    CheckEmail(email);
    // The look-up, the token and the mail happen on the mail thread: the answer is the same,
    // and takes as long, whether or not an account has this address.
    Mail.Post([this, key = LowerAscii(email)] { StartRecovery(key); });
    return json::object();
}

// Creates a reset token and mails the link. An unknown address ends quietly, without a token or a
// mail.
void Api::Impl::StartRecovery(const std::string& emailKey) {
    std::optional<Account> account;
    std::string token;
    Write([&](ITransaction& tx) {
        account = FindAccount(tx, "email_key", emailKey);
        if (!account) return;
        token = Crypto::NewToken();
        // The row holds only the token's hash. The token itself leaves this function in the mail
        // alone, so a link cannot be rebuilt from the table.
        tx.Execute("INSERT INTO tokens (token_hash, kind, playfab_id, expires_ms) VALUES (?, 'reset', ?, ?)",
                   {Crypto::HashToken(token), account->PlayFabId, NowMs() + Ms(Config.ResetTokenLifetime)});
    });
    if (!account) return;
    // NewToken() uses the URL-safe base64 alphabet without padding, so the token needs no escaping
    // here.
    std::string link = Config.PublicUrl + "/Account/ResetPassword?token=" + token;
    // Whole minutes with the remainder dropped: 1800 becomes 30 and 100 becomes 1, so the mail
    // does not promise more time than the token has.
    const auto minutes = Config.ResetTokenLifetime.count() / 60;
    MailMessage m;
    m.To = account->Email;
    m.Subject = "Reset your password";
    m.Body = "Hello" + (account->DisplayName ? " " + *account->DisplayName : std::string()) +
             ",\n\nsomeone asked to reset the password of your account. To choose a new password, open this "
             "link within " +
             std::to_string(minutes) + " minutes:\n\n" + link +
             "\n\nThe link works once. If you did not ask for this, ignore this mail; your password stays as "
             "it "
             "is.\n";
    // Sent after the transaction, so the token is stored before the link can reach anyone.
    Mail.Send(std::move(m));
}

// Another player gets only the ids and the display name; what follows the test of self, such as
// the e-mail address and the sign-in times, is for the account's owner.
json Api::Impl::AccountInfo(const Account& a, bool self) {
    json titleInfo = {{"DisplayName", a.DisplayName ? json(*a.DisplayName) : json(nullptr)},
                      {"TitlePlayerAccount", PlayerKey(a.EntityId)}};
    // A missing display name is left out of the answer instead of being sent as null.
    if (!a.DisplayName) titleInfo.erase("DisplayName");
    json info = {{"PlayFabId", a.PlayFabId}, {"TitleInfo", titleInfo}};
    if (!self) return info;
    info["Created"] = IsoTime(a.Created);
    if (a.Username) info["Username"] = *a.Username;
    info["PrivateInfo"] = {{"Email", a.Email}};
    info["TitleInfo"]["Created"] = IsoTime(a.Created);
    info["TitleInfo"]["FirstLogin"] = IsoTime(a.Created);
    info["TitleInfo"]["LastLogin"] = IsoTime(a.LastLogin);
    info["TitleInfo"]["isBanned"] = false;
    info["TitleInfo"]["Origination"] = "Organic";
    return info;
}

json Api::Impl::Profile(const Account& a, bool self, const json* constraints) {
    json p = {{"PlayerId", a.PlayFabId}};
    if (a.DisplayName) p["DisplayName"] = *a.DisplayName;
    if (!self) return p; // never an e-mail or anything else about another player
    p["TitleId"] = Config.TitleId;
    // Without constraints, or without the flag in them, the field stays hidden. For another player
    // the flags are not even read, as the function has returned by then.
    auto show = [&](const char* flag) {
        if (!constraints) return false;
        auto v = OptBool(*constraints, flag);
        return v.value_or(false);
    };
    if (show("ShowCreated")) p["Created"] = IsoTime(a.Created);
    if (show("ShowLastLogin")) p["LastLogin"] = IsoTime(a.LastLogin);
    if (show("ShowContactEmailAddresses"))
        p["ContactEmailAddresses"] = json::array(
            {{{"EmailAddress", a.Email}, {"Name", "email"}, {"VerificationStatus", "Unverified"}}});
    return p;
}

// AccountInfo is always included and the other sections follow their flags.
// LoginWithEmailAddress() also calls this with an empty Account just to have the flags checked, so
// it must keep working without real account data and without side effects.
json Api::Impl::CombinedInfo(const json& params, const Account& a, bool self) {
    auto flag = [&](const char* name) { return OptBool(params, name).value_or(false); };
    const json* constraints = OptObject(params, "ProfileConstraints");
    json payload = {
        {"AccountInfo", AccountInfo(a, self)}, {"UserDataVersion", 0}, {"UserReadOnlyDataVersion", 0}};
    if (flag("GetPlayerProfile")) payload["PlayerProfile"] = Profile(a, self, constraints);
    // From here on, a requested section is answered with an empty array or object, so the client
    // finds the key with the type it expects.
    if (flag("GetUserInventory")) payload["UserInventory"] = json::array();
    if (flag("GetUserVirtualCurrency")) {
        payload["UserVirtualCurrency"] = json::object();
        payload["UserVirtualCurrencyRechargeTimes"] = json::object();
    }
    if (flag("GetUserData")) payload["UserData"] = json::object();
    if (flag("GetUserReadOnlyData")) payload["UserReadOnlyData"] = json::object();
    if (flag("GetCharacterList")) payload["CharacterList"] = json::array();
    if (flag("GetCharacterInventories")) payload["CharacterInventories"] = json::array();
    if (flag("GetTitleData")) payload["TitleData"] = json::object();
    if (flag("GetPlayerStatistics")) payload["PlayerStatistics"] = json::array();
    return payload;
}

// The master id is tried first and wins if both columns could match. Empty when neither does; the
// callers turn that into AccountNotFound.
std::optional<Account> Api::Impl::FindPlayer(ITransaction& tx, const std::string& id) {
    auto a = FindAccount(tx, "playfab_id", id);
    // Member records made on a client before a relisting name the title player account in
    // place of the master id; both resolve to the same player.
    if (!a) a = FindAccount(tx, "entity_id", id);
    return a;
}

json Api::Impl::GetPlayerCombinedInfo(const ApiRequest& req, const json& body, const Account*) {
    const json* params = OptObject(body, "InfoRequestParameters");
    if (!params) InvalidField("InfoRequestParameters", "The InfoRequestParameters field is required.");
    auto id = OptString(body, "PlayFabId");
    json data;
    // Without a PlayFabId in the body, the caller's own account is meant.
    WithCaller(TxKind::Read, req, Auth::Session, [&](ITransaction& tx, const Caller& caller) {
        // The token names only the caller's ids; the profile is read as it is now.
        auto found = FindPlayer(tx, id ? *id : caller.PlayFabId);
        if (!found) Fail(400, "AccountNotFound", 1001, "No player has this id");
        const Account& target = *found;
        // Compares the id of the account found, not the id as sent, so callers who name themselves
        // by their entity id still get their own full view.
        const bool self = target.PlayFabId == caller.PlayFabId;
        data = {{"PlayFabId", target.PlayFabId}, {"InfoResultPayload", CombinedInfo(*params, target, self)}};
    });
    return data;
}

json Api::Impl::UpdateUserTitleDisplayName(const ApiRequest& req, const json& body, const Account*) {
    const std::string name = ReqString(body, "DisplayName");
    CheckDisplayName(name);
    // The look-up and the update share one write transaction, so the name is tested and taken in
    // one step.
    WithCaller(TxKind::Write, req, Auth::Session, [&](ITransaction& tx, const Caller& caller) {
        auto holder =
            tx.QueryOne("SELECT playfab_id FROM accounts WHERE display_key = ?", {LowerAscii(name)});
        // Finding the caller's own row is no conflict: it lets a player change only the case, from
        // "player" to "Player".
        if (holder && holder->Text(0) != caller.PlayFabId)
            FailField("NameNotAvailable", 1058, "DisplayName", "Display name not available.");
        // Both columns have to change together: display_name is shown, display_key is what later
        // look-ups compare.
        tx.Execute("UPDATE accounts SET display_name = ?, display_key = ? WHERE playfab_id = ?",
                   {name, LowerAscii(name), caller.PlayFabId});
    });
    return {{"DisplayName", name}};
}

json Api::Impl::GetPlayerProfile(const ApiRequest& req, const json& body, const Account*) {
    auto id = OptString(body, "PlayFabId");
    const json* constraints = OptObject(body, "ProfileConstraints");
    json data;
    // Resolves the player as GetPlayerCombinedInfo() does, but answers with the profile alone.
    WithCaller(TxKind::Read, req, Auth::Session, [&](ITransaction& tx, const Caller& caller) {
        // The token names only the caller's ids; the profile is read as it is now.
        auto found = FindPlayer(tx, id ? *id : caller.PlayFabId);
        if (!found) Fail(400, "AccountNotFound", 1001, "No player has this id");
        const Account& target = *found;
        // The constraints have an effect only when the player found is the caller; Profile()
        // ignores them for others.
        data = {{"PlayerProfile", Profile(target, target.PlayFabId == caller.PlayFabId, constraints)}};
    });
    return data;
}

} // namespace Orvana::Server
