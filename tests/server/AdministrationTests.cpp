// The administrator's commands, run as the orvana-backend process on the database of a running
// server, as a school's administrator would.
#include "TestServer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

using namespace OrvanaTest;

namespace {

// Runs administrator commands in a child process on a live server's SQLite file and checks their
// effect through that server's HTTP interface. Backend turns one command line into an Outcome, Db
// names the database for it, and HttpWithin repeats a call where the server notices a change late.
// The first test is a single story whose order matters: the group transfer must precede the
// account deletion, or that group would have no other administrator. The second copies the
// database while a thread keeps writing, then starts another server on the copy.
struct Outcome {
    int Status;
    std::string Out, Err;
};

// The shell splits args at spaces, so no single value in it may contain one. Inside this namespace
// a call finds this function, while Backend::Sqlite still finds the type of the same name, because
// lookup before :: ignores functions.
Outcome Backend(const std::string& args) {
    // popen hands back one stream only, so stderr goes through a file. The process id in its name
    // keeps test processes running side by side apart.
    const auto err =
        std::filesystem::temp_directory_path() / ("orvana-admin-err-" + std::to_string(getpid()));
    const std::string cmd = ORVANA_BACKEND_BIN " " + args + " 2>" + err.string();
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buffer[4096];
    std::size_t n;
    // Read to the end before pclose: a child blocked on a full pipe would never exit.
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    // Waits for the child to end, so the stderr file is complete when it is read next.
    const int status = pclose(p);
    std::ifstream e(err);
    std::string errText((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
    std::filesystem::remove(err);
    // An end by signal carries no exit code and becomes -1, which lies outside 0 to 255.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, errText};
}

// Calls until the answer's status is `want` or the time is up; the last status.
template <typename F> int HttpWithin(std::chrono::seconds limit, int want, F&& call) {
    // The call is made at least once, even with a limit of zero, and the last status is returned
    // so that a failed expectation shows what came instead.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = call();
    while (status != want && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        status = call();
    }
    return status;
}

std::string Db(TestServer& s) {
    return "--db " + (s.Dir() / "backend.sqlite").string();
}

TEST(Administration, ResetUnlockTransferExportAndDelete) {
    // Two failures per window let two wrong passwords cause the lockout below.
    TestServer s(Backend::Sqlite, [](auto& o) { o.Limit.FailedLoginsPerWindow = 2; });
    Player teacher = s.Register("teacher@t.test", "Teacher");
    Player other = s.Register("other@t.test", "Other Teacher");
    Player student = s.Register("student@t.test", "Student");
    const std::string onlyHers = s.CreateGroup(teacher, "Only hers");
    const std::string shared = s.CreateGroup(teacher, "Shared");
    s.Join(teacher, student, onlyHers);
    // The other teacher joins only "Shared", so the later transfer of the first group goes to
    // someone who is not yet in it.
    s.Join(teacher, other, shared);
    ASSERT_EQ(s.AsEntity(student, "/Object/SetObjects",
                         {{"Entity", student.Key()},
                          {"Objects", {{{"ObjectName", "N"}, {"DataObject", {{"a", 1}}}}}}})
                  .Http,
              200);

    // A student without mail gets a link from the administrator; it works once.
    Outcome reset =
        Backend("admin " + Db(s) + " --public-url http://school.test reset-password Student@T.test");
    ASSERT_EQ(reset.Status, 0) << reset.Err;
    ASSERT_EQ(reset.Out.rfind("http://school.test/Account/ResetPassword?token=", 0), 0u) << reset.Out;
    // The token runs from behind "token=" (6 characters) to the end of the line. With "token=" at
    // 41 and the newline at 79 it starts at 47 and has 79 - 41 - 6 = 32 characters.
    const std::string token =
        reset.Out.substr(reset.Out.find("token=") + 6, reset.Out.find('\n') - reset.Out.find("token=") - 6);
    EXPECT_EQ(reset.Err.find(token), std::string::npos) << "the log holds the token";
    auto page =
        s.Http().Post("/Account/ResetPassword", "token=" + token + "&password=n3w-secret&confirm=n3w-secret",
                      "application/x-www-form-urlencoded");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200) << page->body;
    EXPECT_EQ(s.Login("student@t.test", "n3w-secret").Http, 200);

    // Locked out by failed sign-ins, unlocked by the administrator.
    s.Login("other@t.test", "wrong-one");
    s.Login("other@t.test", "wrong-two");
    // The password is right this time; the lockout refuses it all the same.
    EXPECT_EQ(s.Login("other@t.test", "secret12").Http, 429);
    Outcome unlock = Backend("admin " + Db(s) + " unlock other@t.test");
    EXPECT_EQ(unlock.Status, 0) << unlock.Err;
    // Two, not three: the attempt answered with 429 was not counted as a failure.
    EXPECT_NE(unlock.Err.find("2 failed sign-ins forgotten"), std::string::npos) << unlock.Err;
    EXPECT_EQ(s.Login("other@t.test", "secret12").Http, 200);

    // The group passes to another teacher, who can then administer it.
    Outcome transfer = Backend("admin " + Db(s) + " transfer-group " + onlyHers + " other@t.test");
    EXPECT_EQ(transfer.Status, 0) << transfer.Err;
    auto members = s.AsEntity(other, "/Group/ListGroupMembers", {{"Group", GroupKey(onlyHers)}});
    ASSERT_EQ(members.Http, 200);
    EXPECT_EQ(
        s.AsEntity(other, "/Group/UpdateGroup", {{"Group", GroupKey(onlyHers)}, {"GroupName", "Renamed"}})
            .Http,
        200);
    // 403 and not 401: the teacher's token is still accepted, only the right to change the group
    // is gone.
    EXPECT_EQ(
        s.AsEntity(teacher, "/Group/UpdateGroup", {{"Group", GroupKey(onlyHers)}, {"GroupName", "Back"}})
            .Http,
        403)
        << "the previous administrator is a member now";

    // Everything stored about the student, without secrets.
    Outcome exported = Backend("admin " + Db(s) + " export-account student@t.test");
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    // Parsing the whole of stdout also proves that no log line is mixed into the export.
    const json e = json::parse(exported.Out);
    EXPECT_EQ(e["Account"]["Email"], "student@t.test");
    EXPECT_EQ(e["Account"]["DisplayName"], "Student");
    ASSERT_EQ(e["Memberships"].size(), 1u);
    EXPECT_EQ(e["Memberships"][0]["Group"], onlyHers);
    ASSERT_EQ(e["Objects"].size(), 1u);
    EXPECT_EQ(e["Objects"][0]["DataObject"], json({{"a", 1}}));
    EXPECT_FALSE(e["Tokens"].empty());
    // Searches the raw text, so a hash would be found under whatever field name it appeared.
    EXPECT_EQ(exported.Out.find("argon2"), std::string::npos) << "the password hash is not exported";

    // The first teacher is the only administrator of "Shared" (the other teacher is a member
    // there), and no longer one of the transferred group.
    Outcome removed = Backend("admin " + Db(s) + " delete-account teacher@t.test");
    ASSERT_EQ(removed.Status, 0) << removed.Err;
    // Sign-in is refused without waiting, with an error that does not reveal that the account is
    // missing.
    EXPECT_EQ(s.Login("teacher@t.test", "secret12").Error(), "InvalidEmailOrPassword");
    // The server learns of the admin process' revocation by polling, within half a second.
    EXPECT_EQ(HttpWithin(std::chrono::seconds(10), 401,
                         [&] { return s.AsEntity(teacher, "/Group/ListMembership", json::object()).Http; }),
              401)
        << "its tokens are gone";
    EXPECT_EQ(s.AsEntity(other, "/Group/GetGroup", {{"Group", GroupKey(onlyHers)}}).Http, 200)
        << "a group another administers stays";
    EXPECT_EQ(s.AsEntity(other, "/Group/GetGroup", {{"Group", GroupKey(shared)}}).Error(),
              "ProfileDoesNotExist")
        << "a group only it administered goes";

    // Exit status 2 means a malformed command, here a missing address; 1 means a well-formed
    // command that names an unknown account or group.
    EXPECT_EQ(Backend("admin " + Db(s) + " unlock").Status, 2);
    EXPECT_EQ(Backend("admin " + Db(s) + " export-account nobody@t.test").Status, 1);
    EXPECT_EQ(Backend("admin " + Db(s) + " transfer-group NOSUCHCODE other@t.test").Status, 1);
}

// A backup taken while writes go on holds every write acknowledged before it started, and the
// server runs on it after a restore.
TEST(Administration, BackupUnderWriteLoadRestores) {
    TestServer s;
    Player p = s.Register("writer@t.test", "Writer");
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable progressed;
    int acknowledged = 0;
    // Overwrites one object with a rising number, so the single stored n tells how far the writes
    // had got.
    std::thread writer([&] {
        httplib::Client c("127.0.0.1", s.Port());
        for (int i = 1; !stop; ++i) {
            const json body = {{"Entity", p.Key()},
                               {"Objects", {{{"ObjectName", "N"}, {"DataObject", {{"n", i}}}}}}};
            auto r = c.Post("/Object/SetObjects", {{"X-EntityToken", p.EntityToken}}, body.dump(),
                            "application/json");
            if (r && r->status == 200) {
                std::lock_guard lock(mutex);
                acknowledged = i;
            }
            // Also signalled after a failed call, which is harmless because the waiter checks its
            // condition again.
            progressed.notify_all();
        }
    });
    int before = 0;
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(progressed.wait_for(lock, std::chrono::seconds(20), [&] { return acknowledged >= 20; }));
        // Taken before the backup process starts, so the copy must contain at least this value.
        before = acknowledged;
    }
    const auto backup = s.Dir() / "copy.sqlite";
    Outcome b = Backend("backup " + Db(s) + " --to " + backup.string());
    // The writer runs until the backup has finished. It is joined before the status is asserted,
    // since a failing ASSERT returns at once and destroying a joinable thread ends the process.
    stop = true;
    writer.join();
    ASSERT_EQ(b.Status, 0) << b.Err;

    // Restore: the backup file becomes the database of a server.
    Orvana::Server::BackendServer::Options o;
    o.Database = backup.string();
    o.TitleId = s.TitleId();
    o.Log = [](std::string_view) {};
    Orvana::Server::BackendServer restored(o);
    ASSERT_TRUE(restored.Start());
    httplib::Client c("127.0.0.1", restored.Port());
    const json login = {{"TitleId", s.TitleId()}, {"Email", "writer@t.test"}, {"Password", "secret12"}};
    auto signedIn = c.Post("/Client/LoginWithEmailAddress", login.dump(), "application/json");
    ASSERT_TRUE(signedIn);
    ASSERT_EQ(signedIn->status, 200);
    const std::string token = json::parse(signedIn->body)["data"]["EntityToken"]["EntityToken"];
    auto got = c.Post("/Object/GetObjects", {{"X-EntityToken", token}}, json{{"Entity", p.Key()}}.dump(),
                      "application/json");
    ASSERT_TRUE(got);
    const int restoredN = json::parse(got->body)["data"]["Objects"]["N"]["DataObject"]["n"];
    // Not equality: writes landing during the backup may be included. With before at 23, a
    // restored 31 passes and 22 fails.
    EXPECT_GE(restoredN, before);
    restored.Stop();

    // PostgreSQL is refused as a usage error, and the message points to pg_dump instead.
    EXPECT_EQ(Backend("backup --db postgresql://db.example/orvana --to x").Status, 2);
    EXPECT_NE(Backend("backup --db postgresql://db.example/orvana --to x").Err.find("pg_dump"),
              std::string::npos);
}

} // namespace
