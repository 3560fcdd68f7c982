// The data system (where the flags come from) and the edit mode system (teacher switches and the
// unpublished state) on the registry of one device, signed in against a real backend.
#include "WebTestSupport.h"

#include "Data/Module/ModuleData.h"
#include "Data/ModuleIDSet.h"
#include "Data/Page/PageData.h"
#include "Data/PageIDSet.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "Systems/Save/SaveSystem.h"
#include "Utils/AppFolders.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace OrvanaWebTest;
using Orvana::LogLevel;

namespace {

class DataAndEditMode : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        if (IsSkipped()) return;
        StartRegistry();
        systems = Orvana::Systems::AppSystems::Instance();
        data = systems->DataSystem.get();
        edit = systems->EditModeSystem.get();
        data->OnLoadModuleData().Add([this] { order.push_back("load"); });
        data->GroupChange().Add([this] { order.push_back("group"); });
        edit->DirtyStateChange().Add([this](bool dirty) { order.push_back(dirty ? "dirty" : "clean"); });
        for (int id : {3, 7})
            edit->ModuleActiveStateChange().Add(
                id, [this, id] { order.push_back("module " + std::to_string(id)); });
        for (int id : {12, 5})
            edit->PageActiveStateChange().Add(id,
                                              [this, id] { order.push_back("page " + std::to_string(id)); });
    }
    Orvana::Data::Module::ModuleData* Module(int id) {
        return Orvana::Data::ModuleIDSet::Instance()->EntryOf(id);
    }
    Orvana::Data::Page::PageData* Page(int id) { return Orvana::Data::PageIDSet::Instance()->EntryOf(id); }
    std::filesystem::path SaveFile() {
        return Utils::AppFolders::PersistentDataPath() / "SaveData" /
               Orvana::Systems::Save::SaveSystem::DATA_FILE;
    }
    std::string Saved() {
        std::ifstream in(SaveFile());
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Signs the registry's web system in as the admin of a new group and fetches its document.
    EntityKeyWrapper SignInWithGroup() {
        PlayFabWebSystem& web = RegistryWeb();
        Register(web, "device@school.test", "Device Owner");
        Counter<EntityKeyWrapper> created;
        created.Attach(web.OnCreateGroup());
        web.CreateGroup("Own");
        EXPECT_TRUE(Until([&] { return created.count == 1; }));
        return std::get<0>(created.last);
    }

    Orvana::Systems::AppSystems* systems = nullptr;
    Orvana::Systems::IDataSystem* data = nullptr;
    Orvana::Systems::IEditModeSystem* edit = nullptr;
    std::vector<std::string> order;
};

TEST_P(DataAndEditMode, WithoutAGroupModulesOnlySwitchOnAndEverythingIsSavedAtOnce) {
    // Authored: Optics (3) on, Waves (7) off; pages on.
    edit->SetModuleActive(3, false);
    EXPECT_TRUE(Module(3)->IsEnabled);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    edit->SetModuleActive(7, false); // "off" is not consulted: the module goes on
    EXPECT_TRUE(Module(7)->IsEnabled);
    EXPECT_EQ(Saved(), R"({"m":[3,7],"p":[]})");
    edit->SetPageActive(12, false);
    EXPECT_EQ(Saved(), R"({"m":[3,7],"p":[12]})");
    edit->SetPageActive(12, true);
    EXPECT_EQ(Saved(), R"({"m":[3,7],"p":[]})");
    edit->SetPageActive(12, true); // unchanged: nothing raised
    edit->SetPageActive(99, false);
    edit->SetModuleActive(99, true);
    EXPECT_EQ(order, (std::vector<std::string>{"module 7", "page 12", "page 12"}));
    EXPECT_FALSE(edit->IsDirty());
}

