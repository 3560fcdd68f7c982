// The account screen's sign-out paths and the registration form's own password check, on the
// registry's web system against a real backend.
#include "WebTestSupport.h"

#include "AccountForm.h"

#include <Orvana/Core/SceneManager.h>
#include <Orvana/Platform/Preferences.h>
#include <PlayFab/PlayFabClient.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace OrvanaWebTest;
using Orvana::Platform::Preferences;

namespace {

class AccountScreen : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        // A skip in the base set-up only leaves that function, so it has to be checked again here
        // before going on.
        if (IsSkipped()) return;
        // The form remembers the address in the shared preferences; a store in the scratch folder
        // keeps that away from other settings.
        Preferences::SetShared(std::make_unique<Preferences>(scratch / "prefs.json"));
    }
    void BuildScreen(bool loginTab) {
        ui = AccountForm::Build(*Orvana::SceneManager::GetSceneAt(0), loginTab);
    }

    AccountForm ui;
};

TEST_P(AccountScreen, ARefusedSessionSignsOutAndTheFormSaysWhy) {
    // Tokens that expire after a second stand for a server that no longer knows the session.
    server =
        std::make_unique<OrvanaTest::TestServer>(GetParam(), [](Orvana::Server::BackendServer::Options& o) {
            // Has to be in the server's options before the registry starts and the form signs in,
            // as the session under test must get the short lifetime.
            o.TokenLifetime = std::chrono::seconds(1);
        });
    StartRegistry();
    BuildScreen(false);
    PlayFabWebSystem& web = RegistryWeb();
    Counter<std::string> signedOut;
    signedOut.Attach(web.OnSignOut());
    Counter<std::string> signedIn;
    signedIn.Attach(web.OnLoginSuccess());
    ui.Submit("expiring@school.test", PASSWORD);
    ASSERT_TRUE(Until([&] { return signedIn.count == 1; }));
    EXPECT_FALSE(ui.ErrorShown());

    // Outlasts the one-second token lifetime by 100 ms, so the next call is sent with an expired
    // session.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Counter<> groups;
    groups.Attach(web.OnGetGroups());
    // The device still believes it is signed in, so the call goes out and the refusal comes from
    // the server. It must surface as a sign-out, never as a group answer.
    web.GetGroups(false);
    ASSERT_TRUE(Until([&] { return signedOut.count == 1; }));
    EXPECT_EQ(std::get<0>(signedOut.last), PlayFabWebSystem::SESSION_EXPIRED_TERM);
    EXPECT_EQ(groups.count, 0);
    EXPECT_FALSE(web.IsLoggedIn());
    EXPECT_FALSE(web.Client().IsClientLoggedIn());
    EXPECT_EQ(web.Groups(), nullptr);
    EXPECT_TRUE(ui.ErrorShown());
    EXPECT_EQ(ui.ErrorTerm(), "Login/SessionExpired");

    // The guard lets a new sign-in through.
    ui.SetTabs(true, false);
    // The first Submit registered this account, so the same address and password now go through
    // the login tab.
    ui.Submit("expiring@school.test", PASSWORD);
    ASSERT_TRUE(Until([&] { return signedIn.count == 2; }));
    EXPECT_TRUE(web.IsLoggedIn());
    EXPECT_EQ(signedOut.count, 1);
}

TEST_P(AccountScreen, SignOutForgetsTheSessionAndKeepsTheAddressOnlyWhenRemembered) {
    StartRegistry();
    BuildScreen(false);
    PlayFabWebSystem& web = RegistryWeb();
    // Both passes run on one registry and one server, hence the two addresses: each pass registers
    // an account of its own.
    for (bool remember : {false, true}) {
        SCOPED_TRACE(remember ? "remembered" : "not remembered");
        const std::string email = remember ? "kept@school.test" : "forgotten@school.test";
        ui.SetTabs(false, remember);
        Counter<std::string> signedIn;
        signedIn.Attach(web.OnLoginSuccess());
        ui.Submit(email, PASSWORD);
        ASSERT_TRUE(Until([&] { return signedIn.count == 1; }));
        Counter<EntityKeyWrapper> created;
        created.Attach(web.OnCreateGroup());
        // Gives the session a group and a working copy, so that the null checks after signing out
        // prove something was dropped.
        web.CreateGroup("Class");
        ASSERT_TRUE(Until([&] { return created.count == 1; }));
        ASSERT_NE(web.Groups(), nullptr);
        EXPECT_EQ(Preferences::Shared().GetString("Login", ""), remember ? email : "");

        Counter<std::string> signedOut;
        signedOut.Attach(web.OnSignOut());
        ui.SignOut();
        // Checked without waiting: the sign-out and its event are complete when the press returns.
        // The empty term marks a sign-out the user asked for, and the form shows no error for it.
        EXPECT_EQ(signedOut.count, 1);
        EXPECT_EQ(std::get<0>(signedOut.last), "");
        EXPECT_FALSE(web.IsLoggedIn());
        EXPECT_FALSE(web.Client().IsClientLoggedIn());
        EXPECT_FALSE(web.Client().IsEntityLoggedIn());
        EXPECT_EQ(web.Groups(), nullptr);
        EXPECT_EQ(web.GroupModifications(), nullptr);
        EXPECT_FALSE(web.UserProfile());
        EXPECT_FALSE(ui.ErrorShown());
        EXPECT_EQ(Preferences::Shared().GetString("Login", ""), remember ? email : "");
        // Signed out, guarded calls send nothing; a second sign-out does nothing.
        web.CreateGroup("Other");
        // Nothing pending straight after the call means it was stopped on the device, not refused
        // by the server.
        EXPECT_EQ(web.Client().PendingCalls(), 0u);
        ui.SignOut();
        EXPECT_EQ(signedOut.count, 1);
    }
}

