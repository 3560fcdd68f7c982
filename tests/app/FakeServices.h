#pragma once
// Services that record their initialisation into g_calls, for the registry's start-up tests.
// When a service interface grows, give its fake the new operations here (doing nothing).
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "Systems/Performance/IPerformanceSystem.h"
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Core/Reflected.h>

#include <string>
#include <vector>

namespace OrvanaAppTest {

inline std::vector<std::string> g_calls;

class FakePerformance : public Orvana::Reflected, public Orvana::Systems::IPerformanceSystem {
public:
    int TargetFrameRate = 0;
    void Initialize() override { g_calls.push_back("performance " + std::to_string(TargetFrameRate)); }
    bool IsLimitOn() const override { return false; }
    void SetFPSLimit(bool) override {}
};

class FakeWeb : public Orvana::Reflected, public Orvana::Systems::IWebSystem {
public:
    void Initialize() override { g_calls.push_back("web"); }
};

class FakeData : public Orvana::Reflected, public Orvana::Systems::IDataSystem {
public:
    void Initialize(Orvana::Systems::IWebSystem* web) override {
        g_calls.push_back(std::string("data with ") + (web ? "web" : "no web"));
        receivedWeb = web;
    }
    Orvana::Systems::IWebSystem* receivedWeb = nullptr;
};

class FakeEditMode : public Orvana::Reflected, public Orvana::Systems::IEditModeSystem {
public:
    void Initialize(Orvana::Systems::IDataSystem* data) override {
        g_calls.push_back(std::string("edit mode with ") + (data ? "data" : "no data"));
    }
};

} // namespace OrvanaAppTest
