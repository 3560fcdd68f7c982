#include "UITestSupport.h"

#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/Layout.h"

#include <cmath>

using namespace Orvana;
using namespace Orvana::UI;
using OrvanaUITest::UITest;

namespace {

using Orvana::UI::Text;

struct Box {
    float left, top, width, height; // relative to the parent's top-left corner
};
Box BoxOf(SceneObject* o) {
    Rect w = o->GetTransform().WorldRect();
    Rect p = o->Parent()->GetTransform().WorldRect();
    return {w.x - p.x, p.yMax() - w.yMax(), w.width, w.height};
}

SceneObject* MakeCanvas() {
    SceneObject* c = SceneObject::Create("Canvas");
    c->AddComponent<Canvas>();
    return c;
}
SceneObject* Sized(const char* name, SceneObject* parent, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform().SetSizeDelta(size);
    return o;
}
LayoutElement* Element(SceneObject* o, float prefW, float prefH) {
    auto* e = o->AddComponent<LayoutElement>();
    e->PreferredWidthValue = prefW;
    e->PreferredHeightValue = prefH;
    return e;
}

using LayoutTest = UITest;

TEST_F(LayoutTest, CanvasScalerModes) {
    struct Case {
        CanvasScaler::EScaleMode mode;
        float factor, match;
        int w, h;
        float expected;
    } cases[] = {
        {CanvasScaler::EScaleMode::ConstantPixelSize, 2, 0, 1920, 1080, 2},
        {CanvasScaler::EScaleMode::ScaleWithScreenSize, 1, 0, 1920, 1080, 1.5f},
        {CanvasScaler::EScaleMode::ScaleWithScreenSize, 1, 1, 1920, 1080, 1.5f},
        {CanvasScaler::EScaleMode::ScaleWithScreenSize, 1, 0, 640, 720, 0.5f},
        {CanvasScaler::EScaleMode::ScaleWithScreenSize, 1, 1, 640, 720, 1},
        {CanvasScaler::EScaleMode::ScaleWithScreenSize, 1, 0.5f, 1920, 720, std::sqrt(1.5f)},
    };
    SceneObject* c = MakeCanvas();
    auto* scaler = c->AddComponent<CanvasScaler>();
    scaler->ReferenceResolution = {1280, 720};
    for (const auto& k : cases) {
        scaler->UiScaleMode = k.mode;
        scaler->ScaleFactor = k.factor;
        scaler->MatchWidthOrHeight = k.match;
        Canvas::SetScreenSize(k.w, k.h);
        Step();
        auto* canvas = c->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->ScaleFactor(), k.expected, 1e-4) << k.w << "x" << k.h << " match " << k.match;
        // The root rectangle covers the screen in canvas units, bottom-left at the origin.
        Rect r = c->GetTransform().WorldRect();
        EXPECT_NEAR(r.width * canvas->ScaleFactor(), k.w, 0.01);
        EXPECT_NEAR(r.height * canvas->ScaleFactor(), k.h, 0.01);
        EXPECT_NEAR(r.x, 0, 1e-3);
        EXPECT_NEAR(r.y, 0, 1e-3);
    }
    // On a high-density screen a constant pixel size counts window units, not pixels.
    scaler->UiScaleMode = CanvasScaler::EScaleMode::ConstantPixelSize;
    scaler->ScaleFactor = 1;
    Canvas::SetDisplayScale(2);
    Step();
    EXPECT_FLOAT_EQ(c->GetComponent<Canvas>()->ScaleFactor(), 2);
    Canvas::SetDisplayScale(1);
}

