#include "UiTestSupport.h"

#include "Screenshots/ScreenshotDriver.h"
#include "Screenshots/ScreenshotRunner.h"
#include "Screenshots/ScreenshotSequence.h"
#include "Screenshots/ScreenshotSteps.h"
#include "Screenshots/StepListReader.h"
#include "Utils/AppFolders.h"

#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/Render/ImageIO.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/InputField.h>
#include <Orvana/UI/Selectables.h>

#include <filesystem>
#include <fstream>

using namespace OrvanaAppTest;
namespace fs = std::filesystem;

namespace {

// Records language changes and captures with their frame numbers, so that a test can check the
// distance between them and not just their order.
class ScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& l10n = Orvana::Localization::LocalizationManager::Shared();
        l10n.Clear();
        l10n.AddTable("Key,en,cs\nHello,Hello,Ahoj\n", "test");
        // The order given here is the order in which a capture step goes through the languages: en
        // first, then cs.
        l10n.SetLanguages({{"en", "English"}, {"cs", "Čeština"}});
        l10n.SetCurrentLanguage("en");
        // The handler is added after en has been made current, so the list holds only changes that
        // the steps cause.
        handler = l10n.AddLanguageChangedHandler([this](const std::string& code) {
            changes.push_back({code, Orvana::Time::FrameCount()});
        });
        // Like the real capture: the request is served by the next rendered frame, which shows
        // whatever language is current by then.
        ScreenshotRunner::SetCapture([this](const fs::path& file) {
            // The empty language marks a request that no frame has drawn yet.
            captures.push_back({file, Orvana::Time::FrameCount(), ""});
        });
        // Runs in the render phase of each frame and fills in the language for requests still
        // waiting. A filled entry is not touched again, so it keeps the language of the first
        // frame drawn after the request.
        renderHook = Orvana::Runtime::Get().AddFrameHook(Orvana::FramePhase::Render, [this] {
            for (auto& c : captures)
                if (c.renderedLanguage.empty())
                    c.renderedLanguage =
                        Orvana::Localization::LocalizationManager::Shared().CurrentLanguage();
        });
        canvas = Make("Canvas");
        canvas->AddComponent<Orvana::UI::Canvas>();
        driver = Make("Driver");
        sequence = driver->AddComponent<ScreenshotSequence>();
    }
    void TearDown() override {
        // The hook and the handler both hold a pointer to this fixture, so they are removed before
        // it goes away.
        Orvana::Runtime::Get().RemoveFrameHook(renderHook);
        ScreenshotRunner::SetCapture({});
        ScreenshotRunner::SetOutputRoot({});
        Orvana::Localization::LocalizationManager::Shared().RemoveLanguageChangedHandler(handler);
        Orvana::Localization::LocalizationManager::Shared().Clear();
        UiTest::TearDown();
    }
    // Adds the step to the driver object and to the end of the sequence, so steps run in the order
    // of the calls. The returned pointer is for setting the step's fields before the sequence
    // begins.
    template <class T> T* Step() {
        T* step = driver->AddComponent<T>();
        sequence->Steps.emplace_back(step);
        return step;
    }
    Orvana::UI::Button* MakeButton(const std::string& name, Orvana::SceneObject* parent, int* presses) {
        auto* b = Make(name, parent)->AddComponent<Orvana::UI::Button>();
        // The button keeps the counter's address, so the counter has to live as long as the button
        // can be pressed.
        b->OnClick.Add([presses] { ++*presses; });
        return b;
    }
    // Frames until the sequence is done (-1 if not within max).
    int RunToEnd(int max = 100) {
        // Steps that need no frame finish inside Begin, and as the check comes before the first
        // step of the host, the result is then 0. Otherwise the result is the number of frames it
        // took.
        sequence->Begin();
        for (int i = 0; i <= max; ++i) {
            if (sequence->IsDone()) return i;
            host.Step();
        }
        return -1;
    }

    // A language change: the code that became current and the frame it happened in.
    struct Event {
        std::string what;
        long frame;
    };
    // One capture request: the file asked for, the frame of the request and the language that was
    // current when it was drawn.
    struct Capture {
        fs::path file;
        long frame;
        std::string renderedLanguage;
    };
    int handler = 0;
    int renderHook = 0;
    std::vector<Event> changes;
    std::vector<Capture> captures;
    Orvana::SceneObject* canvas = nullptr;
    Orvana::SceneObject* driver = nullptr;
    ScreenshotSequence* sequence = nullptr;
};

