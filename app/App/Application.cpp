#include "App/Application.h"

#include "App/ReadingRun.h"

#include "AppTypes.h"
#include "Data/ModuleIDSet.h"
#include "Data/PageIDSet.h"
#include "Remoting/RemoteConfigUtility.h"
#include "Screenshots/ScreenshotDriver.h"
#include "Systems/AppSystems.h"
#include "UI/Content/ContentComponentFactory.h"
#include "Utils/AwakeFixer.h"
#include "Utils/ColorPresetSettings.h"
#include "Utils/DisplayScreen.h"
#include "Utils/ThreadSync.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/Scene.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Core/TypeRegistry.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/Media/PictureStore.h>
#include <Orvana/Platform/PlatformLog.h>
#include <Orvana/UI/UITypes.h>
#include <Orvana/UI/WindowHost.h>
#include <PlayFab/PlayFabSettings.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#ifndef ORVANA_VERSION_STRING
#define ORVANA_VERSION_STRING "0.0.0"
#endif

namespace Orvana::App {

namespace {
// The first content error of the run (a file that could not be read), reported at the end.
struct ContentErrors {
    std::mutex mutex;
    std::string first;
};
ContentErrors& Errors() {
    static auto* e = new ContentErrors();
    return *e;
}
bool IsContentError(const std::string& message) {
    return message.rfind("Failed to load", 0) == 0 || message.rfind("AppSystems could not be loaded", 0) == 0;
}
std::string FirstContentError() {
    std::lock_guard lock(Errors().mutex);
    return Errors().first;
}
} // namespace

std::string VersionText() {
    return std::string("orvana ") + ORVANA_VERSION_STRING;
}

std::string Usage() {
    return "Usage: orvana [options]\n"
           "  --headless        run without a window\n"
           "  --frames N        stop after N frames\n"
           "  --content DIR     use the content folder DIR\n"
           "  --scene NAME      start with scene NAME instead of the splash screen\n"
           "  --read MODULE_ID[/N]\n"
           "                    open the reading screen on the module's N-th page (default 1)\n"
           "  --size WxH        the window's or offscreen picture's size\n"
           "  --capture FILE    write the last frame as PNG (after --frames N; default 2 frames)\n"
           "  --theme white|dark, --language CODE\n"
           "                    the colour theme and the language (remembered like a choice in the app)\n"
           "  --screenshots FILE --out DIR [--size WxH] [--prefs FILE]\n"
           "                    run a screenshot step list offscreen (DIR/SS/<W>x<H>/<language>/), on\n"
           "                    fresh preferences and data (or the preferences FILE), in the scene\n"
           "                    the list names unless --scene is given; prints each file written\n"
           "  --help            show this help\n"
           "  --version         show the version\n";
}

ParsedArguments ParseArguments(int argc, const char* const* argv) {
    ParsedArguments result;
    Options& o = result.options;
    bool sceneGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                result.error = arg + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--version")
            o.version = true;
        else if (arg == "--headless")
            o.headless = true;
        else if (arg == "--frames") {
            const char* v = value("a number of frames");
            if (!v) return result;
            std::string_view s(v);
            int n = -1;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
            if (ec != std::errc() || end != s.data() + s.size() || n < 0) {
                result.error = "--frames needs a number of frames, not \"" + std::string(s) + "\"";
                return result;
            }
            o.frames = n;
        } else if (arg == "--content") {
            const char* v = value("a folder");
            if (!v) return result;
            o.content = v;
        } else if (arg == "--scene") {
            const char* v = value("a scene name");
            if (!v) return result;
            o.scene = v;
            sceneGiven = true;
            if (o.scene.empty() || o.scene.find("..") != std::string::npos) {
                result.error = "--scene needs the name of a scene in the content's Scenes folder";
                return result;
            }
        } else if (arg == "--read") {
            const char* v = value("MODULE_ID or MODULE_ID/PAGE");
            if (!v) return result;
            o.read = v;
            ReadTarget target;
            if (!ParseReadTarget(o.read, target, result.error)) return result;
            if (!sceneGiven) o.scene = "Reading";
        } else if (arg == "--size") {
            const char* v = value("WIDTHxHEIGHT");
            if (!v) return result;
            std::string_view s(v);
            size_t x = s.find('x');
            int w = 0, h = 0;
            auto number = [](std::string_view t, int& n) {
                auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
                return ec == std::errc() && end == t.data() + t.size() && n >= 16 && n <= 16384;
            };
            if (x == std::string_view::npos || !number(s.substr(0, x), w) || !number(s.substr(x + 1), h)) {
                result.error = "--size needs WIDTHxHEIGHT (16 to 16384 each), not \"" + std::string(s) + "\"";
                return result;
            }
            o.width = w;
            o.height = h;
        } else if (arg == "--capture") {
            const char* v = value("a PNG file");
            if (!v) return result;
            o.capture = v;
        } else if (arg == "--theme") {
            const char* v = value("white or dark");
            if (!v) return result;
            o.theme = v;
            if (o.theme != "white" && o.theme != "dark") {
                result.error = "--theme needs white or dark, not \"" + o.theme + "\"";
                return result;
            }
        } else if (arg == "--language") {
            const char* v = value("a language code");
            if (!v) return result;
            o.language = v;
        } else {
            result.error = "unknown option \"" + arg + "\"";
            return result;
        }
    }
    return result;
}

