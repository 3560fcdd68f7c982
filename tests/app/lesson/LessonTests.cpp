// The lesson views on the shipped templates: the content window, text sizes, quizzes built from
// their text and checked, and play mode's page walk.
#include "AppTestSupport.h"

#include "Data/Content/DownloadFileContent.h"
#include "Data/Content/EquationContent.h"
#include "Data/Content/QuizContent.h"
#include "Data/Content/TextContent.h"
#include "Data/Content/TitleContent.h"
#include "Data/Module/ModuleData.h"
#include "Data/Page/DefaultPageData.h"
#include "Data/Page/HiddenPageData.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "UI/Content/ContentComponentFactory.h"
#include "UI/Content/ContentWindowView.h"
#include "UI/Content/DownloadFileContentView.h"
#include "UI/Content/EquationContentView.h"
#include "UI/Content/PreviewZoom.h"
#include "UI/Content/QuizContentView.h"
#include "UI/Content/TextContentView.h"
#include "UI/EditMode/EditModeSwitch.h"
#include "UI/PlayMode/ModulePreviewPopupMenu.h"
#include "UI/PlayMode/PlaymodeController.h"
#include "UI/PlayMode/TitleBarText.h"
#include "UI/Validation/Tooltip.h"
#include "Utils/GoodBadColors.h"

#include <Orvana/Core/Resources.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/Platform/UrlOpener.h>
#include <Orvana/UI/UITypes.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Orvana;
using namespace Orvana::UI::Content;
namespace fs = std::filesystem;
using Data::Content::QuizContent;
using Data::Content::TextContent;
using Data::Content::TitleContent;
using Data::Page::DefaultPageData;

namespace {

// Sets up shipped content, a small English and Czech translation table and a content window for
// each test. Tests build a page with Page and Add, hand it to the window with ShowPage, then look
// at the views it made active. The window is given a raw pointer, so the test has to keep the page
// alive while it is shown.
class LessonTest : public OrvanaAppTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        UseShippedContent();
        auto& loc = Localization::LocalizationManager::Shared();
        loc.Clear();
        loc.SetLanguages({{"en", "English"}, {"cs", "Czech"}});
        // The Czech formula is quoted because its decimal comma would otherwise split the field.
        loc.AddTable("Key,en,cs\n"
                     "T/Text,Some text,Nějaký text\n"
                     "T/Tip,A tip,Tip\n"
                     "T/Formula,v_{\\mathrm{R}} = 3.6,\"v_{\\mathrm{R}} = 3{,}6\"\n"
                     "Quiz/Correct,Right,Správně\n"
                     "Quiz/Wrong,Wrong,Špatně\n",
                     "test");
        loc.SetCurrentLanguage("en");
        // The switch is static and some tests here turn it on, so each test starts by putting it
        // back to reading mode.
        Orvana::UI::EditMode::EditModeSwitch::IsEditMode = false;
        root = SceneObject::Create("Window");
        window = root->AddComponent<ContentWindowView>();
    }
    void TearDown() override {
        // The pools are shared beyond one test, so the views in them are cleared while the app is
        // still up, before the base teardown.
        Orvana::UI::Content::ContentComponentFactory::CleanupPools();
        Localization::LocalizationManager::Shared().Clear();
        AppTest::TearDown();
    }

    // A quiz text under its own term.
    void QuizText(const std::string& term, const std::string& text) {
        // Written as a quoted CSV field with inner quotes doubled, so that the line breaks and
        // commas of a quiz stay within one cell: say \"hi\" becomes \"say \"\"hi\"\"\". The same
        // text serves both languages.
        std::string quoted = "\"";
        for (char c : text)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        Localization::LocalizationManager::Shared().AddTable(
            "Key,en,cs\n" + term + "," + quoted + "," + quoted + "\n", term);
    }

    std::unique_ptr<DefaultPageData> Page() { return std::make_unique<DefaultPageData>(); }
    // The page's Layout owns the new item; the returned pointer is for filling it in and lasts as
    // long as the page. The cast holds because the item was just made as a T.
    template <class T> T* Add(DefaultPageData& page) {
        page.Layout.push_back(std::make_unique<T>());
        return static_cast<T*>(page.Layout.back().get());
    }

    // Shows a page with this quiz alone and returns its view, or null when the window made no view
    // or one of another kind. The page is kept in quizPage so that it outlives the call. Views are
    // pooled, so a later call may hand back the same object with new questions; don't keep results
    // across calls.
    QuizContentView* ShowQuiz(const std::string& text, bool random = false) {
        // A term keeps its first definition: each quiz text gets a term of its own.
        std::string term = "T/Quiz" + std::to_string(++quizzes);
        QuizText(term, text);
        quizPage = Page();
        auto* quiz = Add<QuizContent>(*quizPage);
        quiz->Content = term;
        quiz->RandomOrder = random;
        window->ShowPage(quizPage.get());
        auto views = window->ActiveViews();
        return views.empty() ? nullptr : dynamic_cast<QuizContentView*>(views[0]);
    }

    SceneObject* root = nullptr;
    ContentWindowView* window = nullptr;
    std::unique_ptr<DefaultPageData> quizPage;
    // Numbers the terms, so the first quiz of a test is T/Quiz1 and the next T/Quiz2.
    int quizzes = 0;
};

