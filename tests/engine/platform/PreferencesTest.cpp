/*
 * Exercises the JSON-backed preferences store through its file: values are set on one instance,
 * and another instance on the same path shows what reached the disk. Writing happens in the
 * background, so a test that reads the file back first ends the writing store's scope, calls Save
 * or polls. Other cases give the store damaged files, a folder in place of the file or a tiny file
 * size limit, and check both what is left on disk and what was logged.
 */
#include "Orvana/Platform/Preferences.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <thread>

using namespace Orvana::Platform;
using Orvana::Testing::PlatformLogCapture;
using Orvana::Testing::ReadText;
using Orvana::Testing::TempFolder;
using Orvana::Testing::WriteText;

namespace {

// Sorted because directory_iterator returns entries in no particular order, and callers compare
// the whole list.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Preferences, ValuesSurviveReloadWithTheirTypes) {
    TempFolder folder;
    const auto file = folder / "config/orvana/preferences.json";
    {
        // The inner scope ends this store before the next one opens the file, so everything
        // pending has been written by then.
        Preferences store(file);
        EXPECT_EQ(store.LoadResult(), EPreferencesLoad::Missing);
        store.SetInt("PerformanceSystem_IsLimitOn", 1);
        store.SetInt("Negative", -42);
        store.SetFloat("Volume", 0.1f);
        store.SetString("PREFERED_RESOLUTION", "1280x720");
        // Non-ASCII letters, quotes and a newline take the round trip through both UTF-8 and JSON
        // escaping.
        store.SetString("Login", "žák@škola.cz \"quoted\"\n");
        store.SetInt("Gone", 5);
        store.DeleteKey("Gone");
    }
    Preferences store(file);
    EXPECT_EQ(store.LoadResult(), EPreferencesLoad::Loaded);
    EXPECT_EQ(store.GetInt("PerformanceSystem_IsLimitOn"), 1);
    EXPECT_EQ(store.GetInt("Negative"), -42);
    // 0.1 has no exact binary form, so equality needs enough digits in the file to find the same
    // float again; nine significant digits are enough for 32 bits.
    EXPECT_EQ(store.GetFloat("Volume"), 0.1f); // exactly, not merely close
    EXPECT_EQ(store.GetString("PREFERED_RESOLUTION", "null"), "1280x720");
    EXPECT_EQ(store.GetString("Login"), "žák@škola.cz \"quoted\"\n");
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(store.GetInt("Gone", 7), 7);

    // Another type reads as the default; floats accept integers.
    EXPECT_EQ(store.GetInt("Login", -1), -1);
    EXPECT_EQ(store.GetString("Negative", "none"), "none");
    EXPECT_EQ(store.GetFloat("Negative"), -42.0f);
    // The stored 0.1 is not rounded to 0: for GetInt a float is another type, so the default 3
    // comes back.
    EXPECT_EQ(store.GetInt("Volume", 3), 3);
}

TEST(Preferences, ManualSaveWritesOnlyWhenAsked) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    Preferences store(file);
    // Must come before the first Set, or the background writer could create the file ahead of the
    // exists check.
    store.SetAutoSave(false);
    store.SetInt("CurrentColorMode", 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Preferences(file).GetInt("CurrentColorMode", 1), 0);
}

TEST(Preferences, NonFiniteFloatIsRefusedAndKeyKept) {
    TempFolder folder;
    Preferences store(folder / "preferences.json");
    store.SetFloat("Speed", 2.5f);
    PlatformLogCapture log;
    // JSON has no number form for NaN or infinity, so such a value is refused when it is set and
    // the earlier 2.5 stays. Each refusal logs its own warning naming the key, which makes two.
    store.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("Speed", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(log.Count(ELogLevel::Warning, "Speed"), 2);
}

TEST(Preferences, EntriesOfOtherTypesAreWrittenBackUntouched) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    WriteText(file, R"({"Window": {"x": 10, "y": [1, 2]}, "Flag": true, "Count": 3})");
    {
        Preferences store(file);
        // A boolean does not read as an integer, so the default 9 is returned, yet the entry has
        // to stay in the store. Changing Count then forces the file to be written again, which is
        // where it could get lost.
        EXPECT_EQ(store.GetInt("Flag", 9), 9);
        store.SetInt("Count", 4);
    }
    Preferences store(file);
    EXPECT_EQ(store.GetInt("Count"), 4);
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("\"Flag\": true"), std::string::npos) << text;
    EXPECT_NE(text.find("\"y\": ["), std::string::npos) << text;
}

