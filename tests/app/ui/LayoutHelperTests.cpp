/*
 * Checks the app's layout helpers: index tests on several container kinds, a size cap, an element
 * limited by its child, an aspect ratio that follows a picture, and a canvas scaler held to one
 * mode. The fixture makes a canvas and the tests hang their own objects under it. The index and
 * child-limited tests read their results straight away; the others set up components first and
 * measure only after host.Step(), when the frame has applied them.
 */
#include "UiTestSupport.h"

#include "Utils/AspectRatioCanvasScaler.h"
#include "Utils/AspectRatioFix.h"
#include "Utils/ChildLimitedLayoutElement.h"
#include "Utils/LayoutUtils.h"
#include "Utils/MaxSizeUI.h"

#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Layout.h>

#include <array>
#include <list>
#include <vector>

using namespace OrvanaAppTest;

namespace {

TEST(IndexInRange, ArraysCollectionsAndAbsent) {
    std::array<int, 3> a{};
    std::vector<int> v{1, 2, 3};
    std::list<int> l{1};
    int raw[3]{};
    const std::vector<int>* none = nullptr;
    // The probes straddle both ends: -1 and 3 lie just outside a three-element container, 0 and 2
    // are its first and last slots. At i = 1 the one-element list must answer no while the
    // three-element containers answer yes. A null container has no valid index at all.
    for (int i : {-1, 0, 1, 2, 3, 100}) {
        bool inside = i >= 0 && i < 3;
        EXPECT_EQ(Utils::IsIndexInRange(&a, i), inside) << i;
        EXPECT_EQ(Utils::IsIndexInRange(&v, i), inside) << i;
        EXPECT_EQ(Utils::IsIndexInRange(raw, i), inside) << i;
        EXPECT_EQ(Utils::IsIndexInRange(&l, i), i == 0) << i;
        EXPECT_FALSE(Utils::IsIndexInRange(none, i)) << i;
    }
}

class LayoutHelperTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = Make("Canvas");
        canvas->AddComponent<Orvana::UI::Canvas>();
        host.Step();
    }
    Orvana::SceneObject* canvas = nullptr;
};

TEST_F(LayoutHelperTest, MaxSizeCapsWhatTheContentAsksFor) {
    // 800 is over the 600 cap and 500 is under it, so the first box must shrink to 600 while the
    // second keeps 500 and is not stretched to the cap.
    for (float asked : {800.0f, 500.0f}) {
        auto* box = Make("Box", canvas);
        auto* label = Make("Label", box)->AddComponent<Orvana::UI::LayoutElement>();
        label->PreferredWidthValue = asked;
        label->PreferredHeightValue = 900;
        auto* group = box->AddComponent<Orvana::UI::HorizontalLayoutGroup>();
        (void)group;
        auto* fitter = box->AddComponent<Orvana::UI::ContentSizeFitter>();
        fitter->HorizontalFit = Orvana::UI::ContentSizeFitter::EFitMode::PreferredSize;
        fitter->VerticalFit = Orvana::UI::ContentSizeFitter::EFitMode::PreferredSize;
        auto* cap = box->AddComponent<MaxSizeUI>();
        cap->UseMaxWidth = true;
        cap->MaxWidth = 600;
        host.Step(2);
        EXPECT_FLOAT_EQ(box->GetTransform().Size().x, asked > 600 ? 600 : asked) << asked;
        // Height is not capped without UseMaxHeight.
        EXPECT_FLOAT_EQ(box->GetTransform().Size().y, 900) << asked;
        cap->UseMaxHeight = true;
        cap->MaxHeight = 300;
        // The height cap is switched on after layout has already settled at 900, so the box is
        // marked explicitly and the next frame lays it out again.
        Orvana::UI::LayoutRebuilder::MarkLayoutForRebuild(box);
        host.Step();
        EXPECT_FLOAT_EQ(box->GetTransform().Size().y, 300) << asked;
        Orvana::Object::DestroyImmediate(box);
    }
}

// The element reports min(own height, child height): 300 against 120 gives 120, and 300 against
// 400 gives 300. No frame runs between resizing the child and reading, so the child's current size
// has to count at the moment of the call.
TEST_F(LayoutHelperTest, ChildLimitedElementReportsTheSmallerHeight) {
    auto* element = Make("Element", canvas)->AddComponent<ChildLimitedLayoutElement>();
    auto* child = Make("Child", element->GetSceneObject());
    element->setPreferredHeight(300);
    child->GetTransform().SetSizeDelta({100, 120});
    EXPECT_FLOAT_EQ(element->preferredHeight(), 120);
    child->GetTransform().SetSizeDelta({100, 400});
    EXPECT_FLOAT_EQ(element->preferredHeight(), 300);
    EXPECT_FLOAT_EQ(Orvana::UI::LayoutUtility::GetPreferredSize(*element->GetSceneObject(), 1), 300);
}

TEST_F(LayoutHelperTest, AspectRatioFollowsThePictureWithinAFrame) {
    auto* object = Make("Picture", canvas);
    auto* fitter = object->AddComponent<Orvana::UI::AspectRatioFitter>();
    auto* image = object->AddComponent<Orvana::UI::Image>();
    object->AddComponent<Utils::AspectRatioFix>();
    // SetSprite takes a bare pointer, so these owners stay alive for the whole test; the wide one
    // is used again by the second object.
    auto wide = Orvana::UI::Sprite::FromImage(Orvana::Render::Image::Filled(1600, 900, {255, 255, 255, 255}));
    auto square =
        Orvana::UI::Sprite::FromImage(Orvana::Render::Image::Filled(1000, 1000, {255, 255, 255, 255}));
    image->SetSprite(wide.get());
    host.Step();
    EXPECT_NEAR(fitter->AspectRatio, 1600.0f / 900.0f, 1e-4f);
    // Swapping the sprite on a live object shows that the ratio is followed, not read once at the
    // start.
    image->SetSprite(square.get());
    host.Step();
    EXPECT_NEAR(fitter->AspectRatio, 1.0f, 1e-6f);

    // The raw image's texture wins when both are present.
    auto* both = Make("Both", canvas);
    auto* bothFitter = both->AddComponent<Orvana::UI::AspectRatioFitter>();
    both->AddComponent<Orvana::UI::Image>()->SetSprite(wide.get());
    auto* raw = both->AddComponent<Orvana::UI::RawImage>();
    // 400 by 100 gives 4, far from the wide sprite's 1.78, so the result tells which picture was
    // used.
    Orvana::UI::Texture2D texture(Orvana::Render::Image::Filled(400, 100, {255, 255, 255, 255}));
    raw->SetTexture(&texture);
    both->AddComponent<Utils::AspectRatioFix>();
    host.Step();
    EXPECT_NEAR(bothFitter->AspectRatio, 4.0f, 1e-6f);
}

TEST_F(LayoutHelperTest, CanvasScalerIsPinnedToConstantPixelSize) {
    auto* scaler = canvas->AddComponent<Orvana::UI::CanvasScaler>();
    // Starts in a different mode, so that ending in ConstantPixelSize can only be the helper's
    // doing.
    scaler->UiScaleMode = Orvana::UI::CanvasScaler::EScaleMode::ScaleWithScreenSize;
    canvas->AddComponent<Utils::AspectRatioCanvasScaler>()->Scaler =
        Orvana::Ref<Orvana::UI::CanvasScaler>(scaler);
    host.Step();
    EXPECT_EQ(scaler->UiScaleMode, Orvana::UI::CanvasScaler::EScaleMode::ConstantPixelSize);
}

} // namespace