// Gives each answer as its text plus a sign for its correctness, so that one comparison covers
// text, flag and order. A right answer \"yes\" becomes \"yes+\", and a right answer without text
// becomes a bare \"+\".
std::vector<std::string> AnswerTexts(const QuizQuestion& q) {
    std::vector<std::string> out;
    for (auto& a : q.Answers())
        out.push_back(a->Record()->Answer + (a->Record()->Correct ? "+" : "-"));
    return out;
}

TEST_F(LessonTest, ShowingPagesReusesTheSameViewsInLayoutOrder) {
    auto a = Page();
    auto* t1 = Add<TextContent>(*a);
    t1->Content = "T/Text";
    Add<TextContent>(*a)->Content = "T/Text";
    auto b = Page();
    Add<TextContent>(*b)->Content = "T/Text";

    window->ShowPage(a.get());
    // A copy of the list, still usable for comparison after the window moves on to other pages.
    auto first = window->ActiveViews();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->behaviour()->GetSceneObject()->Parent(), root);
    EXPECT_EQ(first[0]->behaviour()->GetSceneObject()->SiblingIndex(), 0);
    EXPECT_EQ(first[1]->behaviour()->GetSceneObject()->SiblingIndex(), 1);

    // This page has one item against two before, so one view is taken again and the other is left
    // over.
    window->ShowPage(b.get());
    EXPECT_TRUE(first[1]->Free()) << "the view the second page did not need went back to its pool";
    EXPECT_FALSE(first[1]->behaviour()->GetSceneObject()->ActiveSelf());

    window->ShowPage(a.get());
    // Compares the pointers themselves: the same two views must come back in the same places, not
    // merely two views of the same kind.
    EXPECT_EQ(window->ActiveViews(), first) << "pools hand out free views in creation order";
    EXPECT_EQ(window->CurrentPage(), a.get());

    auto empty = Page();
    window->ShowPage(empty.get());
    EXPECT_TRUE(window->ActiveViews().empty());
    EXPECT_EQ(window->CurrentPage(), empty.get());
}