TEST_F(ScreenshotTest, WaitResumesAfterItsFramesAndZeroEndsAtOnce) {
    // Begin starts the wait and three frames later it is over, so the count is exactly 3, without
    // an extra frame for starting or ending.
    Step<Wait>()->Frames = 3;
    EXPECT_EQ(RunToEnd(), 3);
    // The same sequence is used again. Without clearing it the first wait would run once more and
    // add its three frames.
    sequence->Steps.clear();
    Step<Wait>()->Frames = 0;
    // A negative count behaves like zero: the step ends at once and does not wait for ever.
    Step<Wait>()->Frames = -4;
    EXPECT_EQ(RunToEnd(), 0);
}

// Every step in this list has to finish inside Begin, so that the whole run takes no frame at all.
TEST_F(ScreenshotTest, PressFillDestroyAndQuitStepsActAtOnce) {
    int presses = 0;
    auto* hidden = MakeButton("Hidden", canvas, &presses);
    // The button can neither be used nor seen, yet the step has to press it: a capture may need a
    // screen whose button is not ready for a user.
    hidden->SetInteractable(false);
    hidden->GetSceneObject()->SetActive(false);
    Step<PressButtonScreenshotBehaviour>()->Button = Orvana::Ref<Orvana::UI::Button>(hidden);

    auto* fieldObject = Make("Field", canvas);
    auto* label = Make("Text", fieldObject)->AddComponent<Orvana::UI::Text>();
    auto* field = fieldObject->AddComponent<Orvana::UI::InputField>();
    // The field writes its text into this label, so checking both shows that the step changed the
    // visible text and not only the stored value.
    field->TextComponent = Orvana::Ref<Orvana::UI::Text>(label);
    auto* fill = Step<InputFieldScreenshotBehaviour>();
    fill->Input = Orvana::Ref<Orvana::UI::InputField>(field);
    fill->Value = "teacher@school.cz";

    auto* doomed = Make("Doomed", canvas);
    Step<DestroyScreenshotBehaviour>()->GO = Orvana::Ref<Orvana::SceneObject>(doomed);
    // A reference turns false once its object is gone, where a plain pointer would be left
    // dangling.
    Orvana::Ref<Orvana::SceneObject> watch(doomed);
    Step<ExitAppScreenshotBehaviour>();

    EXPECT_EQ(RunToEnd(), 0);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(field->GetText(), "teacher@school.cz");
    EXPECT_EQ(label->GetText(), "teacher@school.cz");
    EXPECT_TRUE(Orvana::Runtime::Get().QuitRequested());
    // The step only asks for the object to be destroyed. It is gone after the next frame, so the
    // reference is checked after one.
    host.Step();
    EXPECT_FALSE(watch);
}

TEST_F(ScreenshotTest, PressFromListWaitsForTheNameAndPressesOnlyTheFirst) {
    int first = 0, second = 0, other = 0;
    auto* list = Make("List", canvas);
    // The list already has a button, but with another name, so the step has to go on waiting
    // instead of taking what is there.
    MakeButton("Other", list, &other);
    auto* step = Step<PressButtonFromListScreenshotBehaviour>();
    step->Root = Orvana::Ref<Orvana::SceneObject>(list);
    step->NameCheck = "Group 2";
    sequence->Begin();
    host.Step(5);
    EXPECT_FALSE(sequence->IsDone());
    // The row is made before the second button and so comes first in the list, and its child is
    // found first although the row is inactive.
    auto* row = Make("Row", list);
    row->SetActive(false);
    MakeButton("Group 2", row, &first);
    MakeButton("Group 2", list, &second);
    // One frame after the name appears is enough: the step looks again in each frame, and it
    // presses once and ends.
    host.Step();
    EXPECT_TRUE(sequence->IsDone());
    EXPECT_EQ(first, 1); // inactive, but first in hierarchy order
    EXPECT_EQ(second, 0);
    EXPECT_EQ(other, 0);
}

