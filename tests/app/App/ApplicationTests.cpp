#include "App/Application.h"
#include "AppTestSupport.h"
#include "Data/Module/ModuleData.h"
#include "Data/ModuleIDSet.h"
#include "Data/Page/PageData.h"
#include "Data/PageIDSet.h"
#include "Serialization/DataDeserializer.h"
#include "Serialization/DataSerializer.h"
#include "Systems/AppSystems.h"
#include "Systems/Save/ISaveSystem.h"
#include "Utils/ThreadSync.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/SceneManager.h>

#include <chrono>
#include <set>
#include <thread>

namespace {

using namespace OrvanaAppTest;
using namespace Orvana;
using Orvana::App::ParseArguments;

TEST(Arguments, CommandLines) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        bool headless;
        int frames;
        std::string scene;
        std::string content;
    } cases[] = {
        {{"orvana"}, true, false, -1, "Splash", ""},
        {{"orvana", "--headless", "--frames", "12"}, true, true, 12, "Splash", ""},
        {{"orvana", "--scene", "Main", "--content", "/tmp/c"}, true, false, -1, "Main", "/tmp/c"},
        {{"orvana", "--frames"}, false, false, -1, "", ""},
        {{"orvana", "--frames", "-3"}, false, false, -1, "", ""},
        {{"orvana", "--frames", "7x"}, false, false, -1, "", ""},
        {{"orvana", "--scene", "../../etc/passwd"}, false, false, -1, "", ""},
        {{"orvana", "--fullscreen"}, false, false, -1, "", ""},
    };
    for (auto& c : cases) {
        auto parsed = ParseArguments(static_cast<int>(c.args.size()), c.args.data());
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "none");
        EXPECT_EQ(parsed.error.empty(), c.ok) << parsed.error;
        if (!c.ok) continue;
        EXPECT_EQ(parsed.options.headless, c.headless);
        EXPECT_EQ(parsed.options.frames, c.frames);
        EXPECT_EQ(parsed.options.scene, c.scene);
        EXPECT_EQ(parsed.options.content.string(), c.content);
    }
    const char* help[] = {"orvana", "--help"};
    EXPECT_TRUE(ParseArguments(2, help).options.help);
}

class ShippedContentTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        UseShippedContent();
        SceneManager::CreateScene("Page");
    }
};

TEST_F(ShippedContentTest, EveryItemOfEveryPageYieldsAView) {
    auto* modules = Data::ModuleIDSet::Instance();
    auto* pages = Data::PageIDSet::Instance();
    ASSERT_NE(modules, nullptr);
    ASSERT_NE(pages, nullptr);
    EXPECT_GE(modules->SetToIDs.size(), 2u);
    std::set<int> kinds;
    int hidden = 0;
    for (auto& [module, id] : modules->SetToIDs) {
        ASSERT_TRUE(module);
        for (auto& page : module->Pages) {
            ASSERT_TRUE(page) << module->Name();
            if (!page->Serialize())
                ++hidden;
            else
                EXPECT_TRUE(pages->IDOf(page.Get())) << page->Name() << " has no id";
            std::vector<FactorySystem::IPooledObject*> views;
            for (auto& item : page->Layout) {
                auto* view = item->GetObject();
                ASSERT_NE(view, nullptr) << page->Name();
                EXPECT_FALSE(view->Free());
                kinds.insert(static_cast<int>(item->ContentTemplate()));
                views.push_back(view);
            }
            for (auto* v : views)
                v->End();
        }
    }
    EXPECT_GE(hidden, 1);
    // Every kind of the factory (the book has no custom items).
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ShippedContentTest, DocumentRoundTripOverTheShippedIdSets) {
    auto* systems = Systems::AppSystems::Instance();
    ASSERT_NE(systems, nullptr);
    ASSERT_TRUE(systems->Serializer);
    ASSERT_TRUE(systems->Deserializer);
    ASSERT_TRUE(systems->SaveSystem);
    ASSERT_TRUE(systems->PlayModeSystem);
    systems->Deserializer->Deserialize(R"({"m":[2],"p":[102,201]})");
    EXPECT_EQ(systems->Serializer->Serialize(), R"({"m":[2],"p":[102,201]})");
    systems->SaveSystem->Save();
    systems->Deserializer->Deserialize(std::nullopt);
    EXPECT_EQ(systems->Serializer->Serialize(), R"({"m":[],"p":[]})");
    systems->SaveSystem->Load();
    EXPECT_EQ(systems->Serializer->Serialize(), R"({"m":[2],"p":[102,201]})");
}

TEST_F(ShippedContentTest, StartRunsTheHooksAndReachesTheMainScene) {
    App::Options options;
    options.content = ORVANA_CONTENT_DIR;
    std::string error;
    ASSERT_EQ(App::Start(options, error), 0) << error;
    EXPECT_NE(Utils::ThreadSync::Instance(), nullptr) << "the dispatcher hook ran";
    EXPECT_TRUE(Utils::ThreadSync::IsInitialized());
    // The main scene is read on a worker thread; give it real time between frames.
    EXPECT_TRUE(host.StepUntil(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return SceneManager::GetSceneByName("Main") != nullptr;
        },
        3000));
    EXPECT_EQ(SceneManager::GetSceneByName("Splash"), nullptr);
}

TEST_F(AppTest, StartOnABrokenFolderNamesTheProblem) {
    App::Options options;
    options.content = scratch / "nothing-here";
    std::string error;
    EXPECT_NE(App::Start(options, error), 0);
    EXPECT_NE(error.find("is not a content folder"), std::string::npos) << error;

    WriteContent("Resources/AppSystems.asset", R"({"type": "AppSystems"})");
    WriteContent("Scenes/Splash.scene",
                 R"({"objects": [ {"name": "A", "components": [{"type": "Missing"}]} ]})");
    options.content = content;
    EXPECT_NE(App::Start(options, error), 0);
    EXPECT_NE(error.find("Splash.scene"), std::string::npos) << error;
}

} // namespace
