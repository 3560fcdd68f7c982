// The reading screen as drawn, offscreen at half of 1920x1080: a page of every simple kind in
// both themes against small references, and the screen's keys and previews.
#include "UiTestSupport.h"

#include "Data/Content/ArtContent.h"
#include "Data/Content/DownloadFileContent.h"
#include "Data/Content/EquationContent.h"
#include "Data/Content/QuizContent.h"
#include "Data/Content/TextContent.h"
#include "Data/Content/TitleContent.h"
#include "Data/Module/ModuleData.h"
#include "Data/Page/DefaultPageData.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "UI/Content/ArtContentView.h"
#include "UI/Content/ContentComponentFactory.h"
#include "UI/Content/ContentWindowView.h"
#include "UI/Content/ImagePreviewButton.h"
#include "UI/Content/ImagePreviewPopup.h"
#include "UI/Content/QuizContentView.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"
#include "UI/PlayMode/PlaymodeController.h"
#include "Utils/AwakeFixer.h"
#include "Utils/ColorPresetSettings.h"
#include "Utils/GoodBadColors.h"
#include "Utils/ThreadSync.h"

#include <Orvana/Core/SceneManager.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/Media/PictureStore.h>
#include <Orvana/Render/ImageCompare.h>
#include <Orvana/Render/ImageIO.h>
#include <Orvana/Render/Renderer.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace OrvanaAppTest;
using namespace Orvana;
namespace fs = std::filesystem;

namespace {

// Builds one page with a title, text, formula, picture, quiz and file, hands its module to the
// data system, and leaves loading the scene to Open, so that a test can still add pages or choose
// the theme first.
class ReadingScreenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UseShippedContent();
        auto& l10n = Localization::LocalizationManager::Shared();
        l10n.Clear();
        // The shipped texts are needed beside the test's own: the verdict test looks up
        // Quiz/Correct, which the table below does not have.
        ASSERT_TRUE(l10n.LoadFolder(fs::path(ORVANA_CONTENT_DIR) / "Localization"));
        // The quiz text contains line breaks, so it is quoted to stay one field. In it # starts
        // the question, + marks a right answer and - a wrong one, which makes m/s the first and
        // correct answer.
        l10n.AddTable(
            "Key,en\n"
            "R/Module,Motion\n"
            "R/Title,Speed and velocity\n"
            "R/Tip,Speed has no direction; velocity has one.\n"
            "R/Text,\"Average speed is the distance travelled divided by the time taken. Its unit is the "
            "metre per second.\"\n"
            "R/Formula,v = \\frac{s}{t}\n"
            "R/Caption,A picture that could not be loaded shows its placeholder.\n"
            "R/Quiz,\"# Which unit is a unit of speed?\n+ m/s\n- kg\"\n"
            "R/File,Worksheet (PDF)\n",
            "reading-test");
        l10n.SetCurrentLanguage("en");
        Utils::ThreadSync::Initialize();
        // The theme paints the screen, not a module's own colours.
        ::Utils::SetModuleColorSetSource([]() -> ::Utils::ColorSet* { return nullptr; });
        module.Title = "R/Module";
        auto* page = new Data::Page::DefaultPageData();
        // The fixture's pointer owns the page, and the module's list is given the same address.
        // The page therefore has to be released through pageData alone.
        pageData.reset(page);
        module.Pages.emplace_back(page);
        auto* title = new Data::Content::TitleContent();
        title->Content = "R/Title";
        title->HasTooltip = true;
        title->TooltipContent = "R/Tip";
        title->FontSize = 1.4f;
        page->Layout.emplace_back(title);
        auto* text = new Data::Content::TextContent();
        text->Content = "R/Text";
        page->Layout.emplace_back(text);
        auto* formula = new Data::Content::EquationContent();
        formula->Content = "R/Formula";
        page->Layout.emplace_back(formula);
        auto* art = new Data::Content::ArtContent();
        // No picture of this name exists, so the load fails and the placeholder is drawn. That
        // keeps the reference image independent of any shipped picture.
        art->ImageReference = {"Pictures/NotShipped"};
        art->Text = "R/Caption";
        page->Layout.emplace_back(art);
        auto* quiz = new Data::Content::QuizContent();
        quiz->Content = "R/Quiz";
        page->Layout.emplace_back(quiz);
        auto* file = new Data::Content::DownloadFileContent();
        file->Text = "R/File";
        file->Url = "R/File";
        page->Layout.emplace_back(file);
        // The data system gets the address of a fixture member. It is set here, before Open loads
        // the scene, so the screen finds its module when it starts.
        Systems::AppSystems::Instance()->DataSystem->SetCurrentModule(&module);
    }
    void TearDown() override {
        // The store, the pools, the colour source and the texts are all reached through shared or
        // static calls, so each is reset here or it would carry over into the next test.
        Media::PictureStore::Shared().Clear();
        Orvana::UI::Content::ContentComponentFactory::CleanupPools();
        ::Utils::SetModuleColorSetSource({});
        Localization::LocalizationManager::Shared().Clear();
        UiTest::TearDown();
    }
    // Brings up the reading screen in the given theme and leaves it ready to be drawn or to take
    // keys. The mode is set before the scene loads, so the widgets start in it. It may be called
    // again in the same test: the scene is loaded afresh and the controller looked up anew.
    void Open(::Utils::ColorPresetSettings::EColorMode mode) {
        ::Utils::ColorPresetSettings::Instance()->SetColorMode(mode);
        AttachRenderer(960, 540);
        ASSERT_TRUE(SceneManager::LoadScene("Reading"));
        // As at start-up: hidden screens and popups are set up too.
        ::Utils::AwakeFixer::FixInitializeScene();
        Scene* s = SceneManager::GetActiveScene();
        // Passing true makes the search include inactive objects, which matters because the screen
        // may still be hidden here. The loop does not stop at a match, so the last root that has a
        // controller wins.
        for (auto& root : s->Roots())
            if (auto* c = root->GetComponentInChildren<Orvana::UI::PlaymodeController>(true)) controller = c;
        ASSERT_TRUE(controller);
        auto* menus = Find<::UI::Menu::MenuController>();
        ASSERT_TRUE(menus);
        // The menu to switch to is the component on the controller's own object, so the reading
        // screen itself is brought to the front.
        menus->SwitchTo(controller->GetSceneObject()->GetComponent<::UI::Menu::Menu>(), true);
        // The failed picture has to be settled first, or the placeholder might not be in the
        // drawing. Eight frames of 1/60 s, about 0.13 s, then pass before anyone reads pixels.
        Media::PictureStore::Shared().WaitForPending();
        frames.Step(8);
    }
    // Returns the first match in root order, hidden objects included, or null. A result may
    // therefore be inactive, and a test that needs a visible one has to check that itself.
    template <class T> T* Find() {
        for (auto& root : SceneManager::GetActiveScene()->Roots())
            if (T* t = root->GetComponentInChildren<T>(true)) return t;
        return nullptr;
    }

    Data::Module::ModuleData module;
    std::unique_ptr<Data::Page::PageData> pageData;
    Orvana::UI::PlaymodeController* controller = nullptr;
    // These tests step with 1/60 s frames of their own.
    HeadlessHost frames{1.0f / 60};
};