TEST_F(ScreenshotTest, CaptureWritesOnePerLanguageTwoFramesAfterEachLanguage) {
    // The screen size becomes the folder name 1920x1080 in the paths below.
    Orvana::UI::Canvas::SetScreenSize(1920, 1080);
    Step<TakeScreenshot>()->Name = "Login";
    RunToEnd();
    ASSERT_EQ(captures.size(), 2u);
    fs::path data = Utils::AppFolders::DataPath();
    EXPECT_EQ(captures[0].file, data / "SS" / "1920x1080" / "en" / "Login.png");
    EXPECT_EQ(captures[1].file, data / "SS" / "1920x1080" / "cs" / "Login.png");
    // The capture is only recorded here, so the folder must have been made by the runner before it
    // asked for the picture.
    EXPECT_TRUE(fs::is_directory(data / "SS" / "1920x1080" / "cs"));
    // "en" was already current; "cs" is set by the step.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].what, "cs");
    // If en is captured in frame n, cs is set in n+1 and captured in n+3. That gives the 2 here
    // and the 3 between the captures below.
    EXPECT_EQ(captures[1].frame - changes[0].frame, 2);
    // Each picture shows its own language: the next language is set only after the frame that
    // served the capture has been drawn.
    EXPECT_EQ(captures[0].renderedLanguage, "en");
    EXPECT_EQ(captures[1].renderedLanguage, "cs");
    EXPECT_EQ(captures[1].frame - captures[0].frame, 3);
    // The step leaves the last language current and does not go back to the one it started with.
    EXPECT_EQ(Orvana::Localization::LocalizationManager::Shared().CurrentLanguage(), "cs");

    // The driver's output folder takes the data path's place.
    ScreenshotRunner::SetOutputRoot(scratch / "out");
    EXPECT_EQ(ScreenshotRunner::TakeScreenshot("Home", "en"),
              scratch / "out" / "SS" / "1920x1080" / "en" / "Home.png");
}

// A runner in an ordinary run has to vanish without doing anything. Its step points to a working
// button, so a step that ran would show in the counter.
TEST_F(ScreenshotTest, ShippedRunnerRemovesItselfAndItsStepsBeforeTheFirstFrame) {
    int presses = 0;
    auto* button = MakeButton("Submit", canvas, &presses);
    auto* runnerObject = Make("ScreenshotRunner");
    auto* runner = runnerObject->AddComponent<ScreenshotRunner>();
    // The step lives on a child of the runner's object and is destroyed together with it.
    auto* stepObject = Make("Press", runnerObject);
    auto* press = stepObject->AddComponent<PressButtonScreenshotBehaviour>();
    press->Button = Orvana::Ref<Orvana::UI::Button>(button);
    runner->ScreenshotBehaviours.emplace_back(press);
    Orvana::Ref<Orvana::SceneObject> watch(runnerObject);
    host.Step();
    EXPECT_FALSE(watch);
    EXPECT_EQ(presses, 0);
}

TEST_F(ScreenshotTest, ShippedMainSceneCapturesNothing) {
    UseShippedContent();
    ASSERT_TRUE(Orvana::SceneManager::LoadScene("Main"));
    auto* main = Orvana::SceneManager::GetActiveScene();
    // The runner has to be there to begin with, or its absence after the frames would say nothing.
    ASSERT_TRUE(main->FindRoot("ScreenshotRunner"));
    // Ten frames are far more than a capture needs, so one that had been started would be in the
    // list by now.
    host.Step(10);
    EXPECT_FALSE(main->FindRoot("ScreenshotRunner"));
    EXPECT_TRUE(captures.empty());
}

