// ScreenshotSequence, the step-list reader and the offscreen driver.
#include "Screenshots/ScreenshotDriver.h"
#include "Screenshots/ScreenshotRunner.h"
#include "Screenshots/ScreenshotSequence.h"
#include "Screenshots/ScreenshotSteps.h"
#include "Screenshots/StepListReader.h"
#include "Utils/AppFolders.h"
#include "Utils/DisplayModeSwitch.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Scene.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/Platform/ApplicationPaths.h>
#include <Orvana/Platform/Preferences.h>
#include <Orvana/Render/Renderer.h>
#include <Orvana/UI/WindowHost.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include <stdlib.h>

using Orvana::SceneObject;

void ScreenshotSequence::Begin() {
    _done = false;
    _current = 0;
    StartRoutine(Run(this));
}

Orvana::Routine ScreenshotSequence::Run(ScreenshotSequence* self) {
    for (; self->_current < static_cast<int>(self->Steps.size()); ++self->_current) {
        Orvana::Ref<ScreenshotStep> step = self->Steps[self->_current];
        if (!step) continue;
        step->ResetFinished();
        self->StartRoutine(step->Execute());
        // Checked at the end of each frame, after the step's own routine has run, so the next
        // step starts in the frame this one ended. A destroyed step counts as finished.
        while (step && !step->Finished())
            co_await Orvana::WaitForEndOfFrame{};
    }
    self->_done = true;
}

namespace Screenshots {

SceneObject* FindByPath(std::string_view path) {
    auto slash = path.find('/');
    std::string root(path.substr(0, slash));
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    std::vector<Orvana::Scene*> scenes;
    if (auto* active = Orvana::SceneManager::GetActiveScene()) scenes.push_back(active);
    for (int i = 0; i < Orvana::SceneManager::SceneCount(); ++i)
        scenes.push_back(Orvana::SceneManager::GetSceneAt(i));
    if (auto* persistent = Orvana::SceneManager::PersistentScene()) scenes.push_back(persistent);
    for (Orvana::Scene* scene : scenes) {
        if (!scene) continue;
        for (auto& object : scene->Roots()) {
            if (!object || object->Name() != root) continue;
            if (rest.empty()) return object.get();
            if (SceneObject* found = object->Find(rest)) return found;
        }
    }
    return nullptr;
}

namespace {

using Json = nlohmann::json;

struct StepError {
    std::string message;
};

std::string Describe(int index, const std::string& type) {
    return "step " + std::to_string(index + 1) + " (" + type + ")";
}

SceneObject* Object(const Json& value, const std::string& field) {
    if (!value.is_string()) throw StepError{"field \"" + field + "\" must be a path string"};
    SceneObject* found = FindByPath(value.get<std::string>());
    if (!found)
        throw StepError{"field \"" + field + "\": no scene object at \"" + value.get<std::string>() + "\""};
    return found;
}

template <class C> C* ComponentAt(const Json& value, const std::string& field, const char* typeName) {
    SceneObject* object = Object(value, field);
    C* component = object->GetComponent<C>();
    if (!component)
        throw StepError{"field \"" + field + "\": \"" + value.get<std::string>() + "\" has no " + typeName};
    return component;
}

std::string String(const Json& value, const std::string& field) {
    if (!value.is_string()) throw StepError{"field \"" + field + "\" must be a string"};
    return value.get<std::string>();
}

// "${NAME}" becomes the environment variable NAME, so that one list serves every account. A
// variable that is not set stops the list before it runs; an empty one counts as set.
std::string ExpandVariables(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "${") != 0) {
            out += text[i++];
            continue;
        }
        auto end = text.find('}', i + 2);
        if (end == std::string::npos) throw StepError{"unclosed \"${\" in \"" + text + "\""};
        std::string name = text.substr(i + 2, end - i - 2);
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (!value) throw StepError{"the environment variable " + name + " is not set"};
        out += value;
        i = end + 1;
    }
    return out;
}

int Integer(const Json& value, const std::string& field) {
    if (!value.is_number_integer()) throw StepError{"field \"" + field + "\" must be an integer"};
    return value.get<int>();
}

// Per step type: makes the component and sets one field by name (false: no such field).
struct StepKind {
    std::function<ScreenshotStep*(SceneObject&)> create;
    std::function<bool(ScreenshotStep&, const std::string&, const Json&)> field;
};

