#pragma once
// Services that record their initialisation into g_calls, for the registry's start-up tests.
// When a service interface grows, give its fake the new operations here (doing nothing); the
// web fake builds on the real web system, whose interface is large.
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "Systems/Performance/IPerformanceSystem.h"
#include "Systems/Web/PlayFabWebSystem.h"
#include "Utils/EventSet.h"

#include <Orvana/Core/Event.h>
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

class FakeWeb : public Orvana::Systems::Web::PlayFabWebSystem {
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

    const Orvana::Systems::Web::EntityKeyWrapper& CurrentGroup() const override { return _group; }
    Orvana::Data::Module::ModuleData* CurrentModule() const override { return nullptr; }
    Orvana::Event<>& GroupChange() override { return _event; }
    Orvana::Event<>& OnLoadModuleData() override { return _event; }
    void LoadModuleData(const Orvana::Systems::Web::EntityKeyWrapper&) override {}
    void SetCurrentGroup(const Orvana::Systems::Web::EntityKeyWrapper&) override {}
    void SetCurrentModule(int) override {}
    void SetCurrentModule(Orvana::Data::Module::ModuleData*) override {}
    Orvana::Data::Module::ModuleData* GetModuleData(int) const override { return nullptr; }
    Orvana::Data::Page::PageData* GetPageData(int) const override { return nullptr; }

private:
    Orvana::Systems::Web::EntityKeyWrapper _group;
    Orvana::Event<> _event;
};

class FakeEditMode : public Orvana::Reflected, public Orvana::Systems::IEditModeSystem {
public:
    void Initialize(Orvana::Systems::IDataSystem* data) override {
        g_calls.push_back(std::string("edit mode with ") + (data ? "data" : "no data"));
    }
    bool IsDirty() const override { return false; }
    EventSet<int>& PageActiveStateChange() override { return _pages; }
    EventSet<int>& ModuleActiveStateChange() override { return _modules; }
    Orvana::Event<bool>& DirtyStateChange() override { return _dirty; }
    void SetModuleActive(int, bool) override {}
    void SetPageActive(int, bool) override {}

private:
    EventSet<int> _pages, _modules;
    Orvana::Event<bool> _dirty;
};

} // namespace OrvanaAppTest
