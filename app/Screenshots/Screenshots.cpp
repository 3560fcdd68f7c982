/*
 * Carries out the steps and hands captures to the platform. Each Execute() is a coroutine that
 * acts on the scene, yields with NextFrame where it must wait, and calls Finish() so that the next
 * step can start; only a timed-out WaitForObject ends without it. TakeScreenshot goes through the
 * languages and calls the runner, which builds the path and passes it to the installed capture.
 * The capture and the output root are process-wide, so both should be set before the first capture
 * step runs.
 */
#include "Screenshots/ScreenshotRunner.h"
#include "Screenshots/ScreenshotSteps.h"
#include "Screenshots/StepListReader.h"
#include "Utils/AppFolders.h"
#include "Utils/ApplicationUtils.h"
#include <chrono>
#include <iostream>

#include <Orvana/Core/Log.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/Media/PictureStore.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/Graphics.h>

#include <system_error>

using Orvana::NextFrame;
using Orvana::Routine;

namespace {
// A function-local static is built on first use, so the slot is ready however early SetCapture is
// called. It stays empty until then.
ScreenshotRunner::Capture& CaptureSlot() {
    static ScreenshotRunner::Capture capture;
    return capture;
}
std::filesystem::path& OutputRoot() {
    static std::filesystem::path root;
    return root;
}
} // namespace

Routine PressButtonScreenshotBehaviour::Execute() {
    if (Button) Button->OnClick.Invoke();
    Finish();
    // With no co_await in the body, this co_return is what makes the function a coroutine.
    co_return;
}

Orvana::UI::Button* PressButtonFromListScreenshotBehaviour::FindButton(Orvana::SceneObject* root,
                                                                       const std::string& name) {
    if (!root) return nullptr;
    std::vector<Orvana::UI::Button*> buttons;
    root->GetComponentsInChildren(buttons, true);
    for (auto* button : buttons)
        if (button->GetSceneObject()->Name() == name) return button;
    return nullptr;
}

Routine PressButtonFromListScreenshotBehaviour::Execute() {
    for (;;) {
        // The search comes before the first wait, so a button that already exists is pressed
        // without losing a frame. A null Root counts as not found.
        if (auto* button = FindButton(Root.Get(), NameCheck)) {
            button->OnClick.Invoke();
            break;
        }
        co_await NextFrame{};
    }
    Finish();
}

Routine InputFieldScreenshotBehaviour::Execute() {
    if (Input) {
        // An input without a text component still receives its value.
        if (Input->TextComponent) Input->TextComponent->SetText(Value);
        Input->SetText(Value);
    }
    Finish();
    co_return;
}

Routine Wait::Execute() {
    for (int i = 0; i < Frames; ++i)
        co_await NextFrame{};
    Finish();
}

Routine DestroyScreenshotBehaviour::Execute() {
    if (GO) Orvana::Object::Destroy(GO.Get());
    Finish();
    co_return;
}

Routine SetToggleScreenshotBehaviour::Execute() {
    if (Toggle) Toggle->SetIsOn(IsOn);
    Finish();
    co_return;
}

Routine SetToggleFromListScreenshotBehaviour::Execute() {
    for (;;) {
        if (Root) {
            std::vector<Orvana::UI::Toggle*> toggles;
            Root->GetComponentsInChildren(toggles, true);
            int seen = 0;
            Orvana::UI::Toggle* found = nullptr;
            // The && chain raises seen only for an active toggle of the right name. With Index 1
            // and three matches, the second inactive, the first gives seen 0, the second is passed
            // over and the third gives 1 and is taken.
            for (auto* toggle : toggles)
                if (toggle->GetSceneObject()->Name() == NameCheck &&
                    toggle->GetSceneObject()->ActiveInHierarchy() && seen++ == Index) {
                    found = toggle;
                    break;
                }
            if (found) {
                found->SetIsOn(IsOn);
                break;
            }
        }
        co_await NextFrame{};
    }
    Finish();
}

Routine WaitForObject::Execute() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(Seconds);
    for (;;) {
        // Looked up afresh each frame, since the object may be created while waiting. Testing it
        // before the deadline gives it one look even when Seconds is 0.
        Orvana::SceneObject* object = Screenshots::FindByPath(Path);
        if (object && object->ActiveInHierarchy()) break;
        if (std::chrono::steady_clock::now() > deadline) {
            std::cerr << "orvana: \"" << Path << "\" was not shown within " << Seconds << " s\n";
            ApplicationUtils::Quit(3);
            // Leaves without Finish(), so the step never reports itself finished after a timeout.
            co_return;
        }
        co_await NextFrame{};
    }
    Finish();
}

Routine ExitAppScreenshotBehaviour::Execute() {
    ApplicationUtils::Quit();
    Finish();
    co_return;
}

Routine TakeScreenshot::Execute() {
    auto& localization = Orvana::Localization::LocalizationManager::Shared();
    // A copy: the list must not change under the iteration.
    std::vector<std::string> languages = localization.LanguageCodes();
    // With no languages the loop is skipped and the step finishes without a capture.
    for (const std::string& language : languages) {
        localization.SetCurrentLanguage(language);
        // Pictures decode on a worker: a capture taken while one is on its way would show it
        // missing, or not, depending on the machine's load.
        Orvana::Media::PictureStore::Shared().WaitForPending();
        co_await NextFrame{};
        // Waits again for pictures first requested during the frame just passed.
        Orvana::Media::PictureStore::Shared().WaitForPending();
        co_await NextFrame{};
        // The result is not checked: a failure is logged there and the next language still gets
        // its turn.
        ScreenshotRunner::TakeScreenshot(Name, language);
        // The capture is served by the frame drawn after this one; switching the language (or
        // letting the next step change the screen) before it would picture the wrong state.
        co_await NextFrame{};
    }
    Finish();
}

std::filesystem::path ScreenshotRunner::ScreenshotFolder(const std::filesystem::path& dataPath, int width,
                                                         int height, const std::string& lang) {
    // For 1280 by 720 and "de" this gives <dataPath>/SS/1280x720/de.
    return dataPath / "SS" / (std::to_string(width) + "x" + std::to_string(height)) / lang;
}

std::filesystem::path ScreenshotRunner::TakeScreenshot(const std::string& name, const std::string& lang) {
    std::filesystem::path base = OutputRoot().empty() ? Utils::AppFolders::DataPath() : OutputRoot();
    std::filesystem::path folder =
        ScreenshotFolder(base, Orvana::UI::Canvas::ScreenWidth(), Orvana::UI::Canvas::ScreenHeight(), lang);
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing; a folder that
    // already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Orvana::Log::Error("Cannot create screenshot folder " + folder.string() + ": " + ec.message());
        return {};
    }
    std::filesystem::path file = folder / (name + ".png");
    // Calling an empty std::function would throw, so a missing capture is logged and answered with
    // an empty path.
    if (!CaptureSlot()) {
        Orvana::Log::Error("No screen capture to write " + file.string());
        return {};
    }
    // The capture serves a later frame, so the returned path may name a file not yet written.
    CaptureSlot()(file);
    return file;
}

void ScreenshotRunner::SetCapture(Capture capture) {
    CaptureSlot() = std::move(capture);
}
void ScreenshotRunner::SetOutputRoot(std::filesystem::path root) {
    // An empty root brings back the application's data path.
    OutputRoot() = std::move(root);
}

void ScreenshotRunner::Start() {
    // Destroys the whole object, so its other components go with it.
    Orvana::Object::Destroy(GetSceneObject());
}