std::filesystem::path DefaultContentFolder(const std::filesystem::path& executable,
                                           const std::filesystem::path& buildContent) {
    std::error_code ec;
    std::filesystem::path bin = std::filesystem::weakly_canonical(executable, ec).parent_path();
    for (auto candidate : {bin.parent_path() / "share" / "orvana" / "content", bin / "content"})
        if (std::filesystem::is_directory(candidate / "Resources", ec)) return candidate;
    return buildContent;
}

void RegisterStartupHooks(bool remoteConfiguration) {
    Runtime& rt = Runtime::Get();
    rt.AddStartupHook(&Systems::AppSystems::Init);
    rt.AddStartupHook(&Utils::AwakeFixer::FixInitializeScene);
    rt.AddStartupHook(&Utils::ThreadSync::Initialize);
    if (remoteConfiguration) rt.AddStartupHook(&Remoting::RemoteConfigUtility::Fetch);
}

int Start(const Options& options, std::string& error) {
    static bool watching = false;
    if (!watching) {
        watching = true;
        Log::AddSink([](const LogEntry& entry) {
            if (entry.level != LogLevel::Error || !IsContentError(entry.message)) return;
            std::lock_guard lock(Errors().mutex);
            if (Errors().first.empty()) Errors().first = entry.message;
        });
    }
    {
        std::lock_guard lock(Errors().mutex);
        Errors().first.clear();
    }
    RegisterCoreTypes();
    // The UI kit's types first: application components derive from them.
    UI::RegisterUITypes();
    RegisterAppTypes();

    std::error_code ec;
    if (!std::filesystem::is_directory(options.content / "Resources", ec) ||
        !std::filesystem::is_directory(options.content / "Scenes", ec)) {
        error =
            "\"" + options.content.string() + "\" is not a content folder (it needs Resources and Scenes)";
        return 2;
    }
    Resources::SetContentRoot(options.content);
    // Diagrams are vector pictures: their renderer sets up while the scene loads.
    Media::PictureStore::Shared().WarmUp();
    // Every text the user reads is a term; the tables ship with the content.
    auto& localization = Localization::LocalizationManager::Shared();
    if (localization.Languages().empty() &&
        std::filesystem::is_directory(options.content / "Localization", ec))
        localization.LoadFolder(options.content / "Localization");
    Log::Info("Starting " + VersionText() + " on content " + options.content.string());

    // The registry asset is loaded once for the whole run; a broken one stops the start.
    if (!Systems::AppSystems::Instance()) {
        error = Resources::LastError();
        return 2;
    }
    // The other built-in singletons load now too, so that broken content shows at start-up
    // with the file it is in, not later in the middle of a lesson.
    bool loaded = true;
    if (Resources::Exists("ModuleIDSet")) loaded = loaded && Data::ModuleIDSet::Instance();
    if (Resources::Exists("PageIDSet")) loaded = loaded && Data::PageIDSet::Instance();
    if (Resources::Exists("ContentComponentFactory"))
        loaded = loaded && UI::Content::ContentComponentFactory::Instance();
    if (!loaded) {
        error = Resources::LastError();
        return 2;
    }
    SceneManager::SceneLoaded().Add(
        [](Scene* scene, LoadSceneMode) { Log::Info("Scene \"" + scene->Name() + "\" loaded"); });
    RegisterStartupHooks(options.read.empty());
    if (!SceneManager::SceneExists(options.scene)) {
        error = "no scene \"" + options.scene + "\" in " + (options.content / "Scenes").string();
        return 2;
    }
    if (!SceneManager::LoadScene(options.scene)) {
        error = FirstContentError();
        if (error.empty()) error = "the scene \"" + options.scene + "\" could not be loaded";
        return 2;
    }
    if (std::string e = FirstContentError(); !e.empty()) {
        error = e;
        return 2;
    }
    if (!options.theme.empty()) {
        if (auto* settings = ::Utils::ColorPresetSettings::Instance())
            settings->SetColorMode(options.theme == "dark" ? ::Utils::ColorPresetSettings::EColorMode::Dark
                                                           : ::Utils::ColorPresetSettings::EColorMode::White);
    }
    if (!options.language.empty() && !localization.SetCurrentLanguage(options.language)) {
        error = "the language \"" + options.language + "\" is not one of the content's languages";
        return 2;
    }
    if (!options.read.empty()) {
        ReadTarget target;
        if (!ParseReadTarget(options.read, target, error)) return 64;
        if (int status = OpenReading(target, error); status != 0) return status;
    }
    return 0;
}