// A write that fails half-way (here: the file size limit, as on a full disk) must leave the
// previous file exactly as it was and no temporary file behind.
TEST(Preferences, FailedSaveKeepsThePreviousFile) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        Preferences store(file);
        store.SetString("Login", "teacher@example.org");
    }
    const std::string before = ReadText(file);
    ASSERT_FALSE(before.empty());

    Preferences store(file);
    PlatformLogCapture log;
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call fails with an error the store can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. An unprivileged process cannot raise its hard limit again,
    // so the restore below depends on leaving that alone.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    store.SetString("Login", std::string(200, 'x'));
    const bool savedAgain = store.Save();
    // Limit and signal handler apply to the whole process, so both are put back before the checks
    // and before the save that has to succeed.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(savedAgain);
    // At least one, since the background writer may fail on the same change in addition to the
    // explicit Save.
    EXPECT_GE(log.Count(ELogLevel::Error, "not saved"), 1);
    EXPECT_EQ(ReadText(file), before);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"preferences.json"});
    // The value is still held and goes out with the next successful save.
    EXPECT_EQ(store.GetString("Login"), std::string(200, 'x'));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Preferences(file).GetString("Login"), std::string(200, 'x'));
}

TEST(Preferences, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The array and the bare string are valid JSON, but they count as corrupt too because the top
    // level has to be an object.
    const std::vector<std::string> corrupt = {"{\"Login\": \"a\"", "[1, 2]", "", "\"text\"", "\xff\xfe{}"};
    for (const std::string& content : corrupt) {
        SCOPED_TRACE(content);
        TempFolder folder;
        const auto file = folder / "preferences.json";
        WriteText(file, content);
        PlatformLogCapture log;
        Preferences store(file);
        EXPECT_EQ(store.LoadResult(), EPreferencesLoad::Corrupt);
        EXPECT_EQ(log.Count(ELogLevel::Error, "unreadable"), 1);
        EXPECT_FALSE(store.HasKey("Login"));
        EXPECT_EQ(store.CorruptCopy(), folder / "preferences.json.corrupt");
        EXPECT_EQ(ReadText(store.CorruptCopy()), content);

        store.SetInt("RememberMe", 1);
        ASSERT_TRUE(store.Save()); // changes are written in the background; this writes now
        EXPECT_EQ(Preferences(file).GetInt("RememberMe"), 1);
        EXPECT_EQ(ReadText(folder / "preferences.json.corrupt"), content);
    }
}

TEST(Preferences, ASecondCorruptFileDoesNotReplaceTheFirstCopy) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    WriteText(file, "first{");
    { Preferences store(file); }
    WriteText(file, "second{");
    // The first store left its copy under the plain .corrupt name, so this one has to move on to
    // the suffix .1 and keep both contents.
    Preferences store(file);
    EXPECT_EQ(store.CorruptCopy(), folder / "preferences.json.corrupt.1");
    EXPECT_EQ(ReadText(folder / "preferences.json.corrupt"), "first{");
    EXPECT_EQ(ReadText(folder / "preferences.json.corrupt.1"), "second{");
}

// Something that cannot be read must not be replaced by a save.
TEST(Preferences, AnUnreadableFileIsNeverOverwritten) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    // A folder at the file's path exists but cannot be read as a file. That gives Failed, not
    // Missing or Corrupt, and from then on Save refuses to write.
    std::filesystem::create_directories(file / "inside");
    PlatformLogCapture log;
    Preferences store(file);
    EXPECT_EQ(store.LoadResult(), EPreferencesLoad::Failed);
    store.SetInt("RememberMe", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    EXPECT_EQ(store.GetInt("RememberMe"), 1); // still usable for this run
    EXPECT_GE(log.Count(ELogLevel::Error, "cannot read"), 1);
}

TEST(Preferences, SharedStoreCanBeReplaced) {
    TempFolder folder;
    Preferences::SetShared(std::make_unique<Preferences>(folder / "shared.json"));
    Preferences::Shared().SetInt("CurrentOverrideColorMode", 0);
    ASSERT_TRUE(Preferences::Shared().Save());
    EXPECT_EQ(Preferences::Shared().File(), folder / "shared.json");
    EXPECT_EQ(Preferences(folder / "shared.json").GetInt("CurrentOverrideColorMode", 1), 0);
    // Lets go of the store on the temporary path before the folder goes out of scope.
    Preferences::SetShared(nullptr);
}

// Changes are written by the store's own thread, many at once, and whatever is pending when the
// store goes is written then.
TEST(Preferences, ChangesAreWrittenInTheBackgroundAndFlushedAtTheEnd) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        Preferences store(file);
        for (int i = 0; i <= 500; ++i)
            store.SetInt("Counter", i);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Each pass opens the file anew, since the writing store already holds 500 in memory and
        // proves nothing about the disk. The deadline only bounds a failing run.
        while (Preferences(file).GetInt("Counter", -1) != 500 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(Preferences(file).GetInt("Counter", -1), 500) << "written without a Save";
        store.SetString("Last", "on the way out");
    }
    EXPECT_EQ(Preferences(file).GetString("Last"), "on the way out");
    // Also shows that no polling reader met a half-written file, which would have been set aside
    // as a .corrupt copy.
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"preferences.json"});
}

} // namespace
