// Dialogs, toasts, busy buttons and the rounded shapes they are drawn with.
#include "UITestSupport.h"

#include "Gallery.h"
#include "Orvana/Localization/LocalizationManager.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/Dropdown.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/ModalDialog.h"
#include "Orvana/UI/RoundedBox.h"
#include "Orvana/UI/Selectables.h"
#include "Orvana/UI/Spinner.h"
#include "Orvana/UI/Toast.h"
#include "Orvana/UI/UIPalette.h"

#include <cmath>

using namespace Orvana;
using namespace Orvana::UI;
using OrvanaUITest::CenterOf;
using OrvanaUITest::UITest;
using Platform::EKey;
using Platform::EKeyModifier;

namespace {

using Orvana::UI::Text;

SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    Transform& t = o->GetTransform();
    t.SetAnchors({0, 1}, {0, 1});
    t.SetPivot({0, 1});
    t.SetSizeDelta(size);
    t.SetAnchoredPosition({pos.x, -pos.y});
    return o;
}

Button* MakeButton(SceneObject* parent, const std::string& name, Vector2 pos, int* clicks) {
    SceneObject* o = Box(name, parent, pos, {160, 48});
    auto* bg = o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->TargetGraphic = bg;
    SceneObject* label = SceneObject::Create("Label", o);
    label->GetTransform().StretchToParent();
    auto* t = label->AddComponent<Text>();
    t->SetText(name);
    t->SetColor({0, 0, 0, 1});
    t->SetAlignment(ETextAnchor::MiddleCenter);
    if (clicks) b->OnClick.Add([clicks] { ++*clicks; });
    return b;
}

class PopupTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    SceneObject* canvas = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(PopupTest, DialogKeepsInputInsideAndGivesTheFocusBack) {
    int behindClicks = 0;
    Button* behind = MakeButton(canvas, "Behind", {40, 40}, &behindClicks);
    MakeButton(canvas, "Other", {40, 120}, nullptr);
    Step();
    behind->Select();
    int choice = -2;
    ModalDialog* dialog = ModalDialog::Show("Leave the group?", "You can apply again later.",
                                            {"Leave", "Stay"}, [&](int c) { choice = c; });
    ASSERT_TRUE(dialog);
    Step(2);
    EXPECT_EQ(ModalDialog::Top(), dialog);
    ASSERT_EQ(dialog->Buttons().size(), 2u);
    SceneObject* leave = dialog->Buttons()[0].Get();
    SceneObject* stay = dialog->Buttons()[1].Get();
    EXPECT_EQ(events->CurrentSelectedObject(), leave) << "the first button takes the focus";

    // Tab and Shift+Tab go round the dialog's own buttons only.
    struct Move {
        EKeyModifier mods;
        SceneObject* expected;
    } moves[] = {{EKeyModifier::None, stay},
                 {EKeyModifier::None, leave},
                 {EKeyModifier::Shift, stay},
                 {EKeyModifier::Shift, leave}};
    for (const Move& m : moves) {
        Key(EKey::Tab, m.mods);
        Step();
        EXPECT_EQ(events->CurrentSelectedObject(), m.expected);
    }

    // The backdrop takes a click meant for the button behind.
    Vector2 c = CenterOf(behind->GetSceneObject());
    ClickAt(c.x, c.y);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(dialog->IsOpen());

    // Escape closes it without a choice; the focus goes back where it was.
    Key(EKey::Escape);
    Step(2);
    EXPECT_EQ(choice, -1);
    EXPECT_EQ(ModalDialog::Top(), nullptr);
    EXPECT_EQ(events->CurrentSelectedObject(), behind->GetSceneObject());
    EXPECT_EQ(canvas->Find("Dialog"), nullptr) << "a dialog made by Show is destroyed when closed";
    ClickAt(c.x, c.y);
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(PopupTest, DialogButtonsReportTheirIndex) {
    int choice = -2;
    ModalDialog::Show("Delete?", "", {"Delete", "Cancel"}, [&](int c) { choice = c; });
    Step(2);
    ModalDialog* dialog = ModalDialog::Top();
    ASSERT_TRUE(dialog);
    Vector2 c = CenterOf(dialog->Buttons()[1].Get());
    ClickAt(c.x, c.y);
    EXPECT_EQ(choice, 1);
    EXPECT_FALSE(ModalDialog::Top());
    // Enter on the focused default button chooses it.
    ModalDialog::Show("Delete?", "", {"Delete", "Cancel"}, [&](int c) { choice = c; });
    Step(2);
    Key(EKey::Return);
    Step();
    EXPECT_EQ(choice, 0);
}

TEST_F(PopupTest, DialogDimsTheScreenAndStaysOnIt) {
    AttachRenderer(800, 600);
    Box("Panel", canvas, {0, 0}, {800, 600})->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    Step();
    EXPECT_EQ(renderer->ReadPixels().At(20, 20).R, 255);
    ModalDialog::Show("A long title that has to wrap on a narrow screen", "Message", {"OK"});
    Step(3);
    auto img = renderer->ReadPixels();
    EXPECT_LT(img.At(20, 20).R, 140) << "dimmed behind the dialog";
    ModalDialog* dialog = ModalDialog::Top();
    ASSERT_TRUE(dialog && dialog->Panel);
    Rect panel = dialog->Panel->GetTransform().WorldRect();
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.xMax(), 800);
    EXPECT_GT(panel.height, 100) << "sized by its content";
    // The panel is the palette's surface.
    Vector2 inside = CenterOf(dialog->Panel.Get());
    auto px = img.At(int(inside.x) - 200, int(inside.y));
    Render::Color surface = DrawContext::ToRender(UIPalette::Current().Surface);
    EXPECT_EQ(px.R, surface.R);
    EXPECT_EQ(px.G, surface.G);
}