TEST_F(LayoutTest, VerticalGroupPlacesChildrenByPaddingSpacingExpandAndAlignment) {
    struct Case {
        const char* name;
        bool controlWidth, controlHeight, expandHeight;
        ETextAnchor align;
        Box first, second;
    } cases[] = {
        {"control, no expand",
         true,
         true,
         false,
         ETextAnchor::UpperLeft,
         {10, 20, 180, 50},
         {10, 75, 180, 70}},
        {"control and expand",
         true,
         true,
         true,
         ETextAnchor::UpperLeft,
         {10, 20, 180, 117.5f},
         {10, 142.5f, 180, 137.5f}},
        // Sizes kept (40 wide, 30 and 60 high), stacked at the bottom, centred across.
        {"sizes kept, lower centre",
         false,
         false,
         false,
         ETextAnchor::LowerCenter,
         {80, 185, 40, 30},
         {80, 220, 40, 60}},
    };
    for (const auto& k : cases) {
        SceneObject* canvas = MakeCanvas();
        SceneObject* group = Sized("Group", canvas, {200, 300});
        auto* v = group->AddComponent<VerticalLayoutGroup>();
        v->Padding = {10, 10, 20, 20};
        v->Spacing = 5;
        v->ChildControlWidth = k.controlWidth;
        v->ChildControlHeight = k.controlHeight;
        v->ChildForceExpandWidth = true;
        v->ChildForceExpandHeight = k.expandHeight;
        v->ChildAlignment = k.align;
        SceneObject* a = Sized("A", group, {40, 30});
        SceneObject* b = Sized("B", group, {40, 60});
        Element(a, -1, 50);
        Element(b, -1, 70);
        SceneObject* ignored = Sized("Ignored", group, {10, 10});
        Element(ignored, -1, 500)->IgnoreLayoutFlag = true;
        Step();
        for (auto [o, e] : {std::pair{a, k.first}, std::pair{b, k.second}}) {
            Box got = BoxOf(o);
            EXPECT_NEAR(got.left, e.left, 0.01) << k.name << " " << o->Name();
            EXPECT_NEAR(got.top, e.top, 0.01) << k.name << " " << o->Name();
            EXPECT_NEAR(got.width, e.width, 0.01) << k.name << " " << o->Name();
            EXPECT_NEAR(got.height, e.height, 0.01) << k.name << " " << o->Name();
        }
        EXPECT_NEAR(ignored->GetTransform().Size().y, 10, 0.01) << "an ignoring element keeps its size";
        Object::DestroyImmediate(canvas);
    }
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWidthAndFitterSizesToContent) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* row = Sized("Row", canvas, {400, 50});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->Spacing = 10;
    h->ChildForceExpandWidth = false;
    SceneObject* fixed = Sized("Fixed", row, {0, 0});
    Element(fixed, 100, 20);
    SceneObject* flex = Sized("Flex", row, {0, 0});
    Element(flex, 50, 20)->FlexibleWidthValue = 1;
    // A column whose height follows its content.
    SceneObject* column = Sized("Column", canvas, {120, 10});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->Padding = {0, 0, 5, 5};
    v->Spacing = 4;
    v->ChildForceExpandHeight = false;
    column->AddComponent<ContentSizeFitter>()->VerticalFit = ContentSizeFitter::EFitMode::PreferredSize;
    for (int i = 0; i < 3; ++i)
        Element(Sized("Cell", column, {0, 0}), -1, 30);
    Step();
    EXPECT_NEAR(BoxOf(fixed).width, 100, 0.01);
    EXPECT_NEAR(BoxOf(flex).left, 110, 0.01);
    EXPECT_NEAR(BoxOf(flex).width, 290, 0.01);  // 400 - 100 - 10
    EXPECT_NEAR(BoxOf(fixed).height, 50, 0.01); // controlled and expanded across
    EXPECT_NEAR(column->GetTransform().Size().y, 5 + 30 * 3 + 4 * 2 + 5, 0.01);

    // A new child is picked up at the next layout phase.
    Element(Sized("Cell", column, {0, 0}), -1, 30);
    Step();
    EXPECT_NEAR(column->GetTransform().Size().y, 5 + 30 * 4 + 4 * 3 + 5, 0.01);
}

