#include "TestSupport.h"

#include "Orvana/Core/Log.h"
#include "Orvana/Core/SceneManager.h"
#include "Orvana/Core/Serialization.h"

#include <algorithm>
#include <stdexcept>

using namespace Orvana;
using namespace OrvanaTest;

namespace {

// Throws from the one callback it is told to.
class Thrower : public Component {
public:
    inline static std::string failIn;
    void Fail() { throw std::runtime_error("bound handler broke"); }

protected:
    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void Start() override { Maybe("Start"); }
    void Update() override {
        if (failIn == "DestroyThenThrow") {
            Object::DestroyImmediate(GetSceneObject());
            throw std::runtime_error("broke after destroying itself");
        }
        Maybe("Update");
    }
    void LateUpdate() override { Maybe("LateUpdate"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }

private:
    void Maybe(const char* callback) {
        if (failIn == callback) throw std::runtime_error(std::string("broke in ") + callback);
    }
};

// Destroys its own object from an event handler.
class SelfDestroyingListener : public Component {
public:
    bool immediate = true;
    void Kill() {
        if (immediate)
            Object::DestroyImmediate(GetSceneObject());
        else
            Object::Destroy(GetSceneObject());
    }
};

// Destroys its object at once when switched off.
class DestroyOnDisable : public Component {
protected:
    void OnDisable() override { Object::DestroyImmediate(GetSceneObject()); }
};

class FaultTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        TypeBuilder<Thrower>("Thrower").Base<Component>().Method("Fail", &Thrower::Fail);
        TypeBuilder<SelfDestroyingListener>("SelfDestroyingListener")
            .Base<Component>()
            .Method("Kill", &SelfDestroyingListener::Kill);
        SceneManager::CreateScene("S");
    }
    void TearDown() override {
        Thrower::failIn.clear();
        RuntimeTest::TearDown();
    }
};

TEST_F(FaultTest, AThrowingCallbackIsLoggedWithTypeAndPathAndTheFrameGoesOn) {
    for (const char* callback :
         {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(callback);
        Thrower::failIn = callback;
        LogCapture log;
        g_calls.clear();
        auto* parent = SceneObject::Create("Screen");
        auto* broken = SceneObject::Create("Broken", parent);
        ASSERT_NE(broken->AddComponent<Thrower>(), nullptr);
        auto* healthy = SceneObject::Create("Healthy");
        healthy->AddComponent<Recorder>();
        ASSERT_NO_THROW(host.Step(2));
        ASSERT_NO_THROW(Object::DestroyImmediate(parent));
        EXPECT_TRUE(log.Contains(LogLevel::Exception, std::string("Thrower.") + callback +
                                                          " on \"Screen/Broken\": broke in " + callback));
        // The healthy sibling ran both frames in full.
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Healthy.LateUpdate"), 2);
        Object::DestroyImmediate(healthy);
    }
}

TEST_F(FaultTest, ACallbackThatDestroysItsComponentAndThenThrowsIsLoggedWithoutTouchingIt) {
    Thrower::failIn = "DestroyThenThrow";
    LogCapture log;
    auto* o = SceneObject::Create("Gone");
    o->AddComponent<Thrower>();
    Ref<SceneObject> alive(o);
    ASSERT_NO_THROW(host.Step());
    EXPECT_FALSE(alive);
    EXPECT_TRUE(log.Contains(LogLevel::Exception,
                             "Thrower.Update on (destroyed by the call): broke after destroying itself"));
}

TEST_F(FaultTest, AThrowingAuthoredBindingIsLoggedAndTheNextBindingStillRuns) {
    auto* thrower = SceneObject::Create("Panel")->AddComponent<Thrower>();
    auto* recorder = SceneObject::Create("Other")->AddComponent<Recorder>();
    Event<> clicked;
    clicked.Persistent.push_back({Ref<Object>(thrower), "Fail", {}});
    clicked.Persistent.push_back({Ref<Object>(recorder), "Ping", {}});
    LogCapture log;
    ASSERT_NO_THROW(clicked.Invoke());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Thrower.Fail on \"Panel\": bound handler broke"));
    EXPECT_EQ(recorder->pings, 1);
}

TEST_F(FaultTest, ADestroyedSubscriberIsSkippedAndDropped) {
    auto* gone = SceneObject::Create("Gone")->AddComponent<Recorder>();
    auto* stays = SceneObject::Create("Stays")->AddComponent<Recorder>();
    Event<> e;
    e.Add(gone, &Recorder::Ping);
    e.Add(stays, &Recorder::Ping);
    Object::DestroyImmediate(gone->GetSceneObject()); // never removed itself
    g_calls.clear();
    e.Invoke();
    EXPECT_EQ(g_calls.size(), 1u) << "only the live subscriber is called";
    EXPECT_EQ(stays->pings, 1);
    EXPECT_EQ(e.Count(), 1);
}

TEST_F(FaultTest, AHandlerMayDestroyTheObjectOwningTheEvent) {
    // The event lives in a component of the object its own handler destroys; the remaining
    // run-time handlers and authored bindings still run, and nothing freed is touched.
    for (bool immediate : {true, false}) {
        for (bool authored : {true, false}) {
            SCOPED_TRACE(std::string(immediate ? "immediate" : "deferred") +
                         (authored ? ", authored" : ", run-time"));
            auto* owner = SceneObject::Create("Owner");
            auto* source = owner->AddComponent<Recorder>();
            auto* killer = owner->AddComponent<SelfDestroyingListener>();
            killer->immediate = immediate;
            auto* other = SceneObject::Create("Other")->AddComponent<Recorder>();
            Ref<SceneObject> alive(owner);
            if (authored) {
                source->Changed.Persistent.push_back({Ref<Object>(killer), "Kill", {}});
            } else {
                source->Changed.Add([killer](int) { killer->Kill(); });
            }
            source->Changed.Add(other, &Recorder::SetValue);
            source->Changed.Persistent.push_back({Ref<Object>(other), "Ping", {}});
            source->Changed.Invoke(7);
            host.Step();
            EXPECT_FALSE(alive);
            EXPECT_EQ(other->Value, 7);
            EXPECT_EQ(other->pings, 1);
            Object::DestroyImmediate(other->GetSceneObject());
        }
    }
}

TEST_F(FaultTest, DestroyingTheObjectFromOnDisableTearsDownTheComponentsNotYetDisabled) {
    // Deactivation runs components last to first: the recorder is still enabled when its
    // sibling destroys the object.
    auto* o = SceneObject::Create("Screen");
    o->AddComponent<Recorder>();
    o->AddComponent<DestroyOnDisable>();
    host.Step();
    Ref<SceneObject> alive(o);
    g_calls.clear();
    o->SetActive(false);
    EXPECT_FALSE(alive);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Screen.OnDisable", "Screen.OnDestroy"}));
    host.Step(2); // nothing destroyed is left in the frame's lists
}

} // namespace