TEST_F(PopupTest, BusyButtonIgnoresPressesAndShowsASpinner) {
    AttachRenderer(400, 200);
    int clicks = 0;
    Button* b = MakeButton(canvas, "Send", {40, 40}, &clicks);
    Step();
    b->SetBusy(true);
    Step(2);
    ASSERT_TRUE(b->BusySpinner());
    Vector2 c = CenterOf(b->GetSceneObject());
    ClickAt(c.x, c.y);
    Key(EKey::Return);
    Step();
    b->Press();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b->IsInteractable()) << "busy is not disabled: it keeps its colours and focus";
    auto* label = b->GetSceneObject()->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->DrawColor().a, 0);
    // The spinner turns: two frames a step apart draw different pictures.
    int head = b->BusySpinner()->Head();
    auto before = renderer->ReadPixels();
    Step(6);
    EXPECT_NE(b->BusySpinner()->Head(), head);
    auto after = renderer->ReadPixels();
    int differing = 0;
    for (int y = 40; y < 88; ++y)
        for (int x = 40; x < 200; ++x)
            differing += before.At(x, y).R != after.At(x, y).R;
    EXPECT_GT(differing, 10);

    b->SetBusy(false);
    Step(2);
    EXPECT_FALSE(b->BusySpinner());
    EXPECT_EQ(label->DrawColor().a, 1);
    ClickAt(c.x, c.y);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupTest, ToastShowsReplacesAndGoesAway) {
    AttachRenderer(800, 600);
    Toast* first = Toast::Show("Saved");
    ASSERT_TRUE(first);
    Toast* second = Toast::Show("Could not reach the server", Toast::EKind::Error, 1);
    EXPECT_EQ(Toast::Current(), second);
    Step(2);
    EXPECT_EQ(canvas->ChildCount(), 1) << "the new toast replaced the old";
    Rect r = second->GetTransform().WorldRect();
    EXPECT_NEAR(r.center().x, 400, 1);
    EXPECT_GT(r.y, 0);
    EXPECT_LT(r.yMax(), 200) << "at the bottom";
    Step(120); // past its second and the fade
    EXPECT_EQ(Toast::Current(), nullptr);
    EXPECT_EQ(canvas->ChildCount(), 0);

    // A click dismisses it early.
    Toast* third = Toast::Show("Tap to close", Toast::EKind::Info, 30);
    Step(2);
    Vector2 c = CenterOf(third->GetSceneObject());
    ClickAt(c.x, c.y);
    Step(30);
    EXPECT_EQ(Toast::Current(), nullptr);
}

TEST_F(PopupTest, RoundedShapesFillCircleAndRing) {
    AttachRenderer(200, 100);
    auto* circle = Box("Circle", canvas, {10, 10}, {40, 40})->AddComponent<RoundedBox>();
    circle->Radius = 20;
    circle->SetColor({1, 0, 0, 1});
    auto* ring = Box("Ring", canvas, {100, 10}, {40, 40})->AddComponent<RoundedBox>();
    ring->Radius = 20;
    ring->BorderWidth = 3;
    ring->BorderColor = {0, 1, 0, 1};
    ring->FillCenter = false;
    Step();
    auto img = renderer->ReadPixels();
    // Red on the white background: green stays only where nothing is drawn.
    EXPECT_EQ(img.At(30, 30).G, 0) << "centre";
    EXPECT_EQ(img.At(11, 11).G, 255) << "outside the corner's curve";
    EXPECT_EQ(img.At(30, 11).G, 0) << "top edge";
    int partial = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x)
            partial += img.At(x, y).G > 0 && img.At(x, y).G < 255;
    EXPECT_GT(partial, 40) << "smoothed edges";
    EXPECT_EQ(img.At(120, 30).R, 255) << "a ring leaves its middle";
    EXPECT_EQ(img.At(101, 30).R, 0) << "the ring's left side";
    EXPECT_EQ(img.At(101, 11).R, 255);
}

} // namespace

