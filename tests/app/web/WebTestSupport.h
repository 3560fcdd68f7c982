#pragma once
// A real backend on loopback, the registry of a student's device (web, data and edit mode over
// two modules and two pages) and further web systems for the teacher side, all pumped by the
// headless host's frames.
#include "AppTestSupport.h"
#include "TestServer.h"

#include "Systems/Web/PlayFabWebSystem.h"

#include <Orvana/Core/Log.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace OrvanaWebTest {

using Orvana::Systems::Web::EntityKeyWrapper;
using Orvana::Systems::Web::PlayFabWebSystem;

class WebTest : public OrvanaAppTest::AppTest, public ::testing::WithParamInterface<OrvanaTest::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames (letting real time pass for the answers) until `done`, for at most 20 s.
    bool Until(const std::function<bool()>& done);
    // A web system of its own, pointed at the test server and initialised.
    PlayFabWebSystem& NewWebSystem();
    // Writes the registry asset (web system pointed at the server, data, edit mode, save,
    // writer and reader) and runs its start-up.
    void StartRegistry();
    PlayFabWebSystem& RegistryWeb();
    // Registers and waits for the sign-in; fails the test if it does not come.
    void Register(PlayFabWebSystem& web, const std::string& email, const std::string& name);
    void Login(PlayFabWebSystem& web, const std::string& email);

    std::unique_ptr<OrvanaTest::TestServer> server;
    std::vector<std::unique_ptr<PlayFabWebSystem>> webSystems;
    static constexpr const char* PASSWORD = "secret12";
};

std::string BackendName(const ::testing::TestParamInfo<OrvanaTest::Backend>& info);

// Counts raises of an event and remembers the last arguments; detaches when it goes.
template <class... A> struct Counter {
    int count = 0;
    std::tuple<A...> last;
    std::function<void()> detach;
    Counter() = default;
    Counter(const Counter&) = delete;
    ~Counter() {
        if (detach) detach();
    }
    template <class E> void Attach(E& event) {
        int token = event.Add([this](A... a) {
            ++count;
            last = std::tuple<A...>(a...);
        });
        detach = [&event, token] { event.Remove(token); };
    }
};

// Information, warning and error messages in the order written.
std::vector<std::string> Messages(const Orvana::LogCapture& log);

} // namespace OrvanaWebTest