TEST_F(LessonTest, TextSizeFollowsEditModeAndTitlesCarryTheirTooltip) {
    struct Case {
        bool editMode;
        float expected;
    };
    // Both sizes come from FontSize 1.5: reading mode uses 20 per unit, giving 30, and edit mode
    // takes 0.7 of that, giving 21.
    for (Case c : {Case{false, 30.0f}, Case{true, 21.0f}}) {
        // Set before ShowPage, so that the view takes the mode into account when it is filled.
        Orvana::UI::EditMode::EditModeSwitch::IsEditMode = c.editMode;
        auto page = Page();
        auto* text = Add<TextContent>(*page);
        text->Content = "T/Text";
        text->FontSize = 1.5f;
        window->ShowPage(page.get());
        auto* view = dynamic_cast<TextContentView*>(window->ActiveViews().at(0));
        ASSERT_TRUE(view && view->Text);
        EXPECT_FLOAT_EQ(view->Text->FontSize(), c.expected) << "edit mode " << c.editMode;
        EXPECT_EQ(view->Text->GetText(), "Some text");
        // The page dies at the end of this pass, so the window has to let go of it first.
        window->ShowPage(nullptr);
    }

    Orvana::UI::EditMode::EditModeSwitch::IsEditMode = false;
    auto page = Page();
    auto* title = Add<TitleContent>(*page);
    title->Content = "T/Text";
    title->HasTooltip = true;
    title->TooltipContent = "T/Tip";
    auto* plain = Add<TextContent>(*page);
    plain->Content = "T/Text";
    window->ShowPage(page.get());
    auto views = window->ActiveViews();
    auto* titleView = dynamic_cast<TextContentView*>(views.at(0));
    ASSERT_TRUE(titleView && titleView->TooltipButton && titleView->Tooltip && titleView->TooltipLoc);
    // HasTooltip on the title item is what brings the button up; the text behind it comes from the
    // translation of TooltipContent, not from the term itself.
    EXPECT_TRUE(titleView->TooltipButton->ActiveSelf());
    EXPECT_EQ(titleView->TooltipLoc->Translation(), "A tip");

    // A tooltip left open goes with its page.
    titleView->Tooltip->OverrideShow(true);
    ASSERT_TRUE(titleView->Tooltip->IsShown());
    window->ShowPage(Page().get());
    EXPECT_FALSE(titleView->Tooltip->IsShown());
    // Hiding alone would not do: the override also has to be cleared, or a reused view would keep
    // the forced state for its next page.
    EXPECT_FALSE(titleView->Tooltip->IsOverridden());
}

TEST_F(LessonTest, AFormulaIsTypesetAndFollowsTheLanguage) {
    auto page = Page();
    auto* formula = Add<Data::Content::EquationContent>(*page);
    formula->Content = "T/Formula";
    formula->FontSize = 2;
    window->ShowPage(page.get());
    auto* view = dynamic_cast<EquationContentView*>(window->ActiveViews().at(0));
    ASSERT_TRUE(view && view->Text);
    EXPECT_EQ(view->Text->Source(), "v_{\\mathrm{R}} = 3.6") << "braces as written";
    // FontSize 2 at 20 per unit.
    EXPECT_FLOAT_EQ(view->Text->Size(), 40);
    EXPECT_TRUE(view->Text->Typeset()) << "the shipped formula font draws it";
    Vector2 english = view->Text->ShownSize();
    // Only lower limits are checked, because the exact extent depends on the glyphs of the font.
    // They still show that something of a plausible size was laid out.
    EXPECT_GT(english.x, 40);
    EXPECT_GT(english.y, 10);

    // The page is not shown again after this, so the new source below can only come from the view
    // following the language change.
    Localization::LocalizationManager::Shared().SetCurrentLanguage("cs");
    EXPECT_EQ(view->Text->Source(), "v_{\\mathrm{R}} = 3{,}6") << "redrawn from the new translation";
}

TEST_F(LessonTest, AFileOpensItsLanguagesAddressAndNothingOutsideTheContent) {
    std::vector<std::string> opened;
    // The hook takes the place of the real opener: it notes the address and reports success, so
    // nothing is launched. It captures a local by reference, which is why the previous hook has to
    // be put back before the test ends.
    auto previous = Platform::UrlOpener::SetHook([&](const std::string& address) {
        opened.push_back(address);
        return Platform::OpenUrlResult{true, {}};
    });
    Localization::LocalizationManager::Shared().AddTable(
        "Key,en,cs\n"
        "F/Web,https://example.org/en.pdf,https://example.org/cs.pdf\n"
        "F/Shipped,Localization/Lesson.csv,Localization/Lesson.csv\n"
        "F/Outside,../../etc/passwd,../../etc/passwd\n"
        "F/Program,file:///bin/sh,file:///bin/sh\n",
        "files");
    struct Case {
        const char* term;
        const char* language;
        std::string expected; // empty: nothing opens
    };
    // A web address goes through as translated, and a relative path is resolved inside the content
    // folder into a file address. The last two must open nothing: one climbs out of the folder
    // with \"..\", the other names a file address itself, a form accepted only when the view has
    // built it.
    const Case cases[] = {
        {"F/Web", "en", "https://example.org/en.pdf"},
        {"F/Web", "cs", "https://example.org/cs.pdf"},
        {"F/Shipped", "en",
         "file://" +
             (fs::weakly_canonical(fs::path(ORVANA_CONTENT_DIR)) / "Localization/Lesson.csv").string()},
        {"F/Outside", "en", ""},
        {"F/Program", "en", ""},
    };
    for (const Case& c : cases) {
        // Chosen before the page is shown, so the same F/Web term gives the English file in one
        // case and the Czech one in the next.
        Localization::LocalizationManager::Shared().SetCurrentLanguage(c.language);
        auto page = Page();
        auto* file = Add<Data::Content::DownloadFileContent>(*page);
        file->Text = "T/Text";
        file->Url = c.term;
        window->ShowPage(page.get());
        auto* view = dynamic_cast<DownloadFileContentView*>(window->ActiveViews().at(0));
        ASSERT_TRUE(view);
        // Dropped right before the click, so that only what this click opens is counted.
        opened.clear();
        view->OnDownload();
        if (c.expected.empty())
            EXPECT_TRUE(opened.empty()) << c.term;
        else
            EXPECT_EQ(opened, std::vector<std::string>{c.expected}) << c.term;
        window->ShowPage(nullptr);
    }
    Platform::UrlOpener::SetHook(previous);
}

