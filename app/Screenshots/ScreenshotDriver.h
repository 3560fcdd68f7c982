#pragma once
// Runs a step list offscreen and writes the captures to
// <OutDir>/SS/<W>x<H>/<language>/<Name>.png. Expects the application's types, content and
// translations to be set up (as the executable's start-up does).
#include <filesystem>
#include <string>
#include <vector>

namespace Screenshots {

struct ScreenshotOptions {
    std::filesystem::path StepsFile;
    std::filesystem::path OutDir;
    std::string Scene;               // loaded first when not empty
    std::filesystem::path PrefsFile; // --prefs: the preferences to run on; empty: a fresh store
    int Width = 1280;
    int Height = 720;
    int MaxFrames = 100000; // a step list that never ends (a button that never appears) stops here
};

// Exit code: 0 when every step ran and every capture was written; 1 when a capture failed or the
// frame limit was reached; 2 for bad options, an unreadable step list or an unknown scene.
int RunScreenshots(const ScreenshotOptions& options);

// "--screenshots FILE --out DIR [--scene NAME] [--size WxH] [--prefs FILE]" among the arguments. Returns
// false when --screenshots is absent; sets error for a malformed option. The arguments that are not the
// driver's own (--scene included, which the start-up reads too) go to `rest` when given.
bool ParseScreenshotArguments(const std::vector<std::string>& args, ScreenshotOptions& options,
                              std::string& error, std::vector<std::string>* rest = nullptr);

// The scene a step list names for itself ({"Scene": NAME, "Steps": [...]}); empty for a plain
// array of steps or a file that cannot be read.
std::string StepListScene(const std::filesystem::path& stepsFile);

// Points the preferences and the per-user data and configuration folders at a fresh temporary
// folder (the preferences at `prefsFile` instead when given), so a run never reads or writes the
// user's. The folder is removed again when the returned value goes.
class IsolatedFolders {
public:
    explicit IsolatedFolders(const std::filesystem::path& prefsFile);
    ~IsolatedFolders();
    IsolatedFolders(const IsolatedFolders&) = delete;
    IsolatedFolders& operator=(const IsolatedFolders&) = delete;
    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::filesystem::path _userPersistent, _userConfig;
};

} // namespace Screenshots
