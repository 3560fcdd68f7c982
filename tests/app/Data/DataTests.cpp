#include "AppTestSupport.h"
#include "Data/Content/ArtContent.h"
#include "Data/Content/MultiArtContent.h"
#include "Data/Content/TextContent.h"
#include "Data/Content/TitleContent.h"
#include "Data/Module/ModuleData.h"
#include "Data/ModuleIDSet.h"
#include "Data/Page/DefaultPageData.h"
#include "Data/Page/HiddenPageData.h"
#include "Data/PageIDSet.h"
#include "Serialization/DataDeserializer.h"
#include "Serialization/DataSerializer.h"
#include "Systems/AppSystems.h"
#include "Systems/Save/SaveSystem.h"
#include "Utils/ColorSet.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace OrvanaAppTest;
using namespace Orvana;
using namespace Orvana::Data;
using Orvana::Serialization::DataDeserializer;
using Orvana::Serialization::DataSerializer;
using Orvana::Systems::Save::SaveSystem;

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Two modules (ids 3 and 7), two default pages (ids 12 and 5, authored in that order) and a
// hidden page without an id.
class DataTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WriteContent("Resources/Colors/Blue.asset", R"({"type": "ColorSet", "PrimaryColor": "#0000FF",
            "TextColor": [0.1, 0.2, 0.3, 1]})");
        WriteContent("Resources/Modules/Optics.asset", R"({"type": "ModuleData", "IsEnabled": true,
            "Title": "Optics/Title", "ColorPreset": {"$asset": "Colors/Blue"}, "Icon": "Pictures/Lens",
            "Pages": [{"$asset": "Pages/Lens"}, {"$asset": "Pages/Mirror"}, {"$asset": "Pages/Extra"}]})");
        WriteContent("Resources/Modules/Waves.asset", R"({"type": "ModuleData", "Title": "Waves/Title"})");
        WriteContent("Resources/Pages/Lens.asset",
                     R"({"type": "DefaultPageData", "Title": "Lens/Title", "Layout": [
            {"$type": "TextContent", "Content": "Lens/Intro", "FontSize": 1.5},
            {"$type": "TitleContent", "Content": "Lens/Head", "HasTooltip": true, "TooltipContent": "Lens/Tip"},
            {"$type": "MultiArtContent", "Text": "Lens/Series", "References": [
                {"Art": "Pictures/A", "TextTerm": "Lens/A"}, {"Art": "Pictures/B", "TextTerm": "Lens/B"}]}]})");
        WriteContent("Resources/Pages/Mirror.asset",
                     R"({"type": "DefaultPageData", "Title": "Mirror/Title"})");
        WriteContent("Resources/Pages/Extra.asset", R"({"type": "HiddenPageData", "Title": "Extra/Title"})");
        WriteContent("Resources/ModuleIDSet.asset", R"({"type": "ModuleIDSet", "Entries": [
            [3, {"$asset": "Modules/Optics"}], [7, {"$asset": "Modules/Waves"}]]})");
        WriteContent("Resources/PageIDSet.asset", R"({"type": "PageIDSet", "Entries": [
            [12, {"$asset": "Pages/Lens"}], [5, {"$asset": "Pages/Mirror"}]]})");
        WriteContent("Resources/AppSystems.asset", R"({"type": "AppSystems",
            "SaveSystem": {"$type": "SaveSystem", "SavePath": "PersistentDataPath"},
            "Serializer": {"$type": "DataSerializer"}, "Deserializer": {"$type": "DataDeserializer"}})");
    }
    Module::ModuleData* ModuleAt(int id) { return ModuleIDSet::Instance()->EntryOf(id); }
    Page::PageData* PageAt(int id) { return PageIDSet::Instance()->EntryOf(id); }
    Page::PageData* Extra() { return Resources::Load<Page::PageData>("Pages/Extra"); }
    SaveSystem& Saves() {
        return *dynamic_cast<SaveSystem*>(Systems::AppSystems::Instance()->SaveSystem.get());
    }
};