TEST_F(LessonTest, PreviewZoomsAboutThePointerPansAndPinches) {
    auto* viewport = SceneObject::Create("Viewport");
    viewport->GetTransform().SetSizeDelta({400, 300});
    auto* picture = SceneObject::Create("Picture", viewport);
    picture->GetTransform().SetSizeDelta({400, 300});
    auto* zoom = viewport->AddComponent<PreviewZoom>();
    zoom->Target = picture;
    Orvana::UI::PointerEventData e;
    // Half of the 400 by 300 viewport in each direction, so the pointer is at its middle.
    e.Position = {200, 150};
    e.ScrollDelta = {0, 1};
    zoom->OnScroll(e);
    // One notch multiplies the zoom by 1.25, and the picture's scale follows it.
    EXPECT_FLOAT_EQ(zoom->Zoom(), 1.25f);
    EXPECT_FLOAT_EQ(picture->GetTransform().LocalScale().x, 1.25f);
    // Without a limit the 31 notches in all would reach about 1000 times, far past any useful
    // maximum.
    for (int i = 0; i < 30; ++i)
        zoom->OnScroll(e);
    EXPECT_FLOAT_EQ(zoom->Zoom(), zoom->MaxZoom) << "held at the largest zoom";

    // A drag pans a zoomed picture (screen y down is canvas y down).
    Vector2 before = picture->GetTransform().AnchoredPosition();
    // Gives the drag a pointer id of its own, apart from the ids 1 and 2 of the two fingers
    // further down.
    e.PointerId = -1;
    e.Position = {100, 100};
    zoom->OnBeginDrag(e);
    e.Position = {130, 120};
    zoom->OnDrag(e);
    zoom->OnEndDrag(e);
    Vector2 after = picture->GetTransform().AnchoredPosition();
    // The pointer went from (100, 100) to (130, 120), a move of (30, 20). The picture moves by the
    // same amounts, not scaled by the zoom, and y changes sign.
    EXPECT_FLOAT_EQ(after.x - before.x, 30);
    EXPECT_FLOAT_EQ(after.y - before.y, -20);

    // Two fingers moving apart zoom in; zooming out to the fitted size recentres.
    zoom->ResetView();
    // Each finger needs its own event and id, since the pinch is worked out from two drags in
    // progress at once.
    Orvana::UI::PointerEventData a, b;
    a.PointerId = 1;
    a.Position = {150, 150};
    b.PointerId = 2;
    b.Position = {250, 150};
    zoom->OnBeginDrag(a);
    zoom->OnBeginDrag(b);
    b.Position = {350, 150};
    zoom->OnDrag(b);
    // The fingers start 100 apart, at x 150 and 250, and end 200 apart after the second moves to
    // 350, so the zoom doubles from 1 to 2. The tolerance allows for rounding in the distances.
    EXPECT_NEAR(zoom->Zoom(), 2.0f, 1e-4);
    // Forty notches out would go far below 1, but the fitted size is the lower limit. The event
    // still has its position from the drag, away from the middle, so the zero offset below comes
    // from recentring and not from where the pointer is.
    e.ScrollDelta = {0, -40};
    zoom->OnScroll(e);
    EXPECT_FLOAT_EQ(zoom->Zoom(), 1);
    EXPECT_EQ(picture->GetTransform().AnchoredPosition(), (Vector2{0, 0}));
}