TEST_F(ScreenshotTest, StepListReaderBuildsStepsByPathAndNamesWhatIsWrong) {
    auto* screens = Make("Screens", canvas);
    auto* login = Make("Login", screens);
    // The screen is inactive while the list is read, so paths have to lead through hidden objects
    // as well.
    login->SetActive(false);
    int presses = 0;
    MakeButton("Submit", login, &presses);
    auto* fieldObject = Make("Email", login);
    fieldObject->AddComponent<Orvana::UI::InputField>();

    // The reader adds the steps as components to this object. The name host already belongs to the
    // fixture.
    auto* host2 = Make("Host");
    auto result = Screenshots::ReadStepList(R"([
        // comments are allowed
        {"type": "PressButtonScreenshotBehaviour", "Button": "Canvas/Screens/Login/Submit"},
        {"type": "InputFieldScreenshotBehaviour", "Input": "Canvas/Screens/Login/Email", "Value": "a@b.cz"},
        {"type": "PressButtonFromListScreenshotBehaviour", "Root": "Canvas/Screens", "NameCheck": "Submit"},
        {"type": "Wait", "Frames": 2},
        {"type": "DestroyScreenshotBehaviour", "GO": "Canvas/Screens/Login"},
        {"type": "TakeScreenshot", "Name": "Login"},
        {"type": "ExitAppScreenshotBehaviour"}
    ])",
                                            *host2);
    ASSERT_TRUE(result.Ok) << result.Error;
    // The steps come back in the order of the list, which the casts below depend on: index 3 is
    // the wait and index 1 the field.
    ASSERT_EQ(result.Steps.size(), 7u);
    EXPECT_EQ(static_cast<Wait*>(result.Steps[3])->Frames, 2);
    EXPECT_EQ(static_cast<InputFieldScreenshotBehaviour*>(result.Steps[1])->Value, "a@b.cz");
    // The button path was already looked up while reading, so the reference is set before any step
    // runs.
    EXPECT_TRUE(static_cast<PressButtonScreenshotBehaviour*>(result.Steps[0])->Button);

    struct Case {
        const char* json;
        const char* error;
    };
    // The texts are only parts of the messages, enough to name the cause. Steps are counted from
    // 1: in the first case the wait is step 1 and the unknown type step 2.
    const Case cases[] = {
        {R"([{"type": "Wait", "Frames": 1}, {"type": "Jump"}])", "step 2 (Jump): unknown step type \"Jump\""},
        {R"([{"type": "Wait", "Frame": 1}])", "step 1 (Wait): unknown field \"Frame\""},
        {R"([{"type": "PressButtonScreenshotBehaviour", "Button": "Canvas/Screens/Logout/Submit"}])",
         "no scene object at \"Canvas/Screens/Logout/Submit\""},
        {R"([{"type": "PressButtonScreenshotBehaviour", "Button": "Canvas/Screens/Login/Email"}])",
         "has no Button"},
        {R"([{"type": "TakeScreenshot", "Name": "../../etc/x"}])", "must be a plain file name"},
        {R"([{"type": "Wait", "Frames": "two"}])", "must be an integer"},
        {R"([{"Frames": 2}])", "needs a \"type\""},
        {R"({"type": "Wait"})", "must be a JSON array"},
        {R"([{"type": "Wait",)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh object, so whatever is found on it afterwards was added by that
        // one call.
        auto* h = Make("H");
        auto bad = Screenshots::ReadStepList(c.json, *h);
        EXPECT_FALSE(bad.Ok) << c.json;
        EXPECT_NE(bad.Error.find(c.error), std::string::npos) << bad.Error;
        // The first case matters most here: its wait is valid and comes before the bad step, and
        // still no component may remain.
        std::vector<ScreenshotStep*> left;
        h->GetComponents(left);
        EXPECT_TRUE(left.empty()) << c.json; // nothing added half-way
    }
}