// Compares with tests/app/lesson/reference/<name>.png; ORVANA_UPDATE_REFERENCES writes it instead
// (and fails, so that somebody looks at it).
void ExpectMatchesReference(const Render::Image& actual, const std::string& name) {
    fs::path ref = fs::path(ORVANA_SOURCE_DIR) / "tests/app/lesson/reference" / (name + ".png");
    fs::path out = fs::temp_directory_path() / ("orvana-lesson-" + name + ".png");
    // The drawing is saved before anything is compared, so that the failure messages below can
    // point to a picture that exists.
    Render::SavePng(out, actual);
    if (std::getenv("ORVANA_UPDATE_REFERENCES")) {
        // A fatal check returns from this function only, not from the calling test. In update mode
        // a test with several references therefore still writes them all in one run.
        ASSERT_TRUE(Render::SavePng(ref, actual));
        FAIL() << "wrote " << ref;
    }
    auto expected = Render::LoadImageFile(ref);
    ASSERT_TRUE(expected) << expected.Error << " (rendered: " << out << ")";
    auto diff = Render::CompareImages(actual, expected.Value, 24);
    EXPECT_TRUE(diff.SameSize);
    // At 960x540 there are 518400 pixels, and 0.002 of them is 1036.8, so 1036 differing pixels
    // still pass and 1037 fail.
    EXPECT_LT(diff.DifferingFraction, 0.002) << diff.DifferingPixels << " pixels differ; rendered: " << out;
}