TEST_F(DataTest, ModulesPagesAndContentLoadAsAuthored) {
    auto* optics = ModuleAt(3);
    ASSERT_NE(optics, nullptr);
    EXPECT_TRUE(optics->IsEnabled);
    EXPECT_FALSE(ModuleAt(7)->IsEnabled);
    EXPECT_EQ(optics->Icon.Name, "Pictures/Lens");
    ASSERT_TRUE(optics->ColorPreset);
    EXPECT_EQ(optics->ColorPreset->PrimaryColor, (Color{0, 0, 1, 1}));
    ASSERT_EQ(optics->Pages.size(), 3u);
    EXPECT_TRUE(ModuleAt(7)->Pages.empty());
    auto* lens = optics->Pages[0].Get();
    EXPECT_EQ(lens, PageAt(12));
    ASSERT_EQ(lens->Layout.size(), 3u);
    auto* text = dynamic_cast<Content::TextContent*>(lens->Layout[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Content, "Lens/Intro");
    EXPECT_FLOAT_EQ(text->FontSize, 1.5f);
    EXPECT_EQ(lens->Layout[1]->ContentTemplate(), Content::EContentComponent::TitleContent);
    auto* series = dynamic_cast<Content::MultiArtContent*>(lens->Layout[2].get());
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->References.size(), 2u);
    EXPECT_EQ(series->References[1].Art.Name, "Pictures/B");
}

TEST_F(DataTest, PageFlagsByKind) {
    Page::PageData* extra = Extra();
    ASSERT_NE(extra, nullptr);
    extra->SetIsEnabled(true);
    EXPECT_FALSE(extra->IsEnabled()) << "a hidden page stays hidden";
    EXPECT_FALSE(extra->Serialize());
    EXPECT_TRUE(PageAt(12)->IsEnabled()) << "a default page starts shown";
    PageAt(12)->SetIsEnabled(false);
    EXPECT_FALSE(PageAt(12)->IsEnabled());
}

TEST_F(DataTest, IdTablesHoldTheSamePairsBothWays) {
    auto* pages = PageIDSet::Instance();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->SetToIDs.size(), 2u);
    EXPECT_EQ(pages->SetToIDs[0].second, 12) << "authored order is kept";
    EXPECT_EQ(pages->SetToIDs[1].second, 5);
    EXPECT_EQ(pages->IDOf(PageAt(5)), 5);
    EXPECT_EQ(pages->IDOf(Extra()), std::nullopt);
    EXPECT_EQ(pages->EntryOf(99), nullptr);
}

TEST_F(DataTest, BrokenIdSetsDoNotLoad) {
    struct Case {
        const char* entries;
        const char* error;
    } cases[] = {
        {R"([[1, {"$asset": "Modules/Optics"}], [1, {"$asset": "Modules/Waves"}]])", "id 1 is used twice"},
        {R"([[1, {"$asset": "Modules/Optics"}], [2, {"$asset": "Modules/Optics"}]])", "has two ids"},
        {R"([[1, {"$asset": "Modules/Nowhere"}]])", "Modules/Nowhere"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.entries);
        Resources::UnloadAll();
        WriteContent("Resources/ModuleIDSet.asset",
                     std::string(R"({"type": "ModuleIDSet", "Entries": )") + c.entries + "}");
        LogCapture log;
        EXPECT_EQ(ModuleIDSet::Instance(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "ModuleIDSet.asset")) << "the error names the file";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
}

TEST_F(DataTest, HiddenPageInThePageSetIsLeftOut) {
    WriteContent("Resources/PageIDSet.asset", R"({"type": "PageIDSet", "Entries": [
        [12, {"$asset": "Pages/Lens"}], [40, {"$asset": "Pages/Extra"}]]})");
    LogCapture log;
    auto* pages = PageIDSet::Instance();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->EntryOf(40), nullptr);
    EXPECT_EQ(pages->SetToIDs.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "takes no id"));
}