int RunHeadless(const Options& options) {
    std::string error;
    if (int status = Start(options, error); status != 0) {
        std::cerr << "orvana: " << error << "\n";
        return status;
    }
    // A fixed frame time keeps runs repeatable; frames are paced to real time all the same, as
    // scenes and pictures load on worker threads in the meantime.
    const float delta = 1.0f / 60;
    Runtime& rt = Runtime::Get();
    int frames = 0;
    auto next = std::chrono::steady_clock::now();
    while ((options.frames < 0 || frames < options.frames) && !rt.QuitRequested()) {
        rt.StepFrame(delta);
        ++frames;
        if (std::string e = FirstContentError(); !e.empty()) {
            std::cerr << "orvana: " << e << "\n";
            return 2;
        }
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    Log::Info("Ran " + std::to_string(frames) + " frames");
    return rt.ExitCode();
}

// Since the process started (Main's first line): the start-up figures in the log.
static std::chrono::steady_clock::time_point g_started = std::chrono::steady_clock::now();

static long long MillisecondsSinceStart() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_started)
        .count();
}

// Logs, once each, the first drawn frame and the first frame of the main menu (the main scene
// active: its screens take input from then on).
static void NoteStartupFrame(int frames) {
    static bool menuSeen = false;
    if (frames == 1)
        Log::Info("Start-up: first frame drawn after " + std::to_string(MillisecondsSinceStart()) + " ms");
    if (!menuSeen) {
        Scene* scene = SceneManager::GetActiveScene();
        if (scene && scene->Name() == "Main") {
            menuSeen = true;
            Log::Info("Start-up: main menu interactive after " + std::to_string(MillisecondsSinceStart()) +
                      " ms");
        }
    }
}

// Frames through the window host; content that breaks while running (a scene loaded later, say)
// ends the run as it does at start-up.
static int RunHosted(UI::WindowHost& host, const Options& options) {
    int frames = 0;
    int last = options.frames;
    if (!options.capture.empty() && last < 0) last = 2;
    bool captured = false, captureOk = false;
    for (;;) {
        if (last >= 0 && frames >= last) break;
        if (!options.capture.empty() && frames == last - 1) {
            // Offscreen frames step at once, faster than a scene loads on its worker: the capture
            // waits for the load (the splash's main menu) as a watcher would, within reason.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (SceneManager::PendingLoadCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
                if (!host.Frame()) break;
                NoteStartupFrame(++frames);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // The last frame shows the page complete: pictures decoded and videos on their frame.
            WaitForMedia();
            host.CaptureNextFrame(options.capture, [&](bool ok) {
                captured = true;
                captureOk = ok;
            });
        }
        if (!host.Frame()) break;
        ++frames;
        NoteStartupFrame(frames);
        if (std::string e = FirstContentError(); !e.empty()) {
            std::cerr << "orvana: " << e << "\n";
            return 2;
        }
    }
    Log::Info("Ran " + std::to_string(frames) + " frames");
    if (!options.capture.empty() && (!captured || !captureOk)) {
        std::cerr << "orvana: the last frame could not be written to " << options.capture.string() << "\n";
        return 1;
    }
    return Runtime::Get().ExitCode();
}