TEST_F(ReadingScreenTest, APageReadsLikeTheReferenceInBothThemes) {
    struct Case {
        ::Utils::ColorPresetSettings::EColorMode mode;
        const char* name;
    };
    for (Case c : {Case{::Utils::ColorPresetSettings::EColorMode::White, "reading-white"},
                   Case{::Utils::ColorPresetSettings::EColorMode::Dark, "reading-dark"}}) {
        // Each round loads the scene again in its own theme, so nothing drawn for the white one is
        // left when the dark one is read.
        Open(c.mode);
        ExpectMatchesReference(renderer->ReadPixels(), c.name);
    }
}

TEST_F(ReadingScreenTest, TheCheckShowsTheVerdictAndEscapeClosesThePreview) {
    Open(::Utils::ColorPresetSettings::EColorMode::White);
    auto* quiz = Find<Orvana::UI::Content::QuizContentView>();
    // The search also finds hidden views, so it is checked that the quiz is really on screen.
    ASSERT_TRUE(quiz && quiz->IsActiveAndEnabled());
    // The first answer is m/s, the one marked with +, so the check that follows has to give the
    // good verdict.
    quiz->Questions().at(0)->Answers().at(0)->Toggle->SetIsOn(true);
    quiz->Check();
    frames.Step();
    EXPECT_EQ(quiz->ResponseText->GetText(),
              Localization::LocalizationManager::Shared().GetTranslation("Quiz/Correct").Text);
    // The first colour of the pair is the good one; a right text in the wrong colour would fail
    // here.
    EXPECT_EQ(quiz->ResponseText->GetColor(), ::Utils::GetGoodBadColors().first);

    // The picture's preview opens over the screen, and Escape closes it.
    auto* art = Find<Orvana::UI::Content::ArtContentView>();
    ASSERT_TRUE(art && art->Image);
    // The preview button sits on the same object as the picture widget, so it is reached from
    // there and not searched for in the scene, where another picture's button might come first.
    auto* button = art->Image->GetSceneObject()->GetComponent<Orvana::UI::Content::ImagePreviewButton>();
    ASSERT_TRUE(button);
    button->OnClick();
    frames.Step();
    auto* popup = Orvana::UI::Content::ImagePreviewPopup::Instance();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->GetSceneObject()->ActiveInHierarchy());
    // The sprites are compared by pointer: the popup has to show the very sprite on the page, not
    // load the picture again.
    EXPECT_EQ(popup->Preview->GetSprite(), art->Image->GetSprite())
        << "the placeholder, as the page shows it";
    // One key press must be used up by the popup. If it also reached the screen below, the last
    // check would find that screen closed.
    Key(Platform::EKey::Escape);
    frames.Step(2);
    EXPECT_FALSE(popup->GetSceneObject()->ActiveInHierarchy());
    EXPECT_TRUE(controller->GetSceneObject()->ActiveInHierarchy()) << "the screen under it stays";
}

TEST_F(ReadingScreenTest, KeysTurnPagesAndEscapeGoesBack) {
    auto* second = new Data::Page::DefaultPageData();
    auto* text = new Data::Content::TextContent();
    text->Content = "R/Text";
    second->Layout.emplace_back(text);
    // The test owns the second page, while the module is only given its address.
    std::unique_ptr<Data::Page::PageData> owned(second);
    // The page is added before Open, so the module already has two pages when the screen starts.
    module.Pages.emplace_back(second);
    Open(::Utils::ColorPresetSettings::EColorMode::White);
    auto* window = Find<Orvana::UI::Content::ContentWindowView>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CurrentPage(), pageData.get());
    struct Step {
        Platform::EKey key;
        Data::Page::PageData* shown;
    };
    // Starting on the first page, Right goes to the second and another Right stays there, as it is
    // the last. PageUp goes back, PageDown forward again, and Left ends on the first.
    for (Step step : {Step{Platform::EKey::Right, second}, Step{Platform::EKey::Right, second},
                      Step{Platform::EKey::PageUp, pageData.get()}, Step{Platform::EKey::PageDown, second},
                      Step{Platform::EKey::Left, pageData.get()}}) {
        Key(step.key);
        frames.Step();
        EXPECT_EQ(window->CurrentPage(), step.shown);
    }
    // Turning pages must not have asked for the end of the run, or the check after Escape would
    // prove nothing.
    EXPECT_FALSE(Runtime::Get().QuitRequested());
    Key(Platform::EKey::Escape);
    frames.Step();
    EXPECT_TRUE(Runtime::Get().QuitRequested()) << "nothing behind the screen: going back ends the run";
    // The module is a fixture member and outlives this page, so its pointer is taken out before
    // the owner above deletes the page.
    module.Pages.pop_back();
}

} // namespace