// The return value tells whether screenshots were asked for at all, and the error text whether the
// other options were right. A bad size therefore gives true together with an error.
TEST(ScreenshotArguments, ParsesOptionsAndRejectsBadSize) {
    Screenshots::ScreenshotOptions o;
    std::string error;
    EXPECT_TRUE(Screenshots::ParseScreenshotArguments(
        {"--screenshots", "steps.json", "--out", "shots", "--scene", "Gallery", "--size", "800x600"}, o,
        error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.StepsFile, "steps.json");
    EXPECT_EQ(o.OutDir, "shots");
    EXPECT_EQ(o.Scene, "Gallery");
    EXPECT_EQ(o.Width, 800);
    EXPECT_EQ(o.Height, 600);
    Screenshots::ScreenshotOptions p;
    // Without --screenshots the result is false, so the program can go on as an ordinary run.
    EXPECT_FALSE(Screenshots::ParseScreenshotArguments({"--headless"}, p, error));
    EXPECT_TRUE(
        Screenshots::ParseScreenshotArguments({"--screenshots", "s.json", "--size", "big"}, p, error));
    EXPECT_NE(error.find("--size"), std::string::npos);
    // The text from the bad size is removed, so that the next message can only come from the
    // missing --out.
    error.clear();
    EXPECT_TRUE(Screenshots::ParseScreenshotArguments({"--screenshots", "s.json"}, p, error));
    EXPECT_NE(error.find("--out"), std::string::npos);
}

TEST_F(ScreenshotTest, DriverRendersOffscreenIntoTheLanguageFolders) {
    // The counter has a size but no position, so it lies in the middle, while the background
    // stretches into the corners. The two pixels read later hit one each.
    WriteContent("Scenes/Shots.scene", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Background", "rect": {"stretch": true}, "components": [{"type": "Image", "Color": "#2A3645"}]},
            {"name": "Counter", "rect": {"size": [300, 60]}, "components": [{"type": "Image", "Color": "#4C8DFF"}]},
            {"name": "Go", "rect": {"pos": [0, -100], "size": [200, 50]},
             "components": [{"type": "Image", "Color": "#FFFFFF"},
                            {"type": "Button", "OnClick": [{"target": {"$ref": 7}, "method": "SetActive", "argument": false}]}]},
            {"name": "Hide", "id": 7, "rect": {"pos": [0, 100], "size": [100, 40]}, "components": [{"type": "Image", "Color": "#FF6B5E"}]}
        ]}
    ]})");
    std::ofstream(scratch / "steps.json") << R"([
        {"type": "Wait", "Frames": 1},
        {"type": "TakeScreenshot", "Name": "Home"}
    ])";
    ScreenshotRunner::SetCapture({});
    Screenshots::ScreenshotOptions options;
    options.StepsFile = scratch / "steps.json";
    options.OutDir = scratch / "shots";
    options.Scene = "Shots";
    options.Width = 320;
    options.Height = 240;
    // The result is 0 when every step ran. The two bad runs at the end give 2.
    ASSERT_EQ(Screenshots::RunScreenshots(options), 0);
    // The list has one capture step, but each language gets its own file in its own folder.
    for (const char* lang : {"en", "cs"}) {
        fs::path file = scratch / "shots" / "SS" / "320x240" / lang / "Home.png";
        ASSERT_TRUE(fs::exists(file)) << file;
        auto picture = Orvana::Render::LoadImageFile(file);
        ASSERT_TRUE(picture.Ok) << picture.Error;
        EXPECT_EQ(picture.Value.Width, 320);
        EXPECT_EQ(picture.Value.Height, 240);
        // The blue counter in the middle, the dark background in the corner.
        auto mid = picture.Value.At(160, 120), corner = picture.Value.At(2, 2);
        // The counter #4C8DFF has blue FF where the background #2A3645 has 45, and red 4C where
        // the background has 2A. One channel each is enough to tell them apart.
        EXPECT_EQ(mid.B, 0xFF);
        EXPECT_EQ(corner.R, 0x2A);
    }

    std::ofstream(scratch / "bad.json")
        << R"([{"type": "PressButtonScreenshotBehaviour", "Button": "Canvas/Nope"}])";
    // The path leads to no object, so the list is refused while it is read and the driver reports
    // 2.
    options.StepsFile = scratch / "bad.json";
    EXPECT_EQ(Screenshots::RunScreenshots(options), 2);
    // The good step file is put back, so the missing scene is the only thing wrong in this last
    // run.
    options.StepsFile = scratch / "steps.json";
    options.Scene = "NoSuchScene";
    EXPECT_EQ(Screenshots::RunScreenshots(options), 2);
}

} // namespace