int Main(int argc, const char* const* argv, const std::filesystem::path& buildContent) {
    g_started = std::chrono::steady_clock::now();
    // Workers may still be busy when a run ends at once (a page that does not exist, say): picture
    // decoders and the backend client's request must finish before exit destroys the statics they
    // read.
    struct StopWorkers {
        ~StopWorkers() {
            WaitForMedia();
            PlayFab::PlayFabSettings::Shutdown();
        }
    } stopWorkers;
    // --screenshots FILE --out DIR [--size WxH] [--prefs FILE] run a step list offscreen; the rest
    // as usual.
    std::vector<std::string> rest;
    Screenshots::ScreenshotOptions shots;
    std::string shotsError;
    bool screenshots = Screenshots::ParseScreenshotArguments({argv + std::min(argc, 1), argv + argc}, shots,
                                                             shotsError, &rest);
    if (!shotsError.empty()) {
        std::cerr << "orvana: " << shotsError << "\n" << Usage();
        return 64;
    }
    std::vector<const char*> remaining{argc > 0 ? argv[0] : "orvana"};
    if (screenshots)
        for (auto& a : rest)
            remaining.push_back(a.c_str());
    else
        remaining.assign(argv, argv + argc);
    if (remaining.empty()) remaining.push_back("orvana");
    ParsedArguments parsed = ParseArguments(static_cast<int>(remaining.size()), remaining.data());
    if (!parsed.error.empty()) {
        std::cerr << "orvana: " << parsed.error << "\n" << Usage();
        return 64;
    }
    Options options = parsed.options;
    if (options.help) {
        std::cout << Usage();
        return 0;
    }
    if (options.version) {
        std::cout << VersionText() << "\n";
        return 0;
    }
    if (options.content.empty())
        options.content = DefaultContentFolder(argc > 0 ? argv[0] : "orvana", buildContent);
    // The layers below the runtime report through their own hook; one log for the whole run.
    Platform::PlatformLog::SetHandler([](Platform::ELogLevel level, std::string_view message) {
        std::string text(message);
        if (level == Platform::ELogLevel::Error)
            Log::Error(text);
        else if (level == Platform::ELogLevel::Warning)
            Log::Warning(text);
        else
            Log::Info(text);
    });

    if (screenshots) {
        // Without --scene, the scene the step list names for itself, else the main scene.
        if (std::find(rest.begin(), rest.end(), "--scene") == rest.end()) {
            std::string named = Screenshots::StepListScene(shots.StepsFile);
            if (named.find("..") != std::string::npos) {
                std::cerr << "orvana: " << shots.StepsFile.string()
                          << ": \"Scene\" must name a scene in the content's Scenes folder\n";
                return 64;
            }
            options.scene = named.empty() ? "Main" : named;
        }
        // Same step list, same pictures: never the user's theme, language or data.
        Screenshots::IsolatedFolders isolated(shots.PrefsFile);
        std::string error;
        int status = Start(options, error);
        if (status != 0) std::cerr << "orvana: " << error << "\n";
        shots.Scene.clear(); // Start loaded it
        if (status == 0) status = Screenshots::RunScreenshots(shots);
        Runtime::Reset();
        return status;
    }
    {
        // A window where there is a display, offscreen drawing otherwise or when asked.
        UI::WindowHost::Options windowOptions;
        windowOptions.Headless = options.headless;
        if (options.width > 0) {
            windowOptions.Width = options.width;
            windowOptions.Height = options.height;
        }
        // An offscreen capture steps its frames at once: nobody watches them, and the picture is
        // the same.
        if (options.headless && !options.capture.empty()) windowOptions.FixedDeltaTime = 1.0f / 60;
        // A run of a set number of frames counts frames; only an open-ended run sleeps when idle.
        windowOptions.SleepWhenIdle = options.frames < 0;
        UI::WindowHost host(windowOptions);
        if (host.Ok()) {
            Log::Info(std::string(host.IsHeadless() ? "Drawing offscreen" : "Drawing in a window") +
                      " (ready after " + std::to_string(MillisecondsSinceStart()) + " ms)");
            // Over a remote shell, say so plainly: nothing will appear and the run goes on until
            // stopped.
            if (host.IsHeadless() && !options.headless)
                std::cerr << "orvana: no display found, so running offscreen without a window; stop it "
                             "with Ctrl+C, or give --frames N (--headless asks for this outright)\n";
            std::string error;
            int status = Start(options, error);
            if (status != 0) {
                std::cerr << "orvana: " << error << "\n";
            } else {
                if (Platform::Window* window = host.Window())
                    ::Utils::DisplayScreen::Install(::Utils::DisplayScreen::ForWindow(*window));
                status = RunHosted(host, options);
                ::Utils::DisplayScreen::Install(nullptr);
            }
            Runtime::Reset();
            return status;
        }
        Log::Warning("Neither a window nor an offscreen surface (" + host.Error() +
                     "); running without drawing");
    }
    int status = RunHeadless(options);
    Runtime::Reset();
    return status;
}

} // namespace Orvana::App
