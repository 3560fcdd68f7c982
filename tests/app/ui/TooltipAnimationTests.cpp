/*
 * Exercises animation curves, a linear tween that feeds animation sets, and tooltips that lift
 * their panel to a shared root, run conditions and close on outside input. TweenOn and TweenOff
 * move Lerp towards 1 or 0 frame by frame, and the sets turn that value into a position or an
 * alpha. The tooltip tests share a fixture whose panel starts hidden under an item in a list.
 * Show, Toggle and the override decide whether it is open, and a frame step makes a lifted panel
 * follow its place.
 */
#include "UiTestSupport.h"

#include <Orvana/Localization/LocalizationManager.h>

#include "UI/Animation/AnimationCurve.h"
#include "UI/Animation/ColorAlphaAnimSet.h"
#include "UI/Animation/LinearAnimation.h"
#include "UI/Animation/PositionAnimSet.h"
#include "UI/Validation/LengthValidator.h"
#include "UI/Validation/Tooltip.h"
#include "UI/Validation/TooltipRoot.h"
#include "UI/Validation/ValidateCondition.h"
#include "Utils/LayoutUtils.h"
#include "Utils/ThreadSync.h"

#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/EventSystem.h>
#include <Orvana/UI/Graphics.h>

#include <cmath>
#include <functional>

using namespace OrvanaAppTest;
using namespace Orvana::UI::Animation;
using Orvana::Vector2;

namespace {

TEST(AnimationCurveValues, PresetsAndKeyframes) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, expected;
    };
    AnimationCurve threeKeys;
    // All tangents are zero, so each half is a smoothstep of its own. At 0.75 the curve is halfway
    // from 1 down to 0, which gives 0.5.
    threeKeys.Keys = {Keyframe(0, 0, 0, 0), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 0, 0, 0)};
    // The expected values can be worked by hand. Smoothstep is 3t² - 2t³, so 0.25 gives 0.1875 -
    // 0.03125 = 0.15625. Ease in is t², or 0.25 at the middle, and ease out mirrors it as 1 - 0.25
    // = 0.75. The scaled line runs from 10 at time 0 to 20 at time 2, so time 1 gives 15. Times
    // outside the keys hold the nearest end value.
    const Case cases[] = {
        {"linear mid", AnimationCurve::Linear(), 0.5f, 0.5f},
        {"linear quarter", AnimationCurve::Linear(), 0.25f, 0.25f},
        {"ease in-out is smoothstep", AnimationCurve::EaseInOut(), 0.25f, 0.15625f},
        {"ease in-out symmetric", AnimationCurve::EaseInOut(), 0.5f, 0.5f},
        {"ease in is quadratic", AnimationCurve::EaseIn(), 0.5f, 0.25f},
        {"ease out mirrors ease in", AnimationCurve::EaseOut(), 0.5f, 0.75f},
        {"before first key", AnimationCurve::Linear(), -1, 0},
        {"after last key", AnimationCurve::Linear(), 3, 1},
        {"scaled range", AnimationCurve::Linear(0, 10, 2, 20), 1, 15},
        {"middle key reached", threeKeys, 0.5f, 1},
        {"falls back to last", threeKeys, 1, 0},
        {"between keys", threeKeys, 0.75f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
    // A default-constructed curve must still give a defined result, which is 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

class LinearAnimationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        anim = Make("Panel")->AddComponent<LinearAnimation>();
        host.Step();
    }
    LinearAnimation* anim = nullptr;
    // A second host with a fixed frame of 0.1 s, so the number of frames a tween needs can be
    // worked out: 0.5 s takes five steps.
    Orvana::HeadlessHost frames{0.1f};
};