// Lines are read by their first character: # opens a question, + adds a right answer to it and - a
// wrong one. The text mixes in the edge cases: a doubled #, a blank line, an answer with no text
// and an indented # that counts as nothing.
TEST_F(LessonTest, QuizTextBuildsQuestionsAndAnswersInOrder) {
    auto* quiz =
        ShowQuiz("# First?\n+ yes\n- no\n## Second?\n- wrong\n+-minus first\n\n+ \n  # not a question\n");
    ASSERT_TRUE(quiz);
    const auto& questions = quiz->Questions();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0]->Record()->Question, "First?");
    EXPECT_EQ(questions[1]->Record()->Question, "Second?") << "both # go";
    EXPECT_EQ(AnswerTexts(*questions[0]), (std::vector<std::string>{"yes+", "no-"}));
    // Only the first sign is the marker, so \"+-minus first\" is a right answer whose text is
    // \"-minus first\". The lone + is kept as a right answer with empty text.
    EXPECT_EQ(AnswerTexts(*questions[1]), (std::vector<std::string>{"wrong-", "-minus first+", "+"}));
    // The bottom block stays below every question.
    SceneObject* bottom = quiz->Bottom.Get();
    ASSERT_TRUE(bottom);
    // Questions are added after the bottom block exists in the view, so their place among the
    // siblings has to be checked and not only their order in the list.
    EXPECT_GT(bottom->SiblingIndex(), questions[1]->GetSceneObject()->SiblingIndex());
    EXPECT_GT(questions[1]->GetSceneObject()->SiblingIndex(), questions[0]->GetSceneObject()->SiblingIndex());

    // Answers before the first question are dropped; a text without questions checks as right.
    auto* stray = ShowQuiz("+ orphan\n- orphan\n");
    ASSERT_TRUE(stray);
    EXPECT_TRUE(stray->Questions().empty());
}

// The verdict is right only when the chosen answers are exactly the correct ones. Colours are
// judged per answer instead, so a wrong verdict can stand beside an answer marked good, as in the
// third case.
TEST_F(LessonTest, CheckMarksEveryAnswerAndShowsTheVerdict) {
    struct Case {
        const char* text;
        std::vector<bool> select; // per answer of the single question, in order
        bool right;
    };
    const Case cases[] = {
        {"# Q\n+ a\n- b\n", {true, false}, true},
        {"# Q\n+ a\n- b\n", {false, true}, false},
        {"# Q\n+ a\n+ b\n- c\n", {true, false, false}, false}, // both right answers are needed
        {"# Q\n+ a\n+ b\n- c\n", {true, true, false}, true},
        {"# Q\n- a\n- b\n", {false, false}, true}, // all wrong: right when none is chosen
    };
    using EColorFlag = ::Utils::ColorPresetSet::EColorFlag;
    for (const Case& c : cases) {
        auto* quiz = ShowQuiz(c.text);
        ASSERT_TRUE(quiz);
        // The single question is what lets the select list line up with the answers by index.
        ASSERT_EQ(quiz->Questions().size(), 1u);
        auto& answers = quiz->Questions()[0]->Answers();
        ASSERT_EQ(answers.size(), c.select.size()) << c.text;
        // Each toggle is set explicitly, off as well as on, because the view may have served the
        // previous case.
        for (size_t i = 0; i < answers.size(); ++i)
            answers[i]->Toggle->SetIsOn(c.select[i]);
        quiz->Check();
        EXPECT_EQ(quiz->ResponseLoc->Term(), c.right ? "Quiz/Correct" : "Quiz/Wrong") << c.text;
        auto [good, bad] = ::Utils::GetGoodBadColors();
        EXPECT_EQ(quiz->ResponseText->GetColor(), c.right ? good : bad) << c.text;
        for (size_t i = 0; i < answers.size(); ++i) {
            // An answer that was not chosen keeps the text colour even if it was correct. In the
            // third case, a is chosen and turns good, b is missed but stays neutral, and c stays
            // neutral too.
            EColorFlag expected = !c.select[i]                    ? EColorFlag::Text
                                  : answers[i]->Record()->Correct ? EColorFlag::Good
                                                                  : EColorFlag::Bad;
            EXPECT_EQ(answers[i]->AnswerColorSet->ColorFlag, expected) << c.text << " answer " << i;
        }
        // The explanation button needs an explanation term, which these quizzes lack.
        EXPECT_FALSE(quiz->AnswerButton->ActiveSelf()) << c.text;
    }
}