namespace {

TEST_F(PopupTest, FocusRingFollowsKeyboardFocusOnly) {
    AttachRenderer(400, 300);
    Box("Back", canvas, {0, 0}, {400, 300})->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    Button* a = MakeButton(canvas, "A", {40, 40}, nullptr);
    Button* b = MakeButton(canvas, "B", {40, 140}, nullptr);
    Step();
    Vector2 ca = CenterOf(a->GetSceneObject());
    ClickAt(ca.x, ca.y);
    EXPECT_EQ(events->CurrentSelectedObject(), a->GetSceneObject());
    EXPECT_FALSE(events->FocusRingObject()) << "no ring after a click";

    Key(EKey::Tab);
    Step(2);
    ASSERT_EQ(events->CurrentSelectedObject(), b->GetSceneObject());
    ASSERT_TRUE(events->FocusRingObject());
    // The ring surrounds the button just outside its edge, in the palette's focus colour, with
    // at least 3:1 against the white behind it.
    auto img = renderer->ReadPixels();
    Render::Color ring = DrawContext::ToRender(UIPalette::Current().FocusRing);
    auto at = img.At(100, 138); // above B's top edge (B spans y 140..188)
    EXPECT_EQ(at.B, ring.B);
    EXPECT_EQ(at.R, ring.R);
    EXPECT_NE(img.At(100, 38).R, ring.R) << "nothing round A";
    auto lum = [](Render::Color c) {
        auto ch = [](std::uint8_t v) {
            float f = v / 255.f;
            return f <= 0.04045f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * ch(c.R) + 0.7152f * ch(c.G) + 0.0722f * ch(c.B);
    };
    EXPECT_GE((1 + 0.05f) / (lum(ring) + 0.05f), 3);

    // The ring goes with the focus, and a pointer press hides it.
    Key(EKey::Tab, EKeyModifier::Shift);
    Step(2);
    EXPECT_EQ(events->CurrentSelectedObject(), a->GetSceneObject());
    img = renderer->ReadPixels();
    EXPECT_EQ(img.At(100, 38).R, ring.R);
    ClickAt(ca.x, ca.y);
    EXPECT_FALSE(events->FocusRingObject());
}

// Parts the kit places by a world point land on their owner (or the window's middle) while the
// interface is mirrored, where every authored rect has moved to the other side.
TEST_F(PopupTest, MirroredInterfacePlacesPopupsAndTheRingOnTheirOwners) {
    auto& loc = Localization::LocalizationManager::Shared();
    loc.Clear();
    loc.AddTable("Key,en,ar\nHello,Hello,مرحبا\n", "test");
    loc.SetLanguages({{"en", "English"}, {"ar", "العربية"}});
    loc.SetCurrentLanguage("ar");
    AttachRenderer(600, 400);
    Button* a = MakeButton(canvas, "A", {40, 40}, nullptr);
    SceneObject* o = Box("Dropdown", canvas, {40, 140}, {200, 30});
    o->AddComponent<Image>();
    auto* d = o->AddComponent<Dropdown>();
    d->AddOptions({"Alpha", "Beta", "Gamma"});
    Step(2);
    Rect own = a->GetTransform().WorldRect(), window = canvas->GetTransform().WorldRect();
    ASSERT_GT(own.x, window.center().x) << "the button moved to the right";

    Key(EKey::Tab);
    Step(2);
    ASSERT_EQ(events->CurrentSelectedObject(), a->GetSceneObject());
    ASSERT_TRUE(events->FocusRingObject());
    Rect ring = events->FocusRingObject()->GetTransform().WorldRect();
    EXPECT_NEAR(ring.center().x, own.center().x, 0.5f);
    EXPECT_NEAR(ring.center().y, own.center().y, 0.5f);
    EXPECT_GT(ring.width, own.width);

    d->Show();
    Step(2);
    ASSERT_TRUE(d->ListObject());
    Rect box = o->GetTransform().WorldRect(), list = d->ListObject()->GetTransform().WorldRect();
    EXPECT_NEAR(list.x, box.x, 0.5f) << "the list hangs under its control";
    EXPECT_NEAR(list.xMax(), box.xMax(), 0.5f);
    EXPECT_NEAR(list.yMax(), box.y, 0.5f);
    d->Hide();

    Toast* toast = Toast::Show("Saved");
    ModalDialog* dialog = ModalDialog::Show("Title", "Message", {"OK"});
    Step(2);
    ASSERT_TRUE(toast);
    ASSERT_TRUE(dialog);
    EXPECT_NEAR(toast->GetTransform().WorldRect().center().x, window.center().x, 0.5f);
    EXPECT_NEAR(dialog->Panel->GetTransform().WorldRect().center().x, window.center().x, 0.5f);
    dialog->Close(0);
    Step();
    loc.Clear();
}

} // namespace