TEST_P(AccountScreen, AShortRegistrationPasswordIsRefusedOnTheForm) {
    StartRegistry();
    BuildScreen(false);
    PlayFabWebSystem& web = RegistryWeb();
    // Five characters, one below the minimum of six. The error is there at once and no call is
    // pending, so the form itself decides.
    ui.Submit("short@school.test", "12345");
    EXPECT_TRUE(ui.ErrorShown());
    EXPECT_EQ(ui.ErrorTerm(), "PlayFab/ErrorCode/InvalidPassword");
    EXPECT_EQ(web.Client().PendingCalls(), 0u);

    // Six characters count as code points, not bytes: "čřžýá" is five.
    ui.Submit("short@school.test", "\xC4\x8D\xC5\x99\xC5\xBE\xC3\xBD\xC3\xA1");
    // Five letters of two bytes each are 10 bytes, so a byte count would have let this password
    // through.
    EXPECT_EQ(web.Client().PendingCalls(), 0u);

    Counter<std::string> signedIn;
    signedIn.Attach(web.OnLoginSuccess());
    ui.Submit("short@school.test", "123456");
    // Exactly six characters pass, and the request is already under way when the press returns.
    EXPECT_GT(web.Client().PendingCalls(), 0u);
    ASSERT_TRUE(Until([&] { return signedIn.count == 1; }));
}

// A loopback listener that either never answers or answers with something that is not the
// protocol; it keeps the connections it accepted open until it goes.
class BadBackend {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back for
    // Url. The thread starts last because it uses the listener at once.
    explicit BadBackend(bool garbage) : _garbage(garbage) {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listener, 8);
        socklen_t length = sizeof address;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~BadBackend() {
        // The flag is set first, then shutdown wakes the thread out of a blocking accept. The
        // client sockets are closed only after the join, because the thread adds to that list
        // without a lock.
        _stop = true;
        shutdown(_listener, SHUT_RDWR);
        close(_listener);
        _thread.join();
        for (int c : _clients)
            close(c);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    // Serves one connection at a time with a single read. In silent mode the socket stays open and
    // unanswered, so the client has to run into its own timeout instead of seeing a closed
    // connection.
    void Serve() {
        while (!_stop) {
            int c = accept(_listener, nullptr, nullptr);
            if (c < 0) return;
            _clients.push_back(c);
            char buffer[4096];
            if (recv(c, buffer, sizeof buffer, 0) <= 0 || !_garbage) continue;
            // A well-formed HTTP reply whose 11-byte body matches its Content-Length, so only the
            // JSON parsing can fail.
            const char reply[] =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n{not json!}";
            // Leaves out the terminating zero of the array; MSG_NOSIGNAL turns a write to a closed
            // connection into an error instead of a SIGPIPE that would end the process.
            send(c, reply, sizeof reply - 1, MSG_NOSIGNAL);
        }
    }
    bool _garbage;
    int _listener = -1, _port = 0;
    // Written by the destructor's thread and read by the serving loop, hence atomic.
    std::atomic<bool> _stop{false};
    std::vector<int> _clients;
    std::thread _thread;
};

TEST_P(AccountScreen, ABackendThatIsSilentOrAnswersGarbageEndsTheWaitWithAnError) {
    StartRegistry();
    BuildScreen(true);
    PlayFabWebSystem& web = RegistryWeb();
    for (bool garbage : {false, true}) {
        SCOPED_TRACE(garbage ? "garbage" : "silent");
        BadBackend bad(garbage);
        PlayFab::PlayFabApiSettings settings = web.Client().GetSettings();
        settings.Endpoint = bad.Url();
        // Keeps the silent case short: the wait ends after about 400 ms.
        settings.RequestTimeout = std::chrono::milliseconds(400);
        web.Client().SetSettings(settings);
        Counter<PlayFab::PlayFabErrorCode> failed;
        failed.Attach(web.OnLoginError());
        ui.Submit("nobody@school.test", PASSWORD);
        // The form stays responsive: its button is busy, and a second press while waiting sends
        // nothing more.
        EXPECT_TRUE(ui.SubmitBusy());
        // Compared before and after the second press, so the test does not depend on how many
        // calls one sign-in takes.
        const auto pending = web.Client().PendingCalls();
        ui.Submit("nobody@school.test", PASSWORD);
        EXPECT_EQ(web.Client().PendingCalls(), pending);
        ASSERT_TRUE(Until([&] { return failed.count == 1; }));
        EXPECT_FALSE(ui.SubmitBusy());
        EXPECT_FALSE(web.IsLoggedIn());
        EXPECT_TRUE(ui.ErrorShown());
        // rfind with position 0 is a prefix test: it returns 0 only if the term starts with this
        // text.
        EXPECT_EQ(ui.ErrorTerm().rfind("PlayFab/ErrorCode/", 0), 0u) << ui.ErrorTerm();
        EXPECT_NE(ui.ErrorTerm(), "PlayFab/ErrorCode/Success");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, AccountScreen,
                         ::testing::Values(OrvanaTest::Backend::Sqlite, OrvanaTest::Backend::Postgres),
                         BackendName);

} // namespace
