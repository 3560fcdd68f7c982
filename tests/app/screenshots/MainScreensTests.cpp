// The main scene's screens as the orvana binary draws them (in its own process, with fresh
// preferences), in both themes and every shipped language, at the landscape and phone shapes,
// compared with tests/app/screenshots/reference/. ORVANA_UPDATE_REFERENCES writes the
// references instead (and fails, so that somebody looks at them).
#include <Orvana/Render/ImageCompare.h>
#include <Orvana/Render/ImageIO.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the real program once for each size and compares every picture it wrote with the reference
// at the same relative path.
TEST(MainScreens, LookLikeTheReferencesInBothThemesEveryLanguageAndBothShapes) {
    std::random_device rd;
    // The random number keeps two runs on the same machine out of each other's folders.
    const fs::path work = fs::temp_directory_path() / ("orvana-main-screens-" + std::to_string(rd()));
    const fs::path list = fs::path(ORVANA_SOURCE_DIR) / "tests/app/screenshots/MainScreens.json";
    const fs::path references = fs::path(ORVANA_SOURCE_DIR) / "tests/app/screenshots/reference";
    // Only the variable's presence counts; even an empty value switches to writing references.
    const bool update = std::getenv("ORVANA_UPDATE_REFERENCES") != nullptr;
    // Counted because the loop sees just the files that exist: a capture that was never written
    // would otherwise go unnoticed.
    int compared = 0;
    for (const char* size : {"640x360", "540x960"}) {
        const fs::path home = work / "home" / size;
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + home.string() +
                                    "' XDG_DATA_HOME='" + (home / "data").string() + "' XDG_CONFIG_HOME='" +
                                    (home / "config").string() + "' '" + ORVANA_BINARY + "' --screenshots '" +
                                    list.string() + "' --out '" + (work / "shots").string() + "' --size " +
                                    size + " > '" + (work / "log.txt").string() + "' 2>&1";
        // This also creates the work folder above it, where the shell opens log.txt. Without it
        // the redirection would fail and the program would not start.
        fs::create_directories(home);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const fs::path shots = work / "shots" / "SS" / size;
        ASSERT_TRUE(fs::exists(shots));
        for (const auto& file : fs::recursive_directory_iterator(shots)) {
            if (file.path().extension() != ".png") continue;
            // The path keeps size, language and name, as in 640x360/en/Name.png, so the reference
            // folder mirrors the output.
            const fs::path relative = fs::relative(file.path(), work / "shots" / "SS");
            const fs::path reference = references / relative;
            if (update) {
                fs::create_directories(reference.parent_path());
                fs::copy_file(file.path(), reference, fs::copy_options::overwrite_existing);
                continue;
            }
            auto actual = Orvana::Render::LoadImageFile(file.path());
            auto expected = Orvana::Render::LoadImageFile(reference);
            ASSERT_TRUE(actual) << actual.Error;
            ASSERT_TRUE(expected) << expected.Error << " (drawn: " << file.path() << ")";
            auto diff = Orvana::Render::CompareImages(actual.Value, expected.Value, 24);
            EXPECT_TRUE(diff.SameSize) << relative;
            // At 640x360 this allows 460 differing pixels of 230400, at 540x960 it allows 1036 of
            // 518400.
            EXPECT_LT(diff.DifferingFraction, 0.002)
                << relative << ": " << diff.DifferingPixels << " pixels differ; drawn: " << file.path();
            ++compared;
        }
    }
    if (update) FAIL() << "wrote the references under " << references;
    // Twelve captures, three languages, two shapes.
    EXPECT_EQ(compared, 12 * 3 * 2);
    std::error_code ec;
    // After a failure the folder stays, since the messages name pictures in it. The error code
    // keeps a failed clean-up from throwing.
    if (!HasFailure()) fs::remove_all(work, ec);
}

} // namespace