TEST_F(LinearAnimationTest, TweenOnReachesOneAndRunsActionOnceAFrameLater) {
    int done = 0;
    anim->TweenOn(0.5f, [&] { ++done; });
    // The first step ran in the call.
    EXPECT_GT(anim->Lerp, 0.0f);
    int framesToOne = 0;
    // The limit of 100 frames keeps a tween that never arrives from hanging the test.
    while (anim->Lerp < 1.0f && framesToOne < 100) {
        EXPECT_EQ(done, 0);
        frames.Step();
        ++framesToOne;
    }
    // Compared exactly on purpose: adding 0.2 five times in floats need not give 1, so the tween
    // has to land on its goal.
    EXPECT_EQ(anim->Lerp, 1.0f);
    // 0.5 s at 0.1 s a frame: five steps, the first in the call.
    EXPECT_EQ(framesToOne, 4);
    EXPECT_EQ(done, 0);
    frames.Step();
    EXPECT_EQ(done, 1);
    frames.Step(5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(anim->IsTweening());
}

TEST_F(LinearAnimationTest, ReversingHalfwayStopsTheFirstAndContinuesFromTheCurrentValue) {
    anim->ScriptCurve = AnimationCurve::EaseInOut();
    int on = 0, off = 0;
    anim->TweenOn(1.0f, [&] { ++on; });
    // The step taken in the call and these four frames cover about half of the 1 s tween, where
    // the ease in-out curve is near 0.5, well inside the bounds below.
    frames.Step(4);
    float halfway = anim->Lerp;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    anim->TweenOff(1.0f, [&] { ++off; });
    // TweenOff also takes its first step in the call. It starts from the current value and not
    // from 1, so Lerp must already be lower.
    EXPECT_LT(anim->Lerp, halfway);
    // 20 frames are 2 s, longer than the whole 1 s tween. The first action stays at 0 because
    // reversing drops the tween it belonged to.
    frames.Step(20);
    EXPECT_EQ(anim->Lerp, 0.0f);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(off, 1);
}

TEST_F(LinearAnimationTest, ZeroDurationReachesGoalAtOnceAndEndsNextFrame) {
    int done = 0;
    // Progress taken as elapsed over duration would be 0/0 here, which is NaN, hence the last
    // check. The goal is reached in the call, but the action still waits for the next frame.
    anim->TweenOn(0, [&] { ++done; });
    EXPECT_EQ(anim->Lerp, 1.0f);
    EXPECT_EQ(done, 0);
    frames.Step();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(std::isnan(anim->Lerp));
}

TEST_F(LinearAnimationTest, SetsFollowLerpAndMissingTargetsAreSkipped) {
    auto* canvas = Make("Canvas");
    canvas->AddComponent<Orvana::UI::Canvas>();
    auto* a = Make("A", canvas);
    auto* b = Make("B", canvas);
    auto* target = Make("Target", canvas);
    a->GetTransform().SetAnchoredPosition({-100, 0});
    b->GetTransform().SetAnchoredPosition({300, 40});
    auto* image = Make("Image", canvas)->AddComponent<Orvana::UI::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});

    auto pos = std::make_unique<PositionAnimSet>();
    pos->Target = Orvana::Ref<Orvana::SceneObject>(target);
    pos->A = Orvana::Ref<Orvana::SceneObject>(a);
    pos->B = Orvana::Ref<Orvana::SceneObject>(b);
    auto alpha = std::make_unique<ColorAlphaAnimSet>();
    alpha->Target = Orvana::Ref<Orvana::UI::Graphic>(image);
    alpha->A = 0;
    alpha->B = 1;
    anim->Sets.push_back(std::move(pos));
    // The null entry and the set with no target stand between the two real ones, so the alpha
    // being applied proves that the pass carries on beyond both.
    anim->Sets.push_back(nullptr);
    anim->Sets.push_back(std::make_unique<ColorAlphaAnimSet>()); // no target
    anim->Sets.push_back(std::move(alpha));
    // No tween is running: Lerp is written directly, and the frame alone must push it into the
    // sets.
    anim->Lerp = 0.25f;
    frames.Step();

    Vector2 world = target->GetTransform().WorldPosition();
    Vector2 wa = a->GetTransform().WorldPosition(), wb = b->GetTransform().WorldPosition();
    // A quarter of the way from (-100, 0) to (300, 40) is (0, 10) in canvas offsets. World
    // positions are compared because the set places one object by two others.
    EXPECT_NEAR(world.x, wa.x + (wb.x - wa.x) * 0.25f, 1e-3f);
    EXPECT_NEAR(world.y, wa.y + (wb.y - wa.y) * 0.25f, 1e-3f);
    Orvana::Color c = image->GetColor();
    // Only alpha may change, to 0.25 between 0 and 1; the colour set earlier has to survive.
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    EXPECT_FLOAT_EQ(anim->Sets[0]->LerpValue(), 0.25f);
}

class TooltipTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Utils::ThreadSync::Initialize();
        auto* canvas = Make("Canvas");
        canvas->AddComponent<Orvana::UI::Canvas>();
        // List, item and panel each add their own offset, so scrolling the list moves the panel's
        // proper place without touching the panel itself.
        list = Make("List", canvas);
        list->GetTransform().SetAnchoredPosition({-200, 100});
        auto* item = Make("Item", list);
        item->GetTransform().SetAnchoredPosition({10, -20});
        panel = Make("Panel", item);
        panel->GetTransform().SetAnchoredPosition({30, 15});
        panel->SetActive(false);
        rootObject = Make("TooltipRoot", canvas);
        rootObject->AddComponent<Orvana::UI::TooltipRoot>();
        // Gives the lifted panel a sibling under the tooltip root, without which being last would
        // prove nothing.
        Make("Other", rootObject);
        tooltip = item->AddComponent<Orvana::UI::Tooltip>();
        tooltip->_tooltip = Orvana::Ref<Orvana::SceneObject>(panel);
        host.Step();
    }
    // Goes through the tooltip, so it must not be called once the item has been destroyed.
    Orvana::SceneObject* item() const { return tooltip->GetSceneObject(); }
    Orvana::SceneObject* canvasObject() const { return list->Parent(); }
    Orvana::SceneObject* list = nullptr;
    Orvana::SceneObject* panel = nullptr;
    Orvana::SceneObject* rootObject = nullptr;
    Orvana::UI::Tooltip* tooltip = nullptr;
};

TEST_F(TooltipTest, OverrideIgnoresPointerUntilClearedAndClearAloneChangesNothing) {
    // A forced state beats the pointer: Show(true) is ignored, not stored. Clearing the override
    // therefore leaves the panel hidden until the next Show, and the second half checks the same
    // for a panel forced open.
    tooltip->OverrideShow(false);
    tooltip->Show(true);
    EXPECT_FALSE(panel->ActiveSelf());
    tooltip->ClearOverride();
    EXPECT_FALSE(panel->ActiveSelf());
    tooltip->Show(true);
    EXPECT_TRUE(panel->ActiveSelf());
    tooltip->OverrideShow(true);
    tooltip->Show(false);
    EXPECT_TRUE(panel->ActiveSelf());
    tooltip->ClearOverride();
    EXPECT_TRUE(tooltip->IsShown());
}

TEST_F(TooltipTest, LiftedPanelDrawsOnTopFollowsItsPlaceAndComesBackExactly) {
    tooltip->_reparent = true;
    Vector2 before = panel->GetTransform().WorldPosition();
    Vector2 localBefore = panel->GetTransform().LocalPosition();
    Orvana::SceneObject* parentBefore = panel->Parent();

    tooltip->Show(true);
    EXPECT_EQ(panel->Parent(), rootObject);
    EXPECT_EQ(panel->SiblingIndex(), rootObject->ChildCount() - 1);
    Vector2 lifted = panel->GetTransform().WorldPosition();
    EXPECT_NEAR(lifted.x, before.x, 1e-3f);
    EXPECT_NEAR(lifted.y, before.y, 1e-3f);

    // The list scrolls: the panel follows its anchor.
    list->GetTransform().SetAnchoredPosition({-200, 160});
    host.Step();
    Vector2 followed = panel->GetTransform().WorldPosition();
    // The list went from y 100 to 160, so the lifted panel must rise by 60 although it is no
    // longer a child of the list.
    EXPECT_NEAR(followed.y - lifted.y, 60, 1e-3f);

    tooltip->Show(false);
    EXPECT_EQ(panel->Parent(), parentBefore);
    EXPECT_FALSE(panel->ActiveSelf());
    // Exact equality, unlike the tolerance used for world positions: converting to world space and
    // back could leave a small error, and repeated showing would let it add up.
    EXPECT_EQ(panel->GetTransform().LocalPosition().x, localBefore.x);
    EXPECT_EQ(panel->GetTransform().LocalPosition().y, localBefore.y);

    // Shown again after a scroll: at the anchor's new place.
    list->GetTransform().SetAnchoredPosition({-200, 0});
    tooltip->Show(true);
    Vector2 again = panel->GetTransform().WorldPosition();
    // Measured from the first reading, taken with the list at y 100; at y 0 the panel belongs 100
    // lower.
    EXPECT_NEAR(again.y - before.y, -100, 1e-3f);
    // A second show while lifted keeps the real parent remembered.
    tooltip->Show(true);
    tooltip->Show(false);
    EXPECT_EQ(panel->Parent(), parentBefore);
}

