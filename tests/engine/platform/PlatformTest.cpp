/*
 * Checks small platform services against fixed expectations: where application paths land for a
 * given environment, how display modes are normalised, how platform names parse, how a quit
 * request is held and how a file is replaced. Path lookup and mode normalisation work on plain
 * data passed in, while the display driver test goes through an environment variable and the file
 * test through a temporary folder. The current paths and the quit request are process-wide state
 * reached through static functions.
 */
#include "Orvana/Platform/Application.h"
#include "Orvana/Platform/ApplicationPaths.h"
#include "Orvana/Platform/AtomicFile.h"
#include "Orvana/Platform/Display.h"
#include "Orvana/Platform/EPlatform.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

using namespace Orvana::Platform;
using Orvana::Testing::ReadText;
using Orvana::Testing::TempFolder;

namespace {

TEST(ApplicationPaths, FollowTheXdgRules) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string persistent;
        std::string config;
    };
    const Case cases[] = {
        {{{"HOME", "/home/ada"}}, "/home/ada/.local/share/orvana", "/home/ada/.config/orvana"},
        {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/cfg"}},
         "/data/orvana",
         "/cfg/orvana"},
        // Relative or empty XDG values are to be ignored.
        {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "relative"}, {"XDG_CONFIG_HOME", ""}},
         "/home/ada/.local/share/orvana",
         "/home/ada/.config/orvana"},
    };
    for (const Case& c : cases) {
        // Stands in for getenv: a missing name gives nullptr, which keeps an unset variable
        // distinct from one set to an empty string. The returned pointer stays good because the
        // table outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        const ApplicationPaths paths = ApplicationPaths::FromEnvironment("/opt/orvana/content", env);
        EXPECT_EQ(paths.DataPath, "/opt/orvana/content");
        EXPECT_EQ(paths.StreamingAssetsPath, "/opt/orvana/content/StreamingAssets");
        EXPECT_EQ(paths.PersistentDataPath, c.persistent);
        EXPECT_EQ(paths.ConfigPath, c.config);
    }
}

TEST(ApplicationPaths, CurrentCanBeSetForTests) {
    ApplicationPaths paths{"/a", "/b", "/c", "/d"};
    // The reference is taken before Set, so the next check passes only if Set assigns into the
    // same object instead of swapping in another one.
    const ApplicationPaths& current = ApplicationPaths::Current();
    ApplicationPaths::Set(paths);
    EXPECT_EQ(current.PersistentDataPath, "/b"); // references stay valid
    EXPECT_EQ(ApplicationPaths::Current().StreamingAssetsPath, "/c");
}

TEST(Display, ResolutionsAreDeduplicatedAndSortedSmallestFirst) {
    const std::vector<Resolution> modes = {
        {1920, 1080, 60}, {1280, 720, 60}, {1920, 1080, 144}, {0, 0, 0},
        {1600, 1200, 60}, {1280, 720, 50}, {1280, 1024, 75},
    };
    // Each size is kept once with its highest refresh rate: 1920x1080 at 60 and 144 leaves 144.
    // The 0x0 entry is dropped, and equal widths are ordered by height, so 1280x720 comes before
    // 1280x1024.
    const std::vector<Resolution> expected = {
        {1280, 720, 60}, {1280, 1024, 75}, {1600, 1200, 60}, {1920, 1080, 144}};
    EXPECT_EQ(Display::NormalizeResolutions(modes), expected);
}

TEST(Display, TheDisplaylessDriversReportOneScreen) {
    // The offscreen driver lists a single 0x0 mode beside a real desktop mode.
    for (const char* name : {"dummy", "offscreen"}) {
        SCOPED_TRACE(name);
        Orvana::Testing::ScopedEnv driver("SDL_VIDEODRIVER", name);
        EXPECT_TRUE(Display::IsHeadless());
        const auto modes = Display::SupportedResolutions();
        ASSERT_FALSE(modes.empty());
        EXPECT_GT(modes.back().Width, 0);
        EXPECT_EQ(Display::MaxResolution().Width, modes.back().Width);
        EXPECT_GT(Display::CurrentResolution().Width, 0);
    }
}

TEST(EPlatform, NamesRoundTripAndTheRunningOneIsKnown) {
    for (EPlatform p :
         {EPlatform::LinuxPlayer, EPlatform::WindowsPlayer, EPlatform::OSXPlayer, EPlatform::Android,
          EPlatform::IPhonePlayer, EPlatform::WebGL, EPlatform::LinuxEditor})
        EXPECT_EQ(ParsePlatform(PlatformName(p)), p);
    // Parsing is case-sensitive, and an unknown name gives no value instead of a fallback
    // platform.
    EXPECT_EQ(ParsePlatform("linuxplayer"), std::nullopt);
    EXPECT_EQ(Application::Platform(), EPlatform::LinuxPlayer);
    EXPECT_TRUE(IsDesktop(EPlatform::LinuxPlayer));
    EXPECT_FALSE(IsDesktop(EPlatform::IPhonePlayer));
}

TEST(Application, TheFirstQuitRequestKeepsItsCode) {
    Application::ResetQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit(3);
    // The later request must not replace the 3 with its 0.
    Application::Quit(0);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::ExitCode(), 3);
    Application::ResetQuitRequest();
}

TEST(AtomicFile, CreatesFoldersAndKeepsTheModeOfAReplacedFile) {
    TempFolder folder;
    const auto file = folder / "a/b/c.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "one"));
    EXPECT_EQ(ReadText(file), "one");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(file, "two"));
    EXPECT_EQ(ReadText(file), "two");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask strips the file type bits, leaving the permissions. 0640 differs from the 0644 a
    // new file gets under the common umask 022, so a mode that was not carried over would show.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // A folder where the file should go cannot be replaced, and nothing is left beside it.
    std::filesystem::create_directories(folder / "taken");
    const FileWriteResult result = WriteFileAtomically(folder / "taken", "x");
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("taken"), std::string::npos);
    // The two entries are the folder "a" from the first part and "taken" itself; a leftover
    // temporary file would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

} // namespace