TEST_F(DataTest, SerializeListsOnModulesAndHiddenPagesInTableOrder) {
    DataSerializer writer;
    EXPECT_FALSE(writer.LastSerialize().has_value());
    EXPECT_EQ(writer.Serialize(), R"({"m":[3],"p":[]})");
    ModuleAt(7)->IsEnabled = true;
    PageAt(5)->SetIsEnabled(false);
    PageAt(12)->SetIsEnabled(false);
    std::string doc = writer.Serialize();
    EXPECT_EQ(doc, R"({"m":[3,7],"p":[12,5]})");
    EXPECT_EQ(writer.LastSerialize(), doc);
    EXPECT_EQ(writer.Serialize(), doc) << "no change, same text";
    ModuleAt(3)->IsEnabled = false;
    ModuleAt(7)->IsEnabled = false;
    PageAt(5)->SetIsEnabled(true);
    PageAt(12)->SetIsEnabled(true);
    EXPECT_EQ(writer.Serialize(), R"({"m":[],"p":[]})");
}

TEST_F(DataTest, DeserializeAppliesDocumentsAndReadsJunkAsEmpty) {
    struct Case {
        std::optional<std::string> input;
        bool optics, waves, lens, mirror;
    } cases[] = {
        {R"({"m":[7],"p":[12]})", false, true, false, true},
        {R"({"m":[7,7,99],"p":[12,12,1000]})", false, true, false, true}, // repeats and unknown ids
        {R"({"p":[5]})", false, false, true, false},                      // a missing list is empty
        {R"({"m":[],"p":[]})", false, false, true, true},
        {std::nullopt, false, false, true, true},
        {"", false, false, true, true},
        {"{not json", false, false, true, true},
        {R"([3, 7])", false, false, true, true},
        {R"({"m":"3","p":[]})", false, false, true, true},
        // Only integers in range are ids; anything else makes the whole text junk.
        {R"({"m":[1.9]})", false, false, true, true},
        {R"({"m":[true]})", false, false, true, true},
        {R"({"m":[4294967298]})", false, false, true, true},
        {R"({"m":[3, 7.9]})", false, false, true, true},
        {R"({"m":[3, true]})", false, false, true, true},
        {R"({"m":[4294967303]})", false, false, true, true},  // 7 once wrapped
        {R"({"p":[-4294967284]})", false, false, true, true}, // 12 once wrapped
        {R"({"m":[3, null]})", false, false, true, true},
    };
    DataDeserializer reader;
    for (auto& c : cases) {
        SCOPED_TRACE(c.input.value_or("<none>"));
        ModuleAt(3)->IsEnabled = true;
        PageAt(5)->SetIsEnabled(false);
        reader.Deserialize(c.input);
        EXPECT_EQ(ModuleAt(3)->IsEnabled, c.optics);
        EXPECT_EQ(ModuleAt(7)->IsEnabled, c.waves);
        EXPECT_EQ(PageAt(12)->IsEnabled(), c.lens);
        EXPECT_EQ(PageAt(5)->IsEnabled(), c.mirror);
        EXPECT_FALSE(Extra()->IsEnabled());
    }
}

TEST_F(DataTest, DocumentRoundTrip) {
    DataSerializer writer;
    DataDeserializer reader;
    ModuleAt(7)->IsEnabled = true;
    PageAt(5)->SetIsEnabled(false);
    std::string doc = writer.Serialize();
    reader.Deserialize(R"({"m":[],"p":[]})");
    ASSERT_NE(writer.Serialize(), doc);
    reader.Deserialize(doc);
    EXPECT_EQ(writer.Serialize(), doc);
}

TEST_F(DataTest, SaveAndLoadThroughTheRegistry) {
    SaveSystem& saves = Saves();
    EXPECT_EQ(saves.StoragePath(), (scratch / "persistent").string() + "/SaveData/");
    // First run: no folder, no file. Load creates the folder, leaves no file, and reads the
    // empty document.
    saves.Load();
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "persistent" / "SaveData"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "persistent" / "SaveData" / "Data"));
    EXPECT_FALSE(ModuleAt(3)->IsEnabled);

    ModuleAt(7)->IsEnabled = true;
    PageAt(12)->SetIsEnabled(false);
    saves.Save();
    EXPECT_EQ(ReadText(scratch / "persistent" / "SaveData" / "Data"), R"({"m":[7],"p":[12]})");
    ModuleAt(7)->IsEnabled = false;
    PageAt(12)->SetIsEnabled(true);
    saves.Load();
    EXPECT_TRUE(ModuleAt(7)->IsEnabled);
    EXPECT_FALSE(PageAt(12)->IsEnabled());
    // No temporary file is left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(scratch / "persistent" / "SaveData"))
        ++files, (void)e;
    EXPECT_EQ(files, 1);
}