TEST_F(LayoutTest, WrappedTextAsksForMoreHeightWhenNarrow) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* column = Sized("Column", canvas, {1000, 10});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->ChildForceExpandHeight = false;
    column->AddComponent<ContentSizeFitter>()->VerticalFit = ContentSizeFitter::EFitMode::PreferredSize;
    auto* label = SceneObject::Create("Label", column)->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("A sentence long enough to need two lines in a narrow column of text.");
    Step();
    float wide = column->GetTransform().Size().y;
    EXPECT_GT(wide, 15);
    EXPECT_LT(wide, 30) << "one line";
    column->GetTransform().SetSizeDelta({200, column->GetTransform().SizeDelta().y});
    Step();
    float narrow = column->GetTransform().Size().y;
    EXPECT_GT(narrow, wide * 3.5f) << "four or more lines";
    EXPECT_GT(label->PreferredWidth(), 400);
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* parent = Sized("Parent", canvas, {400, 100});
    SceneObject* a = Sized("A", parent, {200, 10});
    auto* fa = a->AddComponent<AspectRatioFitter>();
    fa->AspectMode = AspectRatioFitter::EAspectMode::WidthControlsHeight;
    fa->AspectRatio = 2;
    SceneObject* b = Sized("B", parent, {10, 10});
    auto* fb = b->AddComponent<AspectRatioFitter>();
    fb->AspectMode = AspectRatioFitter::EAspectMode::FitInParent;
    fb->AspectRatio = 2;
    SceneObject* c = Sized("C", parent, {10, 10});
    auto* fc = c->AddComponent<AspectRatioFitter>();
    fc->AspectMode = AspectRatioFitter::EAspectMode::EnvelopeParent;
    fc->AspectRatio = 2;
    Step();
    EXPECT_NEAR(a->GetTransform().Size().y, 100, 0.01);
    EXPECT_NEAR(b->GetTransform().Size().x, 200, 0.01);
    EXPECT_NEAR(b->GetTransform().Size().y, 100, 0.01);
    EXPECT_NEAR(c->GetTransform().Size().x, 400, 0.01);
    EXPECT_NEAR(c->GetTransform().Size().y, 200, 0.01);
}

TEST_F(LayoutTest, OnlyMarkedRootsAreRebuiltAndForcedUpdatesApplyAtOnce) {
    SceneObject* canvas = MakeCanvas();
    Text* labels[2];
    SceneObject* columns[2];
    for (int i = 0; i < 2; ++i) {
        columns[i] = Sized("Column", canvas, {300, 10});
        columns[i]->AddComponent<VerticalLayoutGroup>()->ChildForceExpandHeight = false;
        columns[i]->AddComponent<ContentSizeFitter>()->VerticalFit =
            ContentSizeFitter::EFitMode::PreferredSize;
        labels[i] = SceneObject::Create("Label", columns[i])->AddComponent<Text>();
        labels[i]->SetText("Short");
    }
    Step(3);
    long before = LayoutRebuilder::RebuildCount();
    Step(5);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before) << "nothing changed, nothing rebuilt";

    labels[0]->SetText(
        "A much longer text that wraps over several lines in a column three hundred wide, at least three.");
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1);
    float oldHeight = columns[0]->GetTransform().Size().y;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 1);
    EXPECT_GT(columns[0]->GetTransform().Size().y, oldHeight * 2);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0);

    // An explicit mark on an object inside a group rebuilds from the group.
    LayoutRebuilder::MarkLayoutForRebuild(labels[1]->GetSceneObject());
    Step();
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 2);
}

TEST_F(LayoutTest, WorldCornersFollowAnchorsPivotAndCanvasOrigin) {
    SceneObject* canvas = MakeCanvas(); // 1280x720 at scale 1
    Step();
    SceneObject* o = SceneObject::Create("Box", canvas);
    Transform& t = o->GetTransform();
    t.SetAnchors({1, 1}, {1, 1});
    t.SetPivot({1, 1});
    t.SetSizeDelta({100, 50});
    t.SetAnchoredPosition({-10, -20});
    Vector3 c[4];
    t.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 1170, 1e-3); // bottom-left
    EXPECT_NEAR(c[0].y, 650, 1e-3);
    EXPECT_NEAR(c[2].x, 1270, 1e-3); // top-right
    EXPECT_NEAR(c[2].y, 700, 1e-3);
    t.SetSizeWithCurrentAnchors(Transform::Axis::Horizontal, 300);
    EXPECT_NEAR(t.Size().x, 300, 1e-3);
    auto* cv = canvas->GetComponent<Canvas>();
    Vector2 s = cv->WorldToScreen({1270, 700});
    EXPECT_NEAR(s.x, 1270, 1e-3);
    EXPECT_NEAR(s.y, 20, 1e-3);
}

} // namespace