TEST_F(TooltipTest, ConditionsRunOnShowAndReportAllWithoutEarlyExit) {
    // Gives a fixed answer and counts its runs through a pointer, because the tooltip owns the
    // conditions once they are added.
    struct Count final : Orvana::UI::Validation::IValidateCondition {
        bool result;
        int* runs;
        Count(bool r, int* n) : result(r), runs(n) {}
        Orvana::UI::Validation::ITextValidator* Validator() const override { return nullptr; }
        bool Validate(const Orvana::UI::Validation::ITextProvider&) override {
            ++*runs;
            return result;
        }
    };
    struct Empty final : Orvana::UI::Validation::ITextProvider {
        std::string GetText() const override { return ""; }
    };
    EXPECT_TRUE(tooltip->ValidateAll()); // no conditions: met
    int runs = 0;
    // Validators is optional and starts unset, which already counts as met; emplace() gives it an
    // empty list to fill.
    tooltip->Validators.emplace();
    // The failing condition goes first, so stopping at the first failure would leave the count at
    // 1 and not 2.
    tooltip->Validators->push_back(std::make_unique<Count>(false, &runs));
    tooltip->Validators->push_back(std::make_unique<Count>(true, &runs));
    EXPECT_TRUE(tooltip->ValidateAll()); // no provider: met, nothing run
    EXPECT_EQ(runs, 0);
    tooltip->Provider = std::make_unique<Empty>();
    EXPECT_FALSE(tooltip->ValidateAll());
    EXPECT_EQ(runs, 2);
    // Show runs both conditions again, taking the count from 2 to 4.
    tooltip->Show(true);
    EXPECT_EQ(runs, 4);
}

TEST_F(TooltipTest, ConditionsRunAgainWhenTheLanguageChangesWhileEnabled) {
    struct Count final : Orvana::UI::Validation::IValidateCondition {
        int* runs;
        explicit Count(int* n) : runs(n) {}
        Orvana::UI::Validation::ITextValidator* Validator() const override { return nullptr; }
        bool Validate(const Orvana::UI::Validation::ITextProvider&) override { return ++*runs, true; }
    };
    struct Empty final : Orvana::UI::Validation::ITextProvider {
        std::string GetText() const override { return ""; }
    };
    // The manager is shared by the whole process, so it is cleared here for a known start and
    // again at the end to keep these languages out of other tests.
    auto& l10n = Orvana::Localization::LocalizationManager::Shared();
    l10n.Clear();
    l10n.SetLanguages({{"en", "English"}, {"cs", "Čeština"}});
    // Set before the condition exists, so this first choice of language adds nothing to the count.
    l10n.SetCurrentLanguage("en");
    int runs = 0;
    tooltip->Provider = std::make_unique<Empty>();
    tooltip->Validators.emplace();
    tooltip->Validators->push_back(std::make_unique<Count>(&runs));
    l10n.SetCurrentLanguage("cs"); // the condition lines are translated text
    EXPECT_EQ(runs, 1);
    // A disabled tooltip must not react to the language, so the change back to English leaves the
    // count at 1.
    tooltip->SetEnabled(false);
    l10n.SetCurrentLanguage("en");
    EXPECT_EQ(runs, 1);
    l10n.Clear();
}