const std::map<std::string, StepKind>& Kinds() {
    static const std::map<std::string, StepKind> kinds = {
        {"PressButtonScreenshotBehaviour",
         {[](SceneObject& h) -> ScreenshotStep* { return h.AddComponent<PressButtonScreenshotBehaviour>(); },
          [](ScreenshotStep& s, const std::string& name, const Json& v) {
              if (name != "Button") return false;
              static_cast<PressButtonScreenshotBehaviour&>(s).Button =
                  Orvana::Ref<Orvana::UI::Button>(ComponentAt<Orvana::UI::Button>(v, name, "Button"));
              return true;
          }}},
        {"PressButtonFromListScreenshotBehaviour",
         {[](SceneObject& h) -> ScreenshotStep* {
              return h.AddComponent<PressButtonFromListScreenshotBehaviour>();
          },
          [](ScreenshotStep& s, const std::string& name, const Json& v) {
              auto& step = static_cast<PressButtonFromListScreenshotBehaviour&>(s);
              if (name == "Root")
                  step.Root = Orvana::Ref<SceneObject>(Object(v, name));
              else if (name == "NameCheck")
                  step.NameCheck = String(v, name);
              else
                  return false;
              return true;
          }}},
        {"InputFieldScreenshotBehaviour",
         {[](SceneObject& h) -> ScreenshotStep* { return h.AddComponent<InputFieldScreenshotBehaviour>(); },
          [](ScreenshotStep& s, const std::string& name, const Json& v) {
              auto& step = static_cast<InputFieldScreenshotBehaviour&>(s);
              if (name == "Input")
                  step.Input = Orvana::Ref<Orvana::UI::InputField>(
                      ComponentAt<Orvana::UI::InputField>(v, name, "InputField"));
              else if (name == "Value")
                  step.Value = ExpandVariables(String(v, name));
              else
                  return false;
              return true;
          }}},
        {"Wait",
         {[](SceneObject& h) -> ScreenshotStep* { return h.AddComponent<Wait>(); },
          [](ScreenshotStep& s, const std::string& name, const Json& v) {
              if (name != "Frames") return false;
              static_cast<Wait&>(s).Frames = Integer(v, name);
              return true;
          }}},
        {"SetToggleScreenshotBehaviour",
         {[](SceneObject& h) -> ScreenshotStep* { return h.AddComponent<SetToggleScreenshotBehaviour>(); },
          [](ScreenshotStep& s, const std::string& name, const Json& v) {
              auto& step = static_cast<SetToggleScreenshotBehaviour&>(s);
              if (name == "Toggle")
                  step.Toggle =
                      Orvana::Ref<Orvana::UI::Toggle>(ComponentAt<Orvana::UI::Toggle>(v, name, "Toggle"));
              else if (name == "IsOn") {
                  if (!v.is_boolean()) throw StepError{"field \"IsOn\" must be true or false"};
                  step.IsOn = v.get<bool>();
              } else
                  return false;
              return true;
          }}},
        {"SetToggleFromListScreenshotBehaviour",
         {[](SceneObject& h) -> ScreenshotStep* {
              return h.AddComponent<SetToggleFromListScreenshotBehaviour>();
          },
          [](ScreenshotStep& s, const std::string& name, const Json& v) {
              auto& step = static_cast<SetToggleFromListScreenshotBehaviour&>(s);
              if (name == "Root")
                  step.Root = Orvana::Ref<SceneObject>(Object(v, name));
              else if (name == "NameCheck")
                  step.NameCheck = String(v, name);
              else if (name == "Index") {
                  if (!v.is_number_integer() || v.get<int>() < 0)
                      throw StepError{"field \"Index\" must be a whole number from 0"};
                  step.Index = v.get<int>();
              } else if (name == "IsOn") {
                  if (!v.is_boolean()) throw StepError{"field \"IsOn\" must be true or false"};
                  step.IsOn = v.get<bool>();
              } else
                  return false;
              return true;
          }}},
        {"WaitForObject",
         {[](SceneObject& h) -> ScreenshotStep* { return h.AddComponent<WaitForObject>(); },
          [](ScreenshotStep& s, const std::string& name, const Json& v) {
              auto& step = static_cast<WaitForObject&>(s);
              if (name == "Path")
                  step.Path = String(v, name);
              else if (name == "Seconds")
                  step.Seconds = static_cast<float>(Integer(v, name));
              else
                  return false;
              return true;
          }}},
        {"DestroyScreenshotBehaviour",
         {[](SceneObject& h) -> ScreenshotStep* { return h.AddComponent<DestroyScreenshotBehaviour>(); },
          [](ScreenshotStep& s, const std::string& name, const Json& v) {
              if (name != "GO") return false;
              static_cast<DestroyScreenshotBehaviour&>(s).GO = Orvana::Ref<SceneObject>(Object(v, name));
              return true;
          }}},
        {"ExitAppScreenshotBehaviour",
         {[](SceneObject& h) -> ScreenshotStep* { return h.AddComponent<ExitAppScreenshotBehaviour>(); },
          [](ScreenshotStep&, const std::string&, const Json&) { return false; }}},
        {"TakeScreenshot",
         {[](SceneObject& h) -> ScreenshotStep* { return h.AddComponent<TakeScreenshot>(); },
          [](ScreenshotStep& s, const std::string& name, const Json& v) {
              if (name != "Name") return false;
              std::string file = String(v, name);
              // A file name, not a path: captures stay inside their language folder.
              if (file.empty() || file.find_first_of("/\\") != std::string::npos || file == "." ||
                  file == "..")
                  throw StepError{"field \"Name\" must be a plain file name, not \"" + file + "\""};
              static_cast<TakeScreenshot&>(s).Name = file;
              return true;
          }}},
    };
    return kinds;
}

} // namespace

