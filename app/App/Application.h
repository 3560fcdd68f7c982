#pragma once
// Start-up of the application: command line, content folder, type registration, start-up hooks
// and the first scene, then the frame loop. main() only forwards to Main(); a window host can
// call Start() and drive the frames itself.
#include <filesystem>
#include <string>

namespace Orvana::App {

struct Options {
    bool headless = false;
    int frames = -1;               // <0: until quit
    std::filesystem::path content; // empty: the default content folder
    std::string scene = "Splash";  // the first scene
    bool help = false;
    bool version = false;
    std::string read;              // MODULE_ID[/N]: open the reading screen there
    int width = 0, height = 0;     // --size WxH; 0: the default
    std::filesystem::path capture; // write the last frame here
    std::string theme;             // "white" or "dark"; empty: as stored
    std::string language;          // a language code; empty: as stored
};

struct ParsedArguments {
    Options options;
    std::string error; // empty when the command line was understood
};

ParsedArguments ParseArguments(int argc, const char* const* argv);
std::string Usage();
std::string VersionText();

// The content folder of an installed copy (<prefix>/share/orvana/content next to <prefix>/bin,
// or "content" beside the binary), else `buildContent`.
std::filesystem::path DefaultContentFolder(const std::filesystem::path& executable,
                                           const std::filesystem::path& buildContent);

// The start-up hooks that run once after the first scene has loaded. A reading run (`--read`)
// fetches no remote configuration, so it starts no embedded backend either: the page needs
// neither, and their start is most of a cold start's wall time.
void RegisterStartupHooks(bool remoteConfiguration = true);

// Registers every type, sets the content root, checks the content and loads the first scene.
// 0 on success; otherwise an exit status and `error` naming what is broken.
int Start(const Options& options, std::string& error);

// Start, then run frames without a window; the exit status of the run.
int RunHeadless(const Options& options);

// The whole command line: prints help, version or errors, and runs.
int Main(int argc, const char* const* argv, const std::filesystem::path& buildContent);

} // namespace Orvana::App