TEST_F(LessonTest, ExplanationButtonShowsOnlyAfterAFullyRightCheck) {
    QuizText("T/Quiz", "# Q\n+ a\n- b\n");
    auto page = Page();
    auto* item = Add<QuizContent>(*page);
    item->Content = "T/Quiz";
    // The term of the explanation; with it set, the button depends on the verdict alone.
    item->Answer = "T/Tip";
    window->ShowPage(page.get());
    auto* quiz = dynamic_cast<QuizContentView*>(window->ActiveViews().at(0));
    ASSERT_TRUE(quiz);
    // The verdict is hidden by a fully transparent colour, so alpha is what tells whether one is
    // shown.
    EXPECT_EQ(quiz->ResponseText->GetColor().a, 0) << "no verdict before a check";
    auto& answers = quiz->Questions()[0]->Answers();
    answers[0]->Toggle->SetIsOn(true);
    quiz->Check();
    EXPECT_TRUE(quiz->AnswerButton->ActiveSelf());
    // Both toggles are switched, so that only the wrong answer is chosen. Leaving the first one on
    // would also be wrong, but for the mixed selection.
    answers[0]->Toggle->SetIsOn(false);
    answers[1]->Toggle->SetIsOn(true);
    quiz->Check();
    EXPECT_FALSE(quiz->AnswerButton->ActiveSelf()) << "a wrong check after a right one hides it again";

    // Shown again: built afresh, nothing selected and no verdict.
    window->ShowPage(page.get());
    auto* again = dynamic_cast<QuizContentView*>(window->ActiveViews().at(0));
    ASSERT_TRUE(again);
    // The pool may return the very view that was just checked, so this shows that old selections
    // don't come back with it. The answers taken before the page was shown again belong to the
    // earlier build and must not be used here.
    for (auto& a : again->Questions()[0]->Answers())
        EXPECT_FALSE(a->Toggle->IsOn());
    EXPECT_EQ(again->ResponseText->GetColor().a, 0);
}

TEST_F(LessonTest, RandomOrderKeepsTheQuestionFirstAndTheAnswersTheSame) {
    // One shuffle may happen to keep the written order, so nothing is asserted about the order
    // itself; the repeats check that what must hold does so for differing orders.
    for (int run = 0; run < 10; ++run) {
        auto* quiz = ShowQuiz("# Q\n+ a\n- b\n- c\n- d\n", true);
        ASSERT_TRUE(quiz);
        QuizQuestion* q = quiz->Questions().at(0).Get();
        // The question text shares its parent with the answers, so a shuffle of all the children
        // could move it from the top.
        EXPECT_EQ(q->GetSceneObject()->Child(0), q->QuestionText->GetSceneObject());
        std::vector<std::string> shown;
        for (int i = 0; i < q->GetSceneObject()->ChildCount(); ++i) {
            SceneObject* child = q->GetSceneObject()->Child(i);
            // Skips the question text, which has no QuizAnswer, and answers that are switched off,
            // such as ones left over from an earlier quiz.
            if (auto* a = child->GetComponent<QuizAnswer>(); a && child->ActiveSelf())
                shown.push_back(a->Record()->Answer);
        }
        // Sorting takes the order out of the comparison: a lost or repeated answer still fails.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "d"}));
    }
}