StepListResult ReadStepList(std::string_view text, SceneObject& host) {
    StepListResult result;
    Json list = Json::parse(text.begin(), text.end(), nullptr, false, true);
    if (list.is_discarded()) {
        result.Error = "the step list is not valid JSON";
        return result;
    }
    // {"Scene": NAME, "Steps": [...]} names the scene the steps run in.
    if (list.is_object() && list.contains("Steps")) list = Json(list["Steps"]);
    if (!list.is_array()) {
        result.Error = "the step list must be a JSON array of steps";
        return result;
    }
    std::vector<ScreenshotStep*> made;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string type = entry.is_object() && entry.contains("type") && entry["type"].is_string()
                               ? entry["type"].get<std::string>()
                               : std::string();
        try {
            if (!entry.is_object()) throw StepError{"a step must be an object"};
            if (type.empty()) throw StepError{"a step needs a \"type\" string"};
            auto kind = Kinds().find(type);
            if (kind == Kinds().end()) throw StepError{"unknown step type \"" + type + "\""};
            ScreenshotStep* step = kind->second.create(host);
            made.push_back(step);
            for (auto& [name, value] : entry.items()) {
                if (name == "type") continue;
                if (!kind->second.field(*step, name, value))
                    throw StepError{"unknown field \"" + name + "\""};
            }
        } catch (const StepError& e) {
            for (ScreenshotStep* step : made)
                Orvana::Object::DestroyImmediate(step);
            result.Error = Describe(static_cast<int>(i), type.empty() ? "?" : type) + ": " + e.message;
            return result;
        }
    }
    result.Ok = true;
    result.Steps = std::move(made);
    return result;
}

bool ParseScreenshotArguments(const std::vector<std::string>& args, ScreenshotOptions& options,
                              std::string& error, std::vector<std::string>* rest) {
    bool present = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--screenshots") {
            if (!value(v)) return true;
            options.StepsFile = v;
            present = true;
        } else if (a == "--out") {
            if (!value(v)) return true;
            options.OutDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return true;
            options.Scene = v;
            if (rest) {
                rest->push_back(a);
                rest->push_back(v);
            }
        } else if (a == "--prefs") {
            if (!value(v)) return true;
            options.PrefsFile = v;
        } else if (a == "--size") {
            if (!value(v)) return true;
            auto size = Utils::DisplayModeSwitch::ParseResolution(v);
            if (!size) {
                error = "--size takes WIDTHxHEIGHT, not \"" + v + "\"";
                return true;
            }
            options.Width = size->Width;
            options.Height = size->Height;
        } else if (rest) {
            rest->push_back(a);
        }
    }
    if (present && options.OutDir.empty()) error = "--screenshots needs --out DIR";
    return present;
}