TEST_P(DataAndEditMode, TheCurrentGroupsDocumentWinsOnceItIsAtHand) {
    Orvana::LogCapture log;
    // The same group again (none) changes nothing.
    data->SetCurrentGroup(EntityKeyWrapper());
    EXPECT_TRUE(order.empty());

    const EntityKeyWrapper group = SignInWithGroup();
    std::filesystem::create_directories(SaveFile().parent_path());
    std::ofstream(SaveFile()) << R"({"m":[7],"p":[5]})";

    // A group without a working copy yet: the local file.
    const EntityKeyWrapper unknown("NOTFETCHED");
    data->SetCurrentGroup(unknown);
    EXPECT_EQ(order, (std::vector<std::string>{"load", "group"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading data from disk"));
    EXPECT_TRUE(Module(7)->IsEnabled);
    EXPECT_FALSE(Module(3)->IsEnabled);
    EXPECT_FALSE(Page(5)->IsEnabled());

    // The created group has a working copy (the empty document): from the web.
    order.clear();
    log.Clear();
    data->SetCurrentGroup(group);
    EXPECT_EQ(order, (std::vector<std::string>{"load", "group"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading data from web"));
    EXPECT_FALSE(Module(7)->IsEnabled);
    EXPECT_TRUE(Page(5)->IsEnabled());
    data->SetCurrentGroup(group);
    EXPECT_EQ(order.size(), 2u);

    // Teacher edits: the flag, then the per-item event, then the dirty event; the local file
    // is left alone.
    order.clear();
    edit->SetModuleActive(3, true);
    edit->SetModuleActive(3, true); // unchanged
    edit->SetPageActive(12, false);
    EXPECT_EQ(order, (std::vector<std::string>{"module 3", "dirty", "page 12", "dirty"}));
    EXPECT_EQ(RegistryWeb().GroupModifications()->at(group), R"({"m":[3],"p":[12]})");
    EXPECT_TRUE(edit->IsDirty());
    EXPECT_EQ(Saved(), R"({"m":[7],"p":[5]})");
    // Back to how it was: clean again.
    edit->SetModuleActive(3, false);
    edit->SetPageActive(12, true);
    EXPECT_FALSE(edit->IsDirty());

    // Any group's document arriving reloads the current group's flags.
    edit->SetModuleActive(7, true);
    order.clear();
    Counter<> arrived;
    arrived.Attach(RegistryWeb().OnGetModuleModifications());
    RegistryWeb().GetModuleModifications(group, nullptr, nullptr);
    ASSERT_TRUE(Until([&] { return arrived.count == 1; }));
    EXPECT_EQ(order, (std::vector<std::string>{"load"}));
    EXPECT_FALSE(Module(7)->IsEnabled); // the unpublished edit is gone
    EXPECT_FALSE(edit->IsDirty());

    // Back to no group: the local file, then the group change.
    order.clear();
    data->SetCurrentGroup(EntityKeyWrapper());
    EXPECT_EQ(order, (std::vector<std::string>{"load", "group"}));
    EXPECT_TRUE(Module(7)->IsEnabled);
}

TEST_P(DataAndEditMode, ModulesAndPagesByIdAndTheCurrentModule) {
    EXPECT_EQ(data->GetModuleData(3), Module(3));
    EXPECT_EQ(data->GetModuleData(4), nullptr);
    EXPECT_EQ(data->GetPageData(5), Page(5));
    EXPECT_EQ(data->GetPageData(3), nullptr);
    EXPECT_EQ(data->CurrentModule(), nullptr);
    data->SetCurrentModule(7);
    EXPECT_EQ(data->CurrentModule(), Module(7));
    data->SetCurrentModule(42);
    EXPECT_EQ(data->CurrentModule(), nullptr);
    data->SetCurrentModule(Module(3));
    EXPECT_EQ(data->CurrentModule(), Module(3));
}

TEST_P(DataAndEditMode, NothingIsDirtyWhileSignedOut) {
    data->SetCurrentGroup(EntityKeyWrapper("SOMEGROUP0"));
    order.clear();
    edit->SetModuleActive(7, true);
    EXPECT_EQ(order, (std::vector<std::string>{"module 7", "dirty"}));
    EXPECT_TRUE(Module(7)->IsEnabled);
    EXPECT_FALSE(edit->IsDirty());
    EXPECT_EQ(RegistryWeb().GroupModifications(), nullptr);
}

TEST_P(DataAndEditMode, AnEditMadeWhilePublishingStaysAndStaysUnpublished) {
    const EntityKeyWrapper group = SignInWithGroup();
    data->SetCurrentGroup(group);
    edit->SetModuleActive(3, true);
    ASSERT_TRUE(edit->IsDirty());

    int finished = 0;
    RegistryWeb().UpdateModuleModifications([&] { ++finished; }, [](const auto&) { ADD_FAILURE(); });
    // Before the write's answer is in.
    edit->SetPageActive(12, false);
    ASSERT_TRUE(Until([&] { return finished == 1; }));

    EXPECT_EQ(RegistryWeb().Groups()->get(group)->GroupData, R"({"m":[3],"p":[]})");
    EXPECT_EQ(RegistryWeb().GroupModifications()->at(group), R"({"m":[3],"p":[12]})");
    EXPECT_TRUE(edit->IsDirty());
    EXPECT_FALSE(Page(12)->IsEnabled());

    // The next run publishes the later edit.
    RegistryWeb().UpdateModuleModifications([&] { ++finished; }, [](const auto&) { ADD_FAILURE(); });
    ASSERT_TRUE(Until([&] { return finished == 2; }));
    EXPECT_FALSE(edit->IsDirty());
    EXPECT_EQ(RegistryWeb().Groups()->get(group)->GroupData, R"({"m":[3],"p":[12]})");
}

INSTANTIATE_TEST_SUITE_P(Backends, DataAndEditMode,
                         ::testing::Values(OrvanaTest::Backend::Sqlite, OrvanaTest::Backend::Postgres),
                         BackendName);

} // namespace