// Play mode over a module of five pages: two switched off at the start, a hidden page between
// two shown ones.
class PlayModeTest : public LessonTest {
protected:
    // Leaves pages 2 and 4 as the shown ones: 0 and 1 are disabled and 3 is hidden. The controller
    // is wired up on an inactive object, so each test decides when activation starts the reading,
    // after it has set the pages and options it needs.
    void SetUp() override {
        LessonTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<Data::Page::PageData> page;
            if (i == 3)
                page = std::make_unique<Data::Page::HiddenPageData>();
            else
                page = std::make_unique<DefaultPageData>();
            pages.push_back(std::move(page));
            // The module only refers to the page; the fixture's own list keeps it alive.
            module.Pages.emplace_back(pages.back().get());
        }
        pages[0]->SetIsEnabled(false);
        pages[1]->SetIsEnabled(false);
        auto* systems = Systems::AppSystems::Instance();
        ASSERT_TRUE(systems && systems->DataSystem);
        systems->DataSystem->SetCurrentModule(&module);
        object = SceneObject::Create("Reading");
        // Has to precede AddComponent, or the controller would become active before its window and
        // buttons are set.
        object->SetActive(false);
        controller = object->AddComponent<Orvana::UI::PlaymodeController>();
        controller->ContentWindow = window;
        // Taken by address so that the controller's own two references are filled in, not copies
        // of them.
        for (auto* ref : {&controller->PrevPageButton, &controller->NextPageButton}) {
            auto* b = SceneObject::Create("Button", object);
            ref->Button = b->AddComponent<Orvana::UI::Button>();
            ref->ColorPresetSet = b->AddComponent<::Utils::ColorPresetSet>();
        }
    }
    void TearDown() override {
        // The module is a member of this fixture, so the data system has to forget it before the
        // fixture goes. The check covers a setup that stopped early.
        if (auto* systems = Systems::AppSystems::Instance(); systems && systems->DataSystem)
            systems->DataSystem->SetCurrentModule(nullptr);
        LessonTest::TearDown();
    }
    // Finds the window's page by identity and gives its index, or -1 when the window shows nothing
    // or a page from outside the module.
    int Shown() const {
        for (size_t i = 0; i < pages.size(); ++i)
            if (window->CurrentPage() == pages[i].get()) return static_cast<int>(i);
        return -1;
    }
    // Needs both a clickable button and full opacity, so a false result does not tell which of the
    // two is missing.
    bool Usable(const Orvana::UI::PlaymodeController::ControllButtonReference& r) const {
        return r.Button->Interactable() && r.ColorPresetSet->Alpha == 1.0f;
    }

    Data::Module::ModuleData module;
    std::vector<std::unique_ptr<Data::Page::PageData>> pages;
    SceneObject* object = nullptr;
    Orvana::UI::PlaymodeController* controller = nullptr;
};

TEST_F(PlayModeTest, WalksTheShownPagesAndDimsButtonsAtTheEnds) {
    object->SetActive(true);
    EXPECT_EQ(Shown(), 2) << "starts at the first enabled page";
    EXPECT_FALSE(Usable(controller->PrevPageButton));
    // Checked apart from Usable, which would also be false for a disabled button left at full
    // opacity.
    EXPECT_FLOAT_EQ(controller->PrevPageButton.ColorPresetSet->Alpha, 0.333f);
    EXPECT_TRUE(Usable(controller->NextPageButton));
    controller->OnBack();
    EXPECT_EQ(Shown(), 2) << "nothing before it";
    controller->OnForward();
    // One step goes from 2 to 4, passing over 3.
    EXPECT_EQ(Shown(), 4) << "the hidden page is skipped";
    EXPECT_FALSE(Usable(controller->NextPageButton));
    controller->OnBack();
    EXPECT_EQ(Shown(), 2);
    // Counts pages 2 and 4, the ones the walk stops at.
    EXPECT_EQ(controller->QualifyingPageCount(), 2);

    // Despite how the name may read, turning this on makes the walk stop at inactive pages as
    // well: from 2 the next is now 3, not 4.
    controller->IgnoreInactive = true;
    controller->OnForward();
    EXPECT_EQ(Shown(), 3) << "every page counts when inactive ones are visited";
}