std::string StepListScene(const std::filesystem::path& stepsFile) {
    std::ifstream in(stepsFile, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    Json list = Json::parse(content.begin(), content.end(), nullptr, false, true);
    if (!list.is_object() || !list.contains("Scene") || !list["Scene"].is_string()) return {};
    return list["Scene"].get<std::string>();
}

IsolatedFolders::IsolatedFolders(const std::filesystem::path& prefsFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvana-screenshots-XXXXXX").string();
    if (::mkdtemp(pattern.data())) _folder = pattern;
    std::filesystem::path base = _folder.empty() ? std::filesystem::temp_directory_path() : _folder;
    Orvana::Platform::ApplicationPaths paths = Orvana::Platform::ApplicationPaths::Current();
    _userPersistent = paths.PersistentDataPath;
    _userConfig = paths.ConfigPath;
    paths.PersistentDataPath = base / "data";
    paths.ConfigPath = base / "config";
    Orvana::Platform::ApplicationPaths::Set(paths);
    Utils::AppFolders::SetPersistentDataPath(paths.PersistentDataPath);
    Orvana::Platform::Preferences::SetShared(std::make_unique<Orvana::Platform::Preferences>(
        prefsFile.empty() ? paths.ConfigPath / "preferences.json" : prefsFile));
}

IsolatedFolders::~IsolatedFolders() {
    // The store goes first: it must not write into the folder once it is removed.
    Orvana::Platform::Preferences::SetShared(nullptr);
    Orvana::Platform::ApplicationPaths paths = Orvana::Platform::ApplicationPaths::Current();
    paths.PersistentDataPath = _userPersistent;
    paths.ConfigPath = _userConfig;
    Orvana::Platform::ApplicationPaths::Set(paths);
    Utils::AppFolders::Reset();
    if (_folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
}

int RunScreenshots(const ScreenshotOptions& options) {
    std::ifstream in(options.StepsFile, std::ios::binary);
    if (!in) {
        std::cerr << "orvana: cannot read the step list " << options.StepsFile << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    Orvana::UI::WindowHost::Options hostOptions;
    hostOptions.Headless = true;
    hostOptions.Width = options.Width;
    hostOptions.Height = options.Height;
    hostOptions.FixedDeltaTime = 1.0f / 60;
    Orvana::UI::WindowHost host(hostOptions);
    if (!host.Ok()) {
        std::cerr << "orvana: cannot render offscreen: " << host.Error() << "\n";
        return 2;
    }

    int pending = 0;
    bool failed = false;
    ScreenshotRunner::SetOutputRoot(options.OutDir);
    ScreenshotRunner::SetCapture([&](const std::filesystem::path& file) {
        ++pending;
        // Encoded and written on a worker, so the steps run on while PNGs are compressed.
        host.CaptureNextFrameAsync(file, [&, file](bool ok) {
            --pending;
            if (!ok) {
                failed = true;
                std::cerr << "orvana: could not write " << file << "\n";
            } else {
                std::cout << file.string() << "\n";
            }
        });
    });
    struct Restore {
        Orvana::UI::WindowHost& host;
        ~Restore() {
            // Writes still running report into the counters above: done before they go.
            host.Renderer().FinishCaptures(true);
            ScreenshotRunner::SetCapture({});
            ScreenshotRunner::SetOutputRoot({});
        }
    } restore{host};

    if (!options.Scene.empty()) {
        if (!Orvana::SceneManager::SceneExists(options.Scene) ||
            !Orvana::SceneManager::LoadScene(options.Scene)) {
            std::cerr << "orvana: no scene named \"" << options.Scene << "\"\n";
            return 2;
        }
    }
    // The scene's own start (a shipped runner removes itself here).
    host.Frame();

    // Captures go once per enabled language: without any there is nothing to write.
    auto& localization = Orvana::Localization::LocalizationManager::Shared();
    if (localization.Languages().empty())
        localization.LoadFolder(Orvana::Resources::ContentRoot() / "Localization");
    if (localization.Languages().empty()) {
        std::cerr << "orvana: no enabled languages to capture screenshots in\n";
        return 2;
    }

    Orvana::Scene* scene = Orvana::SceneManager::GetActiveScene();
    if (!scene) scene = Orvana::SceneManager::CreateScene("Screenshots");
    SceneObject* driver = scene->CreateRoot("ScreenshotDriver");
    StepListResult steps = ReadStepList(text.str(), *driver);
    if (!steps.Ok) {
        std::cerr << "orvana: " << options.StepsFile.string() << ": " << steps.Error << "\n";
        return 2;
    }
    auto* sequence = driver->AddComponent<ScreenshotSequence>();
    for (ScreenshotStep* step : steps.Steps)
        sequence->Steps.emplace_back(step);
    sequence->Begin();

    int frames = 0;
    bool running = true;
    while (running && !sequence->IsDone() && frames < options.MaxFrames) {
        running = host.Frame();
        ++frames;
    }
    // Captures are taken with the next drawn frame, then every file is waited for.
    for (int i = 0; i < 10 && host.Renderer().CapturePending(); ++i)
        host.Frame();
    host.Renderer().FinishCaptures(true);
    if (pending > 0) failed = true;
    if (!sequence->IsDone() && running) {
        std::cerr << "orvana: the step list did not finish within " << options.MaxFrames << " frames (step "
                  << sequence->CurrentStep() + 1 << ")\n";
        return 1;
    }
    return failed ? 1 : 0;
}

} // namespace Screenshots