TEST_F(TooltipTest, RebuildCanvasCyclesTheObjectAtTheEndOfTheFrame) {
    auto* probe = panel->AddComponent<ActivationProbe>();
    panel->SetActive(true);
    // Activating the panel has already moved the counters, so the checks below compare against
    // these values.
    int enables = probe->enables, disables = probe->disables;
    Utils::RebuildCanvas(panel, true);
    // Nothing may happen inside the call; the off and on pair waits for the end of the frame that
    // the next step runs.
    EXPECT_EQ(probe->disables, disables);
    host.Step();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(probe->disables, disables + 1);
    EXPECT_EQ(probe->enables, enables + 1);
}

} // namespace

namespace {

TEST_F(TooltipTest, ClosesOnEscapeAPressElsewhereOrASecondToggleAndStaysInTheWindow) {
    Make("EventSystem")->AddComponent<Orvana::UI::EventSystem>();
    tooltip->_reparent = true;
    // The item at the canvas's left edge, its panel reaching past it.
    item()->GetTransform().SetSizeDelta({100, 40});
    panel->GetTransform().SetSizeDelta({300, 60});
    // The canvas is 1280 wide, so its left edge is at -640. The offsets add up to -620 + 10 + 30 =
    // -580, and a panel 300 wide around that point would reach to -730.
    list->GetTransform().SetAnchoredPosition({-640 + 20, 0});
    host.Step();
    // Each way of closing is a callable, so one loop puts all three through the same opening,
    // press on the panel and final checks.
    struct Case {
        const char* name;
        std::function<void()> close;
    } cases[] = {
        {"Escape", [&] { Key(Orvana::Platform::EKey::Escape); }},
        {"a press elsewhere", [&] { Down(1200, 700); }},
        {"a second toggle", [&] { tooltip->Toggle(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tooltip->Toggle();
        host.Step();
        ASSERT_TRUE(panel->ActiveSelf());
        Orvana::Rect r = panel->GetTransform().WorldRect();
        EXPECT_GE(r.x, 0) << "kept inside the window";
        // A press on the panel itself leaves it open.
        Orvana::Vector2 on = canvasObject()->GetComponent<Orvana::UI::Canvas>()->WorldToScreen(r.center());
        // Pointer events carry screen coordinates, so the panel's centre was converted through the
        // canvas and not used as a world position.
        Down(on.x, on.y);
        Up(on.x, on.y);
        host.Step();
        EXPECT_TRUE(panel->ActiveSelf());
        c.close();
        host.Step();
        // Releases the button that the press elsewhere left down, so the next pass starts with
        // nothing held.
        Up(1200, 700);
        host.Step();
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(panel->Parent(), item()) << "back in its place";
    }
    // Forced open, it ignores all of those.
    tooltip->OverrideShow(true);
    Key(Orvana::Platform::EKey::Escape);
    host.Step();
    EXPECT_TRUE(panel->ActiveSelf());
    tooltip->ClearOverride();
}

TEST_F(TooltipTest, ALiftedPanelGoesBackWhenItsOwnerIsHiddenOrDestroyed) {
    tooltip->_reparent = true;
    tooltip->Show(true);
    host.Step();
    ASSERT_EQ(panel->Parent(), rootObject);
    // The panel sits under the tooltip root by now, so hiding the list does not reach it. The
    // tooltip has to bring it back and hide it itself.
    list->SetActive(false); // its screen goes away
    host.Step();
    EXPECT_EQ(panel->Parent(), item());
    EXPECT_FALSE(panel->ActiveSelf());

    list->SetActive(true);
    tooltip->Show(true);
    host.Step();
    ASSERT_EQ(panel->Parent(), rootObject);
    Orvana::Ref<Orvana::SceneObject> lifted(panel);
    // The lifted panel is not a child of the item at this moment, so destroying the item would
    // leave it behind unless the tooltip takes it along.
    Orvana::Object::Destroy(item());
    host.Step();
    EXPECT_FALSE(lifted) << "nothing is left over the next screen";
}

} // namespace