TEST_F(PlayModeTest, RefreshCurrentContinuesFromThePageTheWindowShows) {
    // With these two back on, the shown pages are 0, 1, 2 and 4.
    pages[0]->SetIsEnabled(true);
    pages[1]->SetIsEnabled(true);
    object->SetActive(true);
    controller->OnForward();
    controller->OnForward();
    ASSERT_EQ(Shown(), 2);
    // Switching the object off and on runs the activation again while the window keeps its page,
    // which is how leaving and returning to the reading is played through here.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Shown(), 0) << "without RefreshCurrent, activation starts again";

    // Two steps from page 0, back to page 2.
    controller->OnForward();
    controller->OnForward();
    // Must be set before the object comes back on, since it is read at activation. It moves on to
    // the next shown page after the window's one and does not stay on it.
    controller->RefreshCurrent = true;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Shown(), 4) << "continues after the page still shown (page 3 is hidden)";

    // A jump through the page list: the list shows a page and refreshes the buttons.
    window->ShowPage(pages[0].get());
    controller->RefreshCurrent = false;
    // Takes up the page the window shows now. The controller itself was last at 4, the final page,
    // from where a forward step would have nowhere to go; starting from 0 it reaches 1.
    controller->RefreshButtons();
    controller->OnForward();
    EXPECT_EQ(Shown(), 1);
}

TEST_F(PlayModeTest, ForwardStepsSetTheReadingSize) {
    // Starts at the opposite value, so that the change made by activation can be seen.
    Orvana::UI::EditMode::EditModeSwitch::IsEditMode = true;
    object->SetActive(true);
    EXPECT_FALSE(Orvana::UI::EditMode::EditModeSwitch::IsEditMode);
    // The forward step applies this value to the shared switch, which also decides the text size
    // of pages filled afterwards.
    controller->TurnEditModeTo = true;
    controller->OnForward();
    EXPECT_TRUE(Orvana::UI::EditMode::EditModeSwitch::IsEditMode);
}

TEST_F(PlayModeTest, AModuleWithoutShownPagesLeavesTheWindowAndDimsBoth) {
    // Together with the two pages disabled in the setup and the hidden page 3, this leaves nothing
    // to show.
    pages[2]->SetIsEnabled(false);
    pages[4]->SetIsEnabled(false);
    // A page from outside the module: had activation shown any module page, the window would no
    // longer point at this one.
    auto before = Page();
    window->ShowPage(before.get());
    object->SetActive(true);
    EXPECT_EQ(window->CurrentPage(), before.get());
    EXPECT_FALSE(Usable(controller->PrevPageButton));
    EXPECT_FALSE(Usable(controller->NextPageButton));
}

TEST_F(PlayModeTest, ThePreviewPopupAndTitleFollowTheModulesState) {
    module.Title = "T/Text";
    struct Case {
        bool enabled;
        bool notice;
        const char* label;
    };
    // A disabled module brings up the notice and the teacher's label, an enabled one the regular
    // label without the notice. The button itself is shown in both cases.
    for (Case c : {Case{false, true, "Open/Teacher"}, Case{true, false, "Open/Regular"}}) {
        module.IsEnabled = c.enabled;
        auto* popup = SceneObject::Create("Popup");
        // Kept off while its parts are wired, since both components fill in their texts from the
        // current module when the popup is activated below.
        popup->SetActive(false);
        auto* menu = popup->AddComponent<Orvana::UI::PlayMode::ModulePreviewPopupMenu>();
        menu->Button = SceneObject::Create("Open", popup);
        // Starts hidden, so finding it active afterwards shows that the menu turned it on; the
        // title further down starts the same way for the same reason.
        menu->Button->SetActive(false);
        menu->ButtonLoc = menu->Button->AddComponent<Orvana::UI::LocalizedText>();
        menu->TeacherPrompt = SceneObject::Create("Notice", popup);
        menu->TeacherOpenTerm = "Open/Teacher";
        menu->RegularOpenTerm = "Open/Regular";
        auto* title = SceneObject::Create("Title", popup);
        title->SetActive(false);
        auto* bar = popup->AddComponent<Orvana::UI::PlayMode::TitleBarText>();
        bar->Title = title->AddComponent<Orvana::UI::LocalizedText>();
        // The single trigger for both components, so everything they read has to be in place by
        // now, the module's state included.
        popup->SetActive(true);
        EXPECT_TRUE(menu->Button->ActiveSelf());
        EXPECT_EQ(menu->TeacherPrompt->ActiveSelf(), c.notice) << "enabled " << c.enabled;
        EXPECT_EQ(menu->ButtonLoc->Term(), c.label);
        EXPECT_TRUE(title->ActiveSelf());
        EXPECT_EQ(bar->Title->Term(), "T/Text");
    }
}

} // namespace