TEST_F(DataTest, StoragePathFollowsTheConfiguredFolder) {
    SaveSystem saves;
    saves.SavePath = SaveSystem::ApplicationPath::DataPath;
    EXPECT_EQ(saves.StoragePath(), (scratch / "data").string() + "/SaveData/");
    saves.SavePath = SaveSystem::ApplicationPath::StreamingAssetsPath;
    EXPECT_EQ(saves.StoragePath(), (scratch / "streaming").string() + "/SaveData/");
}

TEST_F(DataTest, FilePrimitivesWithProfiles) {
    SaveSystem saves;
    EXPECT_FALSE(saves.ReadFile("Notes", "pupil").has_value());
    EXPECT_TRUE(std::filesystem::is_directory(saves.StoragePath() + "pupil")) << "reading creates the folder";
    ASSERT_TRUE(saves.WriteFile("Notes", "first", "pupil"));
    ASSERT_TRUE(saves.WriteFile("Notes", "second", "pupil"));
    EXPECT_EQ(saves.ReadFile("Notes", "pupil"), "second");
    EXPECT_FALSE(saves.ReadFile("Notes").has_value()) << "no profile is another folder";
    saves.DeleteFile("Missing", "pupil");
    EXPECT_TRUE(std::filesystem::exists(saves.StoragePath() + "pupil/Notes"));
    saves.DeleteFile("Notes", "pupil");
    EXPECT_FALSE(std::filesystem::exists(saves.StoragePath() + "pupil"))
        << "the profile folder goes with the file";
    ASSERT_TRUE(saves.WriteFile("Plain", "x"));
    saves.DeleteFile("Plain");
    EXPECT_FALSE(std::filesystem::exists(saves.StoragePath() + "Plain"));
    EXPECT_TRUE(std::filesystem::is_directory(saves.StoragePath()));
}

TEST_F(DataTest, AFailedSaveKeepsTheOldFileAndIsLogged) {
    SaveSystem& saves = Saves();
    saves.Save(R"({"m":[3],"p":[]})");
    auto file = std::filesystem::path(saves.StoragePath()) / "Data";
    ASSERT_EQ(ReadText(file), R"({"m":[3],"p":[]})");

    // The temporary file cannot be created: something is in its place.
    std::filesystem::create_directories(std::filesystem::path(saves.StoragePath()) / ".Data.tmp" / "busy");
    {
        LogCapture log;
        saves.Save(R"({"m":[3,7],"p":[]})");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to save"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    }
    EXPECT_EQ(ReadText(file), R"({"m":[3],"p":[]})") << "the old file is intact";
    std::filesystem::remove_all(std::filesystem::path(saves.StoragePath()) / ".Data.tmp");

    // A read-only folder (only meaningful for a user that permissions apply to).
    if (::geteuid() != 0) {
        ::chmod(saves.StoragePath().c_str(), 0500);
        LogCapture log;
        saves.Save(R"({"m":[],"p":[]})");
        ::chmod(saves.StoragePath().c_str(), 0700);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to save"));
        EXPECT_EQ(ReadText(file), R"({"m":[3],"p":[]})");
    }
}

TEST_F(DataTest, SaveFolderThatCannotBeCreatedIsLogged) {
    SaveSystem& saves = Saves();
    std::filesystem::create_directories(scratch / "persistent");
    std::ofstream(scratch / "persistent" / "SaveData") << "a file where the folder should be";
    LogCapture log;
    saves.Save(R"({"m":[],"p":[]})");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create the folder"));
    ModuleAt(3)->IsEnabled = true;
    saves.Load(); // no folder, no file: the empty document
    EXPECT_FALSE(ModuleAt(3)->IsEnabled);
}

} // namespace
