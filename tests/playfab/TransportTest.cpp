// The worker and the pump: callbacks run only inside Update() on the pumping thread, in call
// order; one connection is reused; shutdown stops everything; TLS is verified.

#include "FakeBackend.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <future>
#include <set>

namespace PlayFabTest {
namespace {

using namespace PlayFab;
using PlayFab::GroupsModels::GetGroupResponse;

TEST(Pump, CallbacksRunOnlyInsideUpdateOnThePumpingThreadInCallOrder) {
    FakeBackend backend;
    backend.Answer("/Group/DeleteGroup",
                   {400, R"({"code":400,"status":"BadRequest","error":"NotAuthorized","errorCode":1089})"});
    PlayFabClient client(SettingsFor(backend));
    constexpr int CALLS = 200;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::atomic<bool> inUpdate{false};
    int outsideUpdate = 0;
    auto record = [&](int i) {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
        if (!inUpdate) ++outsideUpdate;
    };
    for (int i = 0; i < CALLS; ++i) {
        // Successes and errors interleaved: both kinds keep their place.
        if (i % 3 == 0)
            client.DeleteGroup({}, nullptr, [&, i](const PlayFabError&) { record(i); });
        else
            client.GetGroup(
                {}, [&, i](const GetGroupResponse&) { record(i); }, nullptr);
    }
    // Let every answer arrive before the first pump: none may have run by itself.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (backend.SeenCount() < CALLS && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(backend.SeenCount(), static_cast<std::size_t>(CALLS));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(order.empty());

    std::size_t delivered = 0;
    ASSERT_TRUE(PumpUntil(client, [&] {
        inUpdate = true;
        delivered += client.Update();
        inUpdate = false;
        return order.size() == CALLS;
    }));
    EXPECT_EQ(delivered, static_cast<std::size_t>(CALLS));
    EXPECT_EQ(outsideUpdate, 0);
    for (int i = 0; i < CALLS; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()),
              std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(client.PendingCalls(), 0u);
    EXPECT_EQ(client.Update(), 0u);
}

TEST(Pump, CallsMadeFromACallbackAreSentAndAnsweredInALaterUpdate) {
    FakeBackend backend;
    PlayFabClient client(SettingsFor(backend));
    int answered = 0;
    client.GetGroup(
        {},
        [&](const GetGroupResponse&) {
            ++answered;
            client.GetGroup(
                {}, [&](const GetGroupResponse&) { ++answered; }, nullptr);
        },
        nullptr);
    ASSERT_TRUE(PumpUntil(client, [&] { return answered == 2; }));
    EXPECT_EQ(backend.SeenCount(), 2u);
}

TEST(Pump, ANestedUpdateWaitsAndAThrowingCallbackLosesNoLaterAnswer) {
    FakeBackend backend;
    PlayFabClient client(SettingsFor(backend));
    std::vector<int> order;
    client.GetGroup(
        {},
        [&](const GetGroupResponse&) {
            order.push_back(0);
            EXPECT_EQ(client.Update(), 0u);
            throw std::runtime_error("the application's own failure");
        },
        nullptr);
    for (int i = 1; i < 4; ++i)
        client.GetGroup(
            {}, [&, i](const GetGroupResponse&) { order.push_back(i); }, nullptr);
    while (backend.SeenCount() < 4)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    // Normally all four answers are waiting, so the three behind the throw are in the same Update().
    bool thrown = false;
    ASSERT_TRUE(PumpUntil(client, [&] {
        try {
            client.Update();
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        return thrown;
    }));
    EXPECT_EQ(order, std::vector<int>{0});
    ASSERT_TRUE(PumpUntil(client, [&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Connection, IsReusedAcrossCalls) {
    FakeBackend backend;
    PlayFabClient client(SettingsFor(backend));
    int answered = 0;
    for (int i = 0; i < 8; ++i)
        client.GetGroup(
            {}, [&](const GetGroupResponse&) { ++answered; }, nullptr);
    ASSERT_TRUE(PumpUntil(client, [&] { return answered == 8; }));
    std::set<int> ports;
    for (const auto& request : backend.Seen())
        ports.insert(request.RemotePort);
    EXPECT_EQ(ports.size(), 1u);
}

TEST(Shutdown, CancelsTheCallInFlightDropsTheQueueAndRunsNoCallback) {
    // A backend that accepts and never answers, and a limit far beyond the test's run: Shutdown
    // returns only if it cancels the call in flight.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    listen(fd, 16);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    PlayFabApiSettings settings;
    settings.Endpoint = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    settings.RequestTimeout = std::chrono::minutes(10);

    int callbacks = 0;
    {
        PlayFabClient client(settings);
        for (int i = 0; i < 5; ++i)
            client.GetGroup(
                {}, [&](const GetGroupResponse&) { ++callbacks; }, [&](const PlayFabError&) { ++callbacks; });
        EXPECT_EQ(client.PendingCalls(), 5u);
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the first is on the wire
        auto stopped = std::async(std::launch::async, [&] { client.Shutdown(); });
        ASSERT_EQ(stopped.wait_for(std::chrono::seconds(30)), std::future_status::ready)
            << "Shutdown waited for the unanswered call";
        EXPECT_EQ(client.PendingCalls(), 0u);
        EXPECT_EQ(client.Update(), 0u);
        client.GetGroup({}, nullptr, [&](const PlayFabError&) { ++callbacks; });
        EXPECT_EQ(client.PendingCalls(), 0u);
        EXPECT_EQ(client.Update(), 0u);
    }
    EXPECT_EQ(callbacks, 0);
    close(fd);
}

TEST(Shutdown, DropsAnswersThatArrivedButWereNotPumped) {
    FakeBackend backend;
    int callbacks = 0;
    PlayFabClient client(SettingsFor(backend));
    for (int i = 0; i < 3; ++i)
        client.GetGroup(
            {}, [&](const GetGroupResponse&) { ++callbacks; }, nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (backend.SeenCount() < 3 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(client.PendingCalls(), 3u); // answered, waiting for Update()
    client.Shutdown();
    EXPECT_EQ(client.PendingCalls(), 0u);
    EXPECT_EQ(client.Update(), 0u);
    EXPECT_EQ(callbacks, 0);
}

TEST(Shutdown, FromACallbackStopsTheRestOfThatUpdate) {
    FakeBackend backend;
    PlayFabClient client(SettingsFor(backend));
    int callbacks = 0;
    client.GetGroup(
        {},
        [&](const GetGroupResponse&) {
            ++callbacks;
            client.Shutdown();
        },
        nullptr);
    client.GetGroup(
        {}, [&](const GetGroupResponse&) { ++callbacks; }, nullptr);
    while (backend.SeenCount() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(client.Update(), 1u);
    EXPECT_EQ(client.Update(), 0u);
    EXPECT_EQ(callbacks, 1);
}

// A self-signed certificate for 127.0.0.1, written to a PEM file that a test may trust.
struct SelfSigned {
    EVP_PKEY* Key = nullptr;
    X509* Certificate = nullptr;
    std::filesystem::path Pem;

    SelfSigned() {
        Key = EVP_EC_gen("P-256");
        Certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(Certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(Certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(Certificate), 3600);
        X509_set_pubkey(Certificate, Key);
        X509_NAME* name = X509_get_subject_name(Certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(Certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, Certificate, Certificate, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(Certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(Certificate, Key, EVP_sha256());
        Pem = std::filesystem::temp_directory_path() /
              ("orvana-playfab-test-" + std::to_string(::getpid()) + ".pem");
        FILE* file = std::fopen(Pem.c_str(), "w");
        PEM_write_X509(file, Certificate);
        std::fclose(file);
    }
    ~SelfSigned() {
        std::filesystem::remove(Pem);
        X509_free(Certificate);
        EVP_PKEY_free(Key);
    }
};

TEST(Tls, UntrustedCertificatesAreRefusedAndAConfiguredAuthorityIsTrusted) {
    SelfSigned certificate;
    httplib::SSLServer server(certificate.Certificate, certificate.Key);
    server.Post(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Success(json{{"GroupName", "Secure"}}), "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    struct StopAtExit {
        httplib::SSLServer& Server;
        std::thread& Thread;
        ~StopAtExit() {
            Server.stop();
            Thread.join();
        }
    } stopAtExit{server, thread};

    PlayFabApiSettings settings;
    settings.Endpoint = "https://127.0.0.1:" + std::to_string(port);
    {
        PlayFabClient client(settings);
        const auto answer =
            Await<GetGroupResponse>(client, [&](auto ok, auto err) { client.GetGroup({}, ok, err); });
        ASSERT_TRUE(answer.Error);
        EXPECT_TRUE(IsConnectionError(answer.Error->Error));
    }
    settings.CaBundlePath = certificate.Pem.string();
    {
        PlayFabClient client(settings);
        const auto answer =
            Await<GetGroupResponse>(client, [&](auto ok, auto err) { client.GetGroup({}, ok, err); });
        ASSERT_TRUE(answer.Value) << answer.Error->GenerateErrorReport();
        EXPECT_EQ(answer.Value->GroupName, "Secure");
    }
}

} // namespace
} // namespace PlayFabTest
