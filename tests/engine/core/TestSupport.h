#pragma once
#include "Orvana/Core/Component.h"
#include "Orvana/Core/Event.h"
#include "Orvana/Core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace OrvanaTest {

// Records every lifecycle call as "<object>.<call>".
extern std::vector<std::string> g_calls;

class Recorder : public Orvana::Component {
public:
    int Value = 0;
    std::string Label;
    Orvana::Ref<Orvana::Component> Other;
    Orvana::Ref<Orvana::SceneObject> Target;
    std::vector<Orvana::Ref<Recorder>> Peers;
    Orvana::Event<int> Changed;
    int pings = 0;
    void Ping() {
        ++pings;
        g_calls.push_back(Name() + ".Ping");
    }
    void SetValue(int v) { Value = v; }

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* what) {
        g_calls.push_back((GetSceneObject() ? GetSceneObject()->Name() : "?") + "." + what);
    }
};

void RegisterTestTypes();

// A fresh runtime with a temporary content folder per test.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void WriteFile(const std::string& relative, const std::string& text);
    std::filesystem::path content;
    Orvana::HeadlessHost host{0.1f};
};

} // namespace OrvanaTest
