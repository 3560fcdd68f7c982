#include "UITestSupport.h"

#include "Gallery.h"
#include "Orvana/Core/Resources.h"
#include "Orvana/Core/SceneManager.h"
#include "Orvana/Localization/LocalizationManager.h"
#include "Orvana/Platform/Clipboard.h"
#include "Orvana/Render/ImageIO.h"
#include "Orvana/Text/TextLayout.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/Dropdown.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/InputField.h"
#include "Orvana/UI/KeepLeftToRight.h"
#include "Orvana/UI/LocalizedText.h"
#include "Orvana/UI/ScrollRect.h"
#include "Orvana/UI/Scrollbar.h"
#include "Orvana/UI/Selectables.h"
#include "Orvana/UI/TextLinks.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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
    t.SetAnchoredPosition({pos.x, -pos.y}); // pos: from the canvas's top-left, y down
    return o;
}

struct Scene {
    SceneObject* canvas;
    EventSystem* events;
};
Scene MakeScene() {
    SceneObject* c = SceneObject::Create("Canvas");
    c->AddComponent<Canvas>();
    auto* es = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    return {c, es};
}

// Records the pointer calls it receives.
class Probe : public Component,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    std::vector<std::string> calls;
    void OnPointerEnter(PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { calls.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

InputField* MakeField(SceneObject* parent, const std::string& name, float y) {
    SceneObject* o = Box(name, parent, {20, y}, {300, 40});
    o->AddComponent<Image>();
    auto* f = o->AddComponent<InputField>();
    SceneObject* t = SceneObject::Create("Text", o);
    t->GetTransform().StretchToParent();
    auto* text = t->AddComponent<Text>();
    text->SetColor(Color::Black());
    text->RaycastTarget = false;
    f->TextComponent = text;
    return f;
}

// A 200x30 drop-down at (100, 100) with the options Alpha, Beta and Gamma.
Dropdown* MakeDropdown(SceneObject* parent) {
    SceneObject* o = Box("Dropdown", parent, {100, 100}, {200, 30});
    o->AddComponent<Image>();
    auto* d = o->AddComponent<Dropdown>();
    SceneObject* cap = SceneObject::Create("Caption", o);
    cap->GetTransform().StretchToParent();
    d->CaptionText = cap->AddComponent<Text>();
    d->AddOptions({"Alpha", "Beta", "Gamma"});
    return d;
}

using WidgetTest = UITest;
using EventTest = UITest;

TEST_F(EventTest, PointerSequenceDragThresholdAndTopmostHit) {
    auto s = MakeScene();
    SceneObject* under = Box("Under", s.canvas, {100, 100}, {200, 200});
    under->AddComponent<Image>();
    auto* probe = under->AddComponent<Probe>();
    SceneObject* over = Box("Over", s.canvas, {150, 150}, {50, 50});
    over->AddComponent<Image>()->RaycastTarget = false; // lets the pointer through
    Step();
    EXPECT_EQ(EventSystem::RaycastTop({160, 160}), under);
    over->GetComponent<Image>()->RaycastTarget = true;
    EXPECT_EQ(EventSystem::RaycastTop({160, 160}), over) << "the later sibling draws on top";
    EXPECT_EQ(EventSystem::RaycastTop({110, 110}), under);
    EXPECT_EQ(EventSystem::RaycastTop({10, 10}), nullptr);

    Move(110, 110);
    Down(110, 110);
    Move(115, 110); // under the drag threshold
    Up(115, 110);
    Step();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"enter", "down", "up", "click"}));
    probe->calls.clear();
    Down(110, 110);
    Move(130, 110);
    Move(140, 110);
    Up(140, 110);
    Move(10, 10);
    Step();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end", "exit"}))
        << "a drag is not a click";
}

TEST_F(EventTest, MasksClipHitsAndSyntheticClicksRunTheSameHandlers) {
    auto s = MakeScene();
    SceneObject* view = Box("View", s.canvas, {0, 0}, {100, 100});
    view->AddComponent<RectMask2D>();
    SceneObject* inside = Box("Inside", view, {0, 50}, {100, 200}); // half of it hangs below the view
    inside->AddComponent<Image>();
    auto* button = inside->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    Step();
    EXPECT_EQ(EventSystem::RaycastTop({50, 75}), inside);
    EXPECT_EQ(EventSystem::RaycastTop({50, 150}), nullptr) << "outside the mask";
    EXPECT_EQ(EventSystem::Click(inside), inside);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    EventSystem::Click(inside);
    EXPECT_EQ(clicks, 1) << "a disabled button ignores clicks";
    button->SetInteractable(true);
    Object::DestroyImmediate(s.events->GetSceneObject());
    EXPECT_EQ(EventSystem::Click(inside), inside) << "works without an event system";
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnUnlessSwitchingOffIsAllowed) {
    auto s = MakeScene();
    auto* group = s.canvas->AddComponent<ToggleGroup>();
    Toggle* t[3];
    std::vector<std::pair<int, bool>> heard;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = Box("T" + std::to_string(i), s.canvas, {10, 10.f + 40 * i}, {100, 30});
        o->AddComponent<Image>();
        t[i] = o->AddComponent<Toggle>();
        t[i]->SetIsOnWithoutNotify(i == 0);
        t[i]->SetGroup(group);
        t[i]->OnValueChanged.Add([&heard, i](bool on) { heard.push_back({i, on}); });
    }
    Step();
    EventSystem::Click(t[1]->GetSceneObject());
    EXPECT_FALSE(t[0]->IsOn());
    EXPECT_TRUE(t[1]->IsOn());
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    heard.clear();
    EventSystem::Click(t[1]->GetSceneObject());
    EXPECT_TRUE(t[1]->IsOn()) << "the last one on stays on";
    EXPECT_TRUE(heard.empty());
    group->AllowSwitchOff = true;
    EventSystem::Click(t[1]->GetSceneObject());
    EXPECT_FALSE(t[1]->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    t[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{1, false}}));
    group->SetAllTogglesOff(true);
    EXPECT_FALSE(t[2]->IsOn());
    group->UnregisterToggle(t[0]);
    t[0]->SetIsOn(true);
    t[1]->SetIsOn(true);
    EXPECT_TRUE(t[0]->IsOn()) << "unregistered toggles are left alone";
}

TEST_F(WidgetTest, SliderClampsRoundsNotifiesAndFollowsThePointer) {
    auto s = MakeScene();
    SceneObject* o = Box("Slider", s.canvas, {100, 100}, {200, 20});
    o->AddComponent<Image>();
    SceneObject* fill = SceneObject::Create("Fill", o);
    fill->GetTransform().StretchToParent();
    SceneObject* handle = SceneObject::Create("Handle", o);
    handle->GetTransform().SetSizeDelta({10, 20});
    auto* slider = o->AddComponent<Slider>();
    slider->FillRect = fill;
    slider->HandleRect = handle;
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> heard;
    slider->OnValueChanged.Add([&](float v) { heard.push_back(v); });
    slider->SetValue(3.6f);
    slider->SetValueWithoutNotify(7);
    slider->SetValue(25);
    slider->SetValue(10);
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(fill->GetTransform().AnchorMax().x, 1);
    EXPECT_FLOAT_EQ(handle->GetTransform().AnchorMin().x, 1);
    Step();
    Move(150, 110);
    Down(150, 110); // a quarter along
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 3); // 2.5 rounds to the nearest whole number
    EXPECT_NEAR(fill->GetTransform().AnchorMax().x, 0.3, 1e-5);
    Move(290, 110);
    Step();
    Up(290, 110);
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
}

TEST_F(WidgetTest, InputFieldEditsWithKeysSelectionAndClipboard) {
    auto s = MakeScene();
    InputField* f = MakeField(s.canvas, "Field", 20);
    std::vector<std::string> changes;
    f->OnValueChanged.Add([&](std::string v) { changes.push_back(v); });
    Step();
    f->ActivateInputField();
    EXPECT_TRUE(f->IsFocused());
    EXPECT_EQ(s.events->CurrentSelectedObject(), f->GetSceneObject());
    Type("Hello wörld");
    Step();
    EXPECT_EQ(f->GetText(), "Hello wörld");
    EXPECT_EQ(f->TextComponent->GetText(), "Hello wörld");
    for (int i = 0; i < 5; ++i)
        Key(EKey::Left, EKeyModifier::Shift);
    Key(EKey::C, EKeyModifier::Ctrl);
    Step();
    EXPECT_EQ(f->SelectedText(), "wörld");
    EXPECT_EQ(Platform::Clipboard::GetText(), "wörld");
    Key(EKey::X, EKeyModifier::Ctrl);
    Key(EKey::Backspace);
    Key(EKey::Home);
    Key(EKey::V, EKeyModifier::Ctrl);
    Type("!");
    Step();
    EXPECT_EQ(f->GetText(), "wörld!Hello");
    Key(EKey::A, EKeyModifier::Ctrl);
    Key(EKey::Delete);
    Step();
    EXPECT_EQ(f->GetText(), "");
    EXPECT_EQ(changes.back(), "");
    EXPECT_GE(changes.size(), 5u);

    // A limit counts characters, and single-line fields drop line breaks.
    f->CharacterLimit = 4;
    Type("ab\ncdé");
    Step();
    EXPECT_EQ(f->GetText(), "abcd");
    f->CharacterLimit = 0;

    // Passwords show stars and are not copied out.
    f->ContentType = InputField::EContentType::Password;
    f->SetText("sécret");
    EXPECT_EQ(f->DisplayText(), "******");
    Platform::Clipboard::SetText("before");
    Key(EKey::A, EKeyModifier::Ctrl);
    Key(EKey::C, EKeyModifier::Ctrl);
    Step();
    EXPECT_EQ(Platform::Clipboard::GetText(), "before");

    f->ContentType = InputField::EContentType::IntegerNumber;
    f->SetText("");
    Type("-12a3.4-");
    Step();
    EXPECT_EQ(f->GetText(), "-1234");
}

TEST_F(WidgetTest, InputFieldRecordsHowEachEditEnded) {
    auto s = MakeScene();
    InputField* a = MakeField(s.canvas, "A", 20);
    InputField* b = MakeField(s.canvas, "B", 80);
    InputField* notes = MakeField(s.canvas, "Notes", 140);
    notes->LineType = InputField::ELineType::MultiLineNewline;
    std::vector<std::string> ended;
    a->OnEndEdit.Add([&](std::string v) { ended.push_back("a:" + v); });
    b->OnEndEdit.Add([&](std::string v) { ended.push_back("b:" + v); });
    Step();
    ClickAt(100, 40);
    EXPECT_TRUE(a->IsFocused());
    Type("one");
    Key(EKey::Tab);
    Step();
    EXPECT_FALSE(a->IsFocused());
    EXPECT_EQ(a->LastEndEditReason(), InputField::EEndEditReason::Tab);
    EXPECT_TRUE(b->IsFocused());
    Type("two");
    Key(EKey::Return);
    Step();
    EXPECT_TRUE(EventSystem::GetKeyDown(EKey::Return));
    EXPECT_EQ(b->LastEndEditReason(), InputField::EEndEditReason::Enter);
    EXPECT_FALSE(b->IsFocused());
    Key(EKey::Tab, EKeyModifier::Shift);
    Step();
    EXPECT_TRUE(a->IsFocused()) << "Shift+Tab goes back";
    Key(EKey::Escape);
    Step();
    EXPECT_EQ(a->LastEndEditReason(), InputField::EEndEditReason::Escape);
    a->ActivateInputField();
    ClickAt(900, 600); // nothing there
    EXPECT_EQ(a->LastEndEditReason(), InputField::EEndEditReason::FocusLost);
    EXPECT_EQ(ended, (std::vector<std::string>{"a:one", "b:two", "a:one", "a:one"}));

    notes->ActivateInputField();
    Type("x");
    Key(EKey::Return);
    Type("y");
    Step();
    EXPECT_EQ(notes->GetText(), "x\ny");
    EXPECT_TRUE(notes->IsFocused());
    notes->DeactivateInputField();
    EXPECT_FALSE(notes->IsFocused());
}

TEST_F(WidgetTest, EmptyFieldCaretStandsAtTheStartItsPlaceholderReadsFrom) {
    auto& r = AttachRenderer(400, 100);
    auto s = MakeScene();
    InputField* f = MakeField(s.canvas, "F", 20);
    f->CaretBlinkRate = 0;
    f->PaletteColors = false;
    f->CaretColor = {1, 0, 0, 1};
    SceneObject* p = SceneObject::Create("Placeholder", f->GetSceneObject());
    p->GetTransform().StretchToParent();
    auto* hint = p->AddComponent<Text>();
    hint->SetColor({0.8f, 0.8f, 0.8f, 1});
    f->Placeholder = hint;
    f->ActivateInputField();
    // Columns of the field's box that hold a red pixel.
    auto caretColumns = [&] {
        Step();
        Render::Image img = r.ReadPixels();
        std::vector<int> cols;
        for (int x = 0; x < 400; ++x)
            for (int y = 20; y < 60; ++y)
                if (img.At(x, y) == (Render::Color{255, 0, 0, 255})) {
                    cols.push_back(x);
                    break;
                }
        return cols;
    };
    for (auto [text, rightToLeft] : {std::pair{"Your name", false}, std::pair{"اسمك", true}}) {
        hint->SetText(text);
        auto cols = caretColumns();
        ASSERT_FALSE(cols.empty()) << text;
        if (rightToLeft)
            EXPECT_GE(cols.front(), 315) << "at the right edge";
        else
            EXPECT_LE(cols.back(), 22) << "at the left edge";
    }
    f->TextComponent->SetAlignment(ETextAnchor::UpperLeft);
    auto cols = caretColumns();
    ASSERT_FALSE(cols.empty());
    EXPECT_LE(cols.back(), 22) << "an explicit left stays left";
}

TEST_F(WidgetTest, InputFieldPlacesTheCaretWhereClickedAndSelectsByDrag) {
    auto s = MakeScene();
    InputField* f = MakeField(s.canvas, "F", 20);
    f->SetText("abcdefghij");
    Step();
    const auto* layout = f->TextComponent->Layout();
    float xOfE = 20 + layout->CaretX(4);
    ClickAt(xOfE + 1, 40);
    EXPECT_EQ(f->CaretPosition(), 4);
    float xOfH = 20 + layout->CaretX(7);
    Move(xOfE + 1, 40);
    Down(xOfE + 1, 40);
    Move(xOfH + 1, 40);
    Move(xOfH + 1, 41);
    Up(xOfH + 1, 41);
    Step();
    EXPECT_EQ(f->SelectedText(), "efg");
    Key(EKey::Right, EKeyModifier::Shift);
    Step();
    EXPECT_EQ(f->SelectedText(), "efgh");
}

TEST_F(WidgetTest, DropdownOpensChoosesAndClosesOnOutsideClick) {
    auto s = MakeScene();
    auto* d = MakeDropdown(s.canvas);
    std::vector<int> heard;
    d->OnValueChanged.Add([&](int v) { heard.push_back(v); });
    Step();
    EXPECT_EQ(d->CaptionText->GetText(), "Alpha");
    ClickAt(150, 115);
    ASSERT_TRUE(d->IsExpanded());
    ASSERT_EQ(d->ItemCount(), 3);
    Vector2 gamma = CenterOf(d->Item(2));
    EXPECT_GT(gamma.y, 130) << "the list opens below the control";
    ClickAt(gamma.x, gamma.y);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 2);
    EXPECT_EQ(d->CaptionText->GetText(), "Gamma");
    EXPECT_EQ(heard, std::vector<int>{2});

    ClickAt(150, 115);
    ASSERT_TRUE(d->IsExpanded());
    ClickAt(1000, 600);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 2);

    d->Options[2].Text = "Delta";
    d->RefreshShownValue();
    EXPECT_EQ(d->CaptionText->GetText(), "Delta");
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(WidgetTest, HighlightTransitionColoursFollowTheStateAndStartWithoutFading) {
    auto s = MakeScene();
    SceneObject* o = Box("Chip", s.canvas, {0, 0}, {100, 40});
    auto* img = o->AddComponent<Image>();
    auto* toggle = o->AddComponent<Toggle>();
    toggle->Transition = Selectable::ETransition::None;
    auto* ht = o->AddComponent<HighlightTransition>();
    // Written after the transition was enabled, as theme presets beside it do.
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1},
        grey{0.5f, 0.5f, 0.5f, 1};
    ht->NormalColor = red;
    ht->HighlightedColor = green;
    ht->SelectedColor = yellow;
    ht->ActiveColor = blue;
    ht->DisabledColor = grey;
    Step();
    EXPECT_EQ(img->GetColor(), red) << "no fade in from the defaults";
    ht->FadeDuration = 0;
    Move(50, 20);
    Step();
    EXPECT_EQ(img->GetColor(), green) << "hovered";
    ClickAt(50, 20);
    ASSERT_TRUE(toggle->IsOn());
    EXPECT_EQ(img->GetColor(), blue) << "on wins over the pointer";
    Move(500, 500);
    Step();
    EXPECT_EQ(img->GetColor(), blue);
    toggle->SetIsOn(false);
    Step();
    EXPECT_EQ(img->GetColor(), yellow) << "off and still selected";
    toggle->SetInteractable(false);
    Step();
    EXPECT_EQ(img->GetColor(), grey);
}

TEST_F(WidgetTest, LongDropdownListScrollsMarksTheChoiceAndKeepsInTheWindow) {
    auto s = MakeScene();
    auto* d = MakeDropdown(s.canvas);
    d->ClearOptions();
    for (int i = 0; i < 40; ++i)
        d->AddOptions({"Member " + std::to_string(i)});
    d->MaxListHeight = 200;
    d->SetValueWithoutNotify(3);
    Step();
    d->Select();
    d->Show();
    Step();
    ASSERT_TRUE(d->IsExpanded());
    Rect list = d->ListObject()->GetTransform().WorldRect();
    EXPECT_LE(list.height, 200);
    EXPECT_GE(list.y, 0) << "inside the window";
    auto* scroll = d->ListObject()->GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll);
    for (int i = 0; i < d->ItemCount(); ++i)
        EXPECT_EQ(d->Item(i)->Find("Item Checkmark") != nullptr, i == 3) << i;
    // Keys move the highlight, and the list scrolls to keep it in view.
    for (int i = 0; i < 20; ++i)
        Key(EKey::Down);
    Step();
    EXPECT_EQ(d->HighlightedIndex(), 23);
    Rect row = d->Item(23)->GetTransform().WorldRect();
    EXPECT_GE(row.y, list.y - 0.5f);
    EXPECT_LE(row.yMax(), list.yMax() + 0.5f);
    Key(EKey::Home);
    Step();
    EXPECT_GE(d->Item(0)->GetTransform().WorldRect().yMax(), list.yMax() - 3);
    // A control near the bottom of the window opens its list upwards.
    d->Hide();
    d->GetTransform().SetAnchoredPosition({100, -650});
    Step();
    d->Show();
    Step();
    Rect up = d->ListObject()->GetTransform().WorldRect();
    EXPECT_GE(up.y, d->GetTransform().WorldRect().yMax() - 0.5f);
    EXPECT_LE(up.yMax(), 720);
}

TEST_F(WidgetTest, DropdownListFollowsArrowsAndEnterChooses) {
    auto s = MakeScene();
    auto* d = MakeDropdown(s.canvas);
    std::vector<int> heard;
    d->OnValueChanged.Add([&](int v) { heard.push_back(v); });
    Step();
    auto press = [&](EKey key) {
        Key(key);
        Step();
    };
    auto itemColor = [&](int i) { return d->Item(i)->GetComponent<Image>()->GetColor(); };

    ClickAt(150, 115);
    ASSERT_TRUE(d->IsExpanded());
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedObject(), d->GetSceneObject());
    EXPECT_EQ(d->HighlightedIndex(), 0) << "starts at the current choice";
    press(EKey::Down);
    press(EKey::Down);
    press(EKey::Down);
    EXPECT_EQ(d->HighlightedIndex(), 2) << "stops at the last option";
    press(EKey::Up);
    EXPECT_EQ(d->HighlightedIndex(), 1);
    EXPECT_EQ(itemColor(1), d->ItemHighlightColor);
    EXPECT_EQ(itemColor(0), d->ItemColor);
    EXPECT_EQ(d->Value(), 0) << "moving does not choose";
    press(EKey::Return);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 1);
    EXPECT_EQ(d->CaptionText->GetText(), "Beta");
    EXPECT_EQ(heard, std::vector<int>{1});

    // Enter on the closed control opens it at the choice; Escape leaves without choosing.
    press(EKey::Return);
    ASSERT_TRUE(d->IsExpanded());
    EXPECT_EQ(d->HighlightedIndex(), 1);
    press(EKey::Home);
    EXPECT_EQ(d->HighlightedIndex(), 0);
    press(EKey::End);
    EXPECT_EQ(d->HighlightedIndex(), 2);
    press(EKey::Escape);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 1);
    EXPECT_EQ(heard, std::vector<int>{1});

    // Arrows on the closed control are left to others.
    press(EKey::Down);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 1);
}

struct ScrollScene {
    ScrollRect* scroll;
    SceneObject* content;
};
ScrollScene MakeScroll(SceneObject* canvas, ScrollRect::EMovementType type) {
    SceneObject* view = Box("View", canvas, {100, 100}, {200, 200});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* sr = view->AddComponent<ScrollRect>();
    SceneObject* content = SceneObject::Create("Content", view);
    Transform& t = content->GetTransform();
    t.SetAnchors({0, 1}, {1, 1});
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta({0, 1000});
    t.SetAnchoredPosition({0, 0});
    sr->Content = content;
    sr->Horizontal = false;
    sr->MovementType = type;
    return {sr, content};
}

TEST_F(WidgetTest, ScrollRectPositionsWheelAndClampedEdges) {
    auto s = MakeScene();
    auto [sr, content] = MakeScroll(s.canvas, ScrollRect::EMovementType::Clamped);
    Step();
    EXPECT_NEAR(sr->VerticalNormalizedPosition(), 1, 1e-4) << "top";
    sr->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->GetTransform().AnchoredPosition().y, 800, 1e-3);
    sr->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->GetTransform().AnchoredPosition().y, 400, 1e-3);
    Wheel(200, 200, -2); // towards the user: further down
    Step();
    EXPECT_NEAR(content->GetTransform().AnchoredPosition().y, 460, 1e-3);
    Wheel(200, 200, 100);
    Step();
    EXPECT_NEAR(content->GetTransform().AnchoredPosition().y, 0, 1e-3) << "clamped at the top";
    // Dragging past the end stays at the end.
    Move(200, 250);
    Down(200, 250);
    Move(200, 240);
    Move(200, 150);
    Step();
    EXPECT_NEAR(content->GetTransform().AnchoredPosition().y, 100, 1e-3);
    Move(200, 150 - 2000);
    Up(200, 150 - 2000);
    Step(60);
    EXPECT_NEAR(content->GetTransform().AnchoredPosition().y, 800, 1e-3);
}

TEST_F(WidgetTest, ScrollViewKeysAndScrollbar) {
    auto s = MakeScene();
    ScrollScene made = MakeScroll(s.canvas, ScrollRect::EMovementType::Clamped);
    ScrollRect* sr = made.scroll;
    SceneObject* content = made.content;
    auto* inside = SceneObject::Create("Button", content)->AddComponent<Button>();
    inside->GetSceneObject()->AddComponent<Image>();
    Step(2);
    inside->Select();
    auto y = [&, view = content] { return view->GetTransform().AnchoredPosition().y; };
    // Keys on a control inside the view scroll it; the sensitivity is 30, the view 200 high.
    struct Case {
        EKey key;
        float expected;
    } cases[] = {{EKey::Down, 30},    {EKey::PageDown, 200}, {EKey::Up, 170}, {EKey::End, 800},
                 {EKey::PageUp, 630}, {EKey::Home, 0},       {EKey::Up, 0}};
    for (const Case& c : cases) {
        Key(c.key);
        Step();
        EXPECT_NEAR(y(), c.expected, 1e-3) << static_cast<int>(c.key);
    }
    // With nothing focused, the view under the pointer takes them.
    s.events->SetSelectedObject(nullptr);
    Move(150, 150);
    Key(EKey::PageDown);
    Step();
    EXPECT_NEAR(y(), 170, 1e-3);

    // The scrollbar: a fifth of the track, on the right edge; dragging its thumb to the track's
    // middle shows the middle of the content; a press below the thumb pages down.
    Scrollbar* bar = sr->VerticalScrollbar();
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->ThumbSize(), 0.2f, 1e-3);
    sr->SetVerticalNormalizedPosition(1);
    Step();
    Rect track = bar->GetTransform().WorldRect(), view = sr->GetTransform().WorldRect();
    EXPECT_NEAR(track.xMax(), view.xMax() - 2, 0.5);
    Vector2 thumb = s.canvas->GetComponent<Canvas>()->WorldToScreen(bar->ThumbRect().center());
    float trackMid = s.canvas->GetComponent<Canvas>()->WorldToScreen(track.center()).y;
    Move(thumb.x, thumb.y);
    Down(thumb.x, thumb.y);
    Step();
    Move(thumb.x, trackMid);
    Step();
    Up(thumb.x, trackMid);
    Step();
    EXPECT_NEAR(sr->VerticalNormalizedPosition(), 0.5f, 0.02f);
    sr->SetVerticalNormalizedPosition(1);
    Step();
    float before = y();
    ClickAt(thumb.x, 290);
    EXPECT_NEAR(y(), before + 170, 1e-3);

    // Content that fits needs no bar, and the bar takes no clicks then.
    content->GetTransform().SetSizeDelta({0, 150});
    Step();
    EXPECT_FALSE(bar->Needed());
    EXPECT_FALSE(bar->Raycast({thumb.x, thumb.y}));
}

TEST_F(WidgetTest, ScrollRectInertiaDeceleratesAndElasticEdgesSpringBack) {
    auto s = MakeScene();
    auto [sr, content] = MakeScroll(s.canvas, ScrollRect::EMovementType::Elastic);
    Step();
    // A quick upward flick: the content keeps moving after release, then stops.
    Move(200, 280);
    Down(200, 280);
    for (int y = 270; y >= 150; y -= 20) {
        Move(200, static_cast<float>(y));
        Step();
    }
    Up(200, 150);
    Step();
    float released = content->GetTransform().AnchoredPosition().y;
    EXPECT_GT(sr->Velocity().y, 100);
    Step(10);
    float later = content->GetTransform().AnchoredPosition().y;
    EXPECT_GT(later, released + 20);
    Step(600);
    EXPECT_EQ(sr->Velocity().y, 0);
    float rest = content->GetTransform().AnchoredPosition().y;
    Step(10);
    EXPECT_EQ(content->GetTransform().AnchoredPosition().y, rest);

    // Pulled beyond the top, it gives less than the pointer moved and springs back.
    sr->SetVerticalNormalizedPosition(1);
    Move(200, 120);
    Down(200, 120);
    Move(200, 140);
    Move(200, 280);
    Step();
    float pulled = content->GetTransform().AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -140);
    Up(200, 280);
    Step(120);
    EXPECT_NEAR(content->GetTransform().AnchoredPosition().y, 0, 0.5);
}

TEST_F(WidgetTest, LocalizedTextFollowsTermAndLanguage) {
    auto& loc = Localization::LocalizationManager::Shared();
    loc.Clear();
    loc.AddTable("Key,en,cs\nGreeting,Hello,Ahoj\nOnlyEnglish,Only,\n", "test");
    loc.SetLanguages({{"en", "English"}, {"cs", "Čeština"}});
    loc.SetCurrentLanguage("en");
    auto s = MakeScene();
    SceneObject* o = Box("Label", s.canvas, {0, 0}, {200, 30});
    auto* text = o->AddComponent<Text>();
    auto* lt = o->AddComponent<LocalizedText>();
    int raised = 0;
    std::string seen;
    lt->OnLocalize.Add([&] {
        ++raised;
        seen = lt->Translation();
    });
    lt->SetTerm("Greeting");
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_EQ(raised, 1);
    loc.SetCurrentLanguage("cs");
    EXPECT_EQ(text->GetText(), "Ahoj");
    EXPECT_EQ(seen, "Ahoj");
    EXPECT_EQ(raised, 2);
    lt->SetTerm("OnlyEnglish");
    EXPECT_EQ(text->GetText(), "Only") << "falls back to the first language";
    o->SetActive(false);
    loc.SetCurrentLanguage("en");
    EXPECT_EQ(raised, 3) << "inactive labels do not listen";
    o->SetActive(true);
    EXPECT_EQ(raised, 4) << "and catch up when shown again";
    loc.Clear();
}

TEST_F(WidgetTest, LocalizedTextFillsParametersAndPluralFormsAgainOnLanguageChange) {
    auto& loc = Localization::LocalizationManager::Shared();
    loc.Clear();
    loc.AddTable("Key,en,cs\n"
                 "Joined,{name} joined,{name} se připojil(a)\n"
                 "Pages/one,{count} page,{count} stránka\n"
                 "Pages/few,,{count} stránky\n"
                 "Pages/other,{count} pages,{count} stránek\n",
                 "test");
    loc.SetLanguages({{"en", "English"}, {"cs", "Čeština"}});
    loc.SetCurrentLanguage("en");
    auto s = MakeScene();
    auto* joined = Box("Joined", s.canvas, {0, 0}, {200, 30})->AddComponent<Text>();
    auto* jt = joined->GetSceneObject()->AddComponent<LocalizedText>();
    jt->SetTerm("Joined");
    jt->SetParameter("name", "Ada");
    EXPECT_EQ(joined->GetText(), "Ada joined");
    auto* pages = Box("Pages", s.canvas, {0, 40}, {200, 30})->AddComponent<Text>();
    auto* pt = pages->GetSceneObject()->AddComponent<LocalizedText>();
    pt->SetTerm("Pages");
    pt->SetCount(3);
    EXPECT_EQ(pages->GetText(), "3 pages");
    loc.SetCurrentLanguage("cs");
    EXPECT_EQ(joined->GetText(), "Ada se připojil(a)");
    EXPECT_EQ(pages->GetText(), "3 stránky");
    pt->SetCount(5);
    EXPECT_EQ(pages->GetText(), "5 stránek");
    loc.Clear();
}

TEST_F(WidgetTest, RightToLeftMirrorsPanelsRowsSlidersAndScrollbarsButNotKeptSubtrees) {
    auto& loc = Localization::LocalizationManager::Shared();
    loc.Clear();
    loc.AddTable("Key,en,ar\nHello,Hello,مرحبا\n", "test");
    loc.SetLanguages({{"en", "English"}, {"ar", "العربية"}});
    loc.SetCurrentLanguage("en");
    auto s = MakeScene();
    SceneObject* panel = Box("Panel", s.canvas, {20, 20}, {200, 100});
    SceneObject* row = Box("Row", s.canvas, {20, 200}, {300, 40});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->ChildForceExpandWidth = false;
    group->ChildControlWidth = false;
    SceneObject* first = Box("First", row, {0, 0}, {100, 40});
    Box("Second", row, {0, 0}, {100, 40});
    SceneObject* o = Box("Slider", s.canvas, {20, 300}, {200, 20});
    o->AddComponent<Image>();
    SceneObject* fill = SceneObject::Create("Fill", o);
    fill->GetTransform().StretchToParent();
    auto* slider = o->AddComponent<Slider>();
    slider->FillRect = fill;
    slider->SetValue(0.25f);
    SceneObject* kept = Box("Kept", s.canvas, {20, 400}, {200, 100});
    kept->AddComponent<KeepLeftToRight>();
    SceneObject* inside = Box("Inside", kept, {10, 10}, {50, 50});
    auto [sr, content] = MakeScroll(s.canvas, ScrollRect::EMovementType::Clamped);
    Step(2);
    auto x = [](SceneObject* o) { return o->GetTransform().WorldRect().x; };
    auto xMax = [](SceneObject* o) { return o->GetTransform().WorldRect().xMax(); };
    float canvasWidth = s.canvas->GetTransform().WorldRect().width;
    EXPECT_NEAR(x(panel), 20, 0.01f);
    EXPECT_NEAR(x(first), 20, 0.01f);
    EXPECT_NEAR(x(fill), 20, 0.01f);
    Scrollbar* bar = sr->VerticalScrollbar();
    ASSERT_TRUE(bar);
    EXPECT_GT(x(bar->GetSceneObject()), x(sr->GetSceneObject()) + 150) << "on the right";

    loc.SetCurrentLanguage("ar");
    Step(2);
    EXPECT_NEAR(xMax(panel), canvasWidth - 20, 0.01f) << "the panel keeps its margin from the right";
    EXPECT_NEAR(xMax(first), canvasWidth - 20, 0.01f) << "the row starts at the right";
    EXPECT_GT(x(first), x(row->Child(1)));
    EXPECT_NEAR(xMax(fill), xMax(o), 0.01f) << "the slider fills from the right";
    EXPECT_NEAR(fill->GetTransform().WorldRect().width, 50, 0.01f);
    EXPECT_LT(x(bar->GetSceneObject()), x(sr->GetSceneObject()) + 10) << "the scrollbar on the left";
    EXPECT_NEAR(x(kept), 20, 0.01f) << "a kept subtree stays as authored";
    EXPECT_NEAR(x(inside), 30, 0.01f);
    // The slider's pointer and arrows follow the screen: a press near the right end is a high value.
    Vector2 right = s.canvas->GetComponent<Canvas>()->WorldToScreen(
        {xMax(o) - 20, o->GetTransform().WorldRect().center().y});
    ClickAt(right.x, right.y);
    EXPECT_NEAR(slider->Value(), 0.1f, 0.02f);
    Key(EKey::Left);
    Step();
    EXPECT_NEAR(slider->Value(), 0.2f, 0.02f);

    loc.SetCurrentLanguage("en");
    Step(2);
    EXPECT_NEAR(x(panel), 20, 0.01f);
    EXPECT_NEAR(x(first), 20, 0.01f);
    loc.Clear();
}

TEST_F(WidgetTest, MirroredScrollViewsFollowThePointerWheelAndKeys) {
    auto& loc = Localization::LocalizationManager::Shared();
    loc.Clear();
    loc.AddTable("Key,en,ar\nHello,Hello,مرحبا\n", "test");
    loc.SetLanguages({{"en", "English"}, {"ar", "العربية"}});
    loc.SetCurrentLanguage("ar");
    auto s = MakeScene();
    // A row 1000 wide in a view 200 wide, starting (while mirrored) at the view's right edge.
    SceneObject* view = Box("Row view", s.canvas, {100, 100}, {200, 100});
    view->AddComponent<Image>();
    auto* sr = view->AddComponent<ScrollRect>();
    SceneObject* content = SceneObject::Create("Row", view);
    Transform& t = content->GetTransform();
    t.SetAnchors({0, 0}, {0, 1});
    t.SetPivot({0, 0.5f});
    t.SetSizeDelta({1000, 0});
    sr->Content = content;
    sr->Vertical = false;
    sr->ShowScrollbar = false;
    sr->Inertia = false;
    sr->MovementType = ScrollRect::EMovementType::Clamped;
    auto* inside = SceneObject::Create("Button", content)->AddComponent<Button>();
    inside->GetSceneObject()->AddComponent<Image>();
    Step(2);
    auto right = [&] { return content->GetTransform().WorldRect().xMax(); };
    float viewRight = view->GetTransform().WorldRect().xMax();
    ASSERT_NEAR(right(), viewRight, 0.01f) << "the row starts at the right";

    // Dragged right by 60 pixels, the row moves right by 60; dragged left past its start, it stops.
    auto* canvas = s.canvas->GetComponent<Canvas>();
    Vector2 c = canvas->WorldToScreen(view->GetTransform().WorldRect().center());
    auto drag = [&](float by) {
        Move(c.x, c.y);
        Down(c.x, c.y);
        Move(c.x + by / 6, c.y);
        Move(c.x + by, c.y);
        Step();
        Up(c.x + by, c.y);
        Step();
    };
    drag(60);
    EXPECT_NEAR(right(), viewRight + 60, 0.01f);
    drag(-300);
    EXPECT_NEAR(right(), viewRight, 0.01f);

    // The wheel moves on towards the row's end (the left); Right and Left go the way they point.
    Wheel(c.x, c.y, -2);
    Step();
    EXPECT_NEAR(right(), viewRight + 60, 0.01f);
    inside->Select();
    struct Case {
        EKey key;
        float shift; // of the row's right edge from the view's, after the key
    } cases[] = {{EKey::Right, 30}, {EKey::Left, 60}, {EKey::End, 800},
                 {EKey::Left, 800}, {EKey::Home, 0},  {EKey::Right, 0}};
    for (const Case& c : cases) {
        Key(c.key);
        Step();
        EXPECT_NEAR(right(), viewRight + c.shift, 0.01f) << static_cast<int>(c.key);
    }

    // A vertical view's scrollbar (on the left now) still pages and drags along its track.
    auto [vertical, column] = MakeScroll(s.canvas, ScrollRect::EMovementType::Clamped);
    Step(2);
    Scrollbar* bar = vertical->VerticalScrollbar();
    ASSERT_TRUE(bar);
    Rect track = bar->GetTransform().WorldRect();
    EXPECT_LT(track.x, vertical->GetTransform().WorldRect().x + 10);
    Vector2 thumb = canvas->WorldToScreen(bar->ThumbRect().center());
    ClickAt(thumb.x, 290);
    EXPECT_NEAR(column->GetTransform().AnchoredPosition().y, 170, 1e-3);
    thumb = canvas->WorldToScreen(bar->ThumbRect().center());
    float trackMid = canvas->WorldToScreen(track.center()).y;
    Move(thumb.x, thumb.y);
    Down(thumb.x, thumb.y);
    Step();
    Move(thumb.x, trackMid);
    Step();
    Up(thumb.x, trackMid);
    Step();
    EXPECT_NEAR(vertical->VerticalNormalizedPosition(), 0.5f, 0.02f);
    loc.Clear();
}

TEST_F(WidgetTest, LinksInALabelAreClickableAndUnderlined) {
    AttachRenderer(400, 200);
    auto s = MakeScene();
    Box("Back", s.canvas, {0, 0}, {400, 200})->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    SceneObject* o = Box("Label", s.canvas, {20, 20}, {360, 60});
    auto* label = o->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetColor({0, 0, 0, 1});
    label->SetText("See <link=page:7>the next page</link> for more");
    auto* links = o->AddComponent<TextLinks>();
    std::vector<std::string> clicked;
    links->OnLinkClicked.Add([&](std::string id) { clicked.push_back(id); });
    Step(2);
    const auto* layout = label->Layout();
    ASSERT_EQ(layout->Links.size(), 1u);
    ASSERT_EQ(layout->Underlines.size(), 1u);
    const auto& box = layout->Links[0].Bounds;
    // Clicks on the link's words raise it; clicks on the other words do not.
    ClickAt(20 + box.X + box.Width / 2, 20 + box.Y + box.Height / 2);
    ClickAt(20 + 5, 20 + box.Y + box.Height / 2);
    EXPECT_EQ(clicked, std::vector<std::string>{"page:7"});
    // The underline is drawn in the text's colour.
    auto img = renderer->ReadPixels();
    const auto& u = layout->Underlines[0].Bounds;
    auto px = img.At(int(20 + u.X + u.Width / 2), int(20 + u.Y));
    EXPECT_LT(px.R, 60);
}

TEST_F(WidgetTest, AuthoredSceneRefersToPicturesAndSpriteSheets) {
    auto root = std::filesystem::temp_directory_path() / ("orvana-ui-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources/Sprites");
    std::filesystem::create_directories(root / "Scenes");
    Render::Image pic = Render::Image::Filled(8, 4, {255, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            pic.Set(x, y, {0, 0, 255, 255});
    ASSERT_TRUE(Render::SavePng(root / "Resources/Sprites/Pair.png", pic));
    std::ofstream(root / "Resources/Sprites/PairSheet.asset")
        << R"({"type": "SpriteSheet", "Source": {"$asset": "Sprites/Pair"},
              "Frames": [{"Name": "Red", "Region": [0, 0, 4, 4]}, {"Name": "Blue", "Region": [4, 0, 4, 4]}]})";
    std::ofstream(root / "Resources/Sprites/PairTexture.asset")
        << R"({"type": "Texture2D", "Source": {"$asset": "Sprites/Pair"}})";
    std::ofstream(root / "Scenes/Pictures.scene") << R"({"objects": [
        {"name": "Canvas", "id": 1, "components": [{"type": "Canvas", "id": 2}], "children": [
          {"name": "Whole", "id": 3, "rect": {"anchorMin": [0,1], "anchorMax": [0,1], "pivot": [0,1], "pos": [0,0], "size": [8,4]},
           "components": [{"type": "Image", "id": 4, "Sprite": {"$asset": "Sprites/Pair"}}]},
          {"name": "Frame", "id": 5, "rect": {"anchorMin": [0,1], "anchorMax": [0,1], "pivot": [0,1], "pos": [20,0], "size": [4,4]},
           "components": [{"type": "Image", "id": 6, "Sheet": {"$asset": "Sprites/PairSheet"}, "Frame": 1, "Color": "#FFFFFF80"}]},
          {"name": "Raw", "id": 12, "rect": {"anchorMin": [0,1], "anchorMax": [0,1], "pivot": [0,1], "pos": [30,0], "size": [4,4]},
           "components": [{"type": "RawImage", "id": 13, "Texture": {"$asset": "Sprites/PairTexture"}, "UvRect": [0.5, 0, 0.5, 1]}]},
          {"name": "Icon", "id": 14, "rect": {"anchorMin": [0,1], "anchorMax": [0,1], "pivot": [0,1], "pos": [40,0], "size": [20,20]},
           "components": [{"type": "Text", "id": 15, "Text": "<sprite=1>", "FontSize": 12, "SpriteSheet": {"$asset": "Sprites/PairSheet"}}]},
          {"name": "Button", "id": 7, "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "pivot": [0,0], "pos": [0,0], "size": [10,10]},
           "components": [{"type": "Image", "id": 8}, {"type": "Button", "id": 9,
                           "Colors": {"NormalColor": "#FF0000", "FadeDuration": 0},
                           "OnClick": [{"target": {"$ref": 11}, "method": "SetText", "argument": "Clicked"}]}]},
          {"name": "Label", "id": 10, "components": [{"type": "Text", "id": 11, "Text": "Idle", "FontSize": 12, "Alignment": "MiddleCenter"}]}
        ]}]})";
    Resources::SetContentRoot(root);
    auto& r = AttachRenderer(64, 32);
    SceneManager::LoadScene("Pictures");
    Step(2);
    Image* frame = nullptr;
    for (Canvas* c : Canvas::RootCanvases())
        if (SceneObject* f = c->GetSceneObject()->Find("Frame")) frame = f->GetComponent<Image>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetSprite(), nullptr);
    EXPECT_EQ(frame->GetSprite()->Name(), "Blue");
    Render::Image out = r.ReadPixels();
    EXPECT_EQ(out.At(1, 1), (Render::Color{255, 0, 0, 255}));
    EXPECT_EQ(out.At(6, 1), (Render::Color{0, 0, 255, 255}));
    Render::Color half = out.At(21, 1); // half-transparent blue over white
    EXPECT_NEAR(half.R, 127, 2);
    EXPECT_EQ(half.B, 255);
    EXPECT_EQ(out.At(31, 1), (Render::Color{0, 0, 255, 255})) << "a raw image of the picture's right half";
    {
        auto* icon = Canvas::RootCanvases().front()->GetSceneObject()->Find("Icon")->GetComponent<Text>();
        ASSERT_EQ(icon->Layout()->Sprites.size(), 1u);
        const auto& d = icon->Layout()->Sprites[0].Dest;
        EXPECT_EQ(out.At(static_cast<int>(40 + d.X + d.Width / 2), static_cast<int>(d.Y + d.Height / 2)),
                  (Render::Color{0, 0, 255, 255}))
            << "the label's authored sheet";
    }

    // Authored bindings and colour blocks come through.
    SceneObject* canvasObj = Canvas::RootCanvases().front()->GetSceneObject();
    auto* label = canvasObj->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "Idle");
    EXPECT_EQ(label->Alignment(), ETextAnchor::MiddleCenter);
    auto* button = canvasObj->Find("Button")->GetComponent<Button>();
    EXPECT_EQ(button->Colors().NormalColor, (Color{1, 0, 0, 1}));
    EventSystem::Click(button->GetSceneObject());
    EXPECT_EQ(label->GetText(), "Clicked");
    std::filesystem::remove_all(root);
}

TEST_F(WidgetTest, DrawingFollowsSiblingOrderMasksAndUploadsOnlyChanges) {
    auto& r = AttachRenderer(200, 100);
    auto s = MakeScene();
    Box("Red", s.canvas, {10, 10}, {50, 50})->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    SceneObject* green = Box("Green", s.canvas, {30, 30}, {50, 50});
    green->AddComponent<Image>()->SetColor({0, 1, 0, 1});
    SceneObject* clip = Box("Clip", s.canvas, {100, 0}, {40, 40});
    clip->AddComponent<RectMask2D>();
    Box("Big", clip, {0, 0}, {100, 100})->AddComponent<Image>()->SetColor({0, 0, 1, 1});
    auto* label = Box("Label", s.canvas, {100, 60}, {100, 30})->AddComponent<Text>();
    label->SetText("Hi");
    label->SetColor(Color::Black());
    Step();
    Render::Image img = r.ReadPixels();
    EXPECT_EQ(img.At(40, 40), (Render::Color{0, 255, 0, 255})) << "later sibling on top";
    EXPECT_EQ(img.At(15, 15), (Render::Color{255, 0, 0, 255}));
    EXPECT_EQ(img.At(120, 20), (Render::Color{0, 0, 255, 255}));
    EXPECT_EQ(img.At(150, 20), (Render::Color{255, 255, 255, 255})) << "clipped by the mask";
    int dark = 0;
    for (int y = 60; y < 90; ++y)
        for (int x = 100; x < 140; ++x)
            dark += img.At(x, y).R < 100;
    EXPECT_GT(dark, 20) << "the label drew glyphs";
    Step();
    EXPECT_EQ(CanvasRenderer::LastFrame().TextureUploads, 0);
    EXPECT_EQ(CanvasRenderer::LastFrame().TextLayouts, 0);
    green->SetSiblingIndex(0);
    label->SetText("Hi there");
    Step();
    EXPECT_EQ(r.ReadPixels().At(40, 40), (Render::Color{255, 0, 0, 255}));
    EXPECT_EQ(CanvasRenderer::LastFrame().TextLayouts, 1);
}

} // namespace

namespace {

TEST_F(EventTest, TouchesPressAndDragLikeThePointerAndItsEchoesAreIgnored) {
    auto s = MakeScene();
    SceneObject* o = Box("Target", s.canvas, {0, 0}, {100, 100});
    o->AddComponent<Image>();
    auto* probe = o->AddComponent<Probe>();
    Step();
    auto touch = [](Platform::EInputEventType type, float x, float y) {
        Platform::InputEvent e;
        e.Type = type;
        e.X = x;
        e.Y = y;
        e.FingerId = 7;
        EventSystem::Current()->Enqueue(e);
    };
    using T = Platform::EInputEventType;
    touch(T::TouchDown, 50, 50);
    Platform::InputEvent echo;
    echo.Type = T::PointerDown;
    echo.X = echo.Y = 50;
    echo.Button = Platform::EMouseButton::Left;
    echo.FromTouch = true;
    EventSystem::Current()->Enqueue(echo);
    touch(T::TouchUp, 50, 50);
    Step();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    probe->calls.clear();
    touch(T::TouchDown, 50, 50);
    touch(T::TouchMove, 50, 80);
    touch(T::TouchUp, 50, 80);
    Step();
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "end", "exit"}));
}

TEST_F(WidgetTest, FilledAndSlicedImagesDrawTheirShapes) {
    auto& r = AttachRenderer(100, 50);
    auto s = MakeScene();
    auto* filled = Box("Bar", s.canvas, {0, 0}, {100, 10})->AddComponent<Image>();
    filled->SetColor({0, 0, 0, 1});
    filled->Type = Image::EType::Filled;
    filled->FillAmount = 0.25f;
    // A 6x6 picture with a one-pixel red frame round white, sliced onto 60x30.
    Render::Image pic = Render::Image::Filled(6, 6, {255, 0, 0, 255});
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x)
            pic.Set(x, y, {255, 255, 255, 255});
    auto sprite = Sprite::FromImage(std::move(pic));
    sprite->Border = {1, 1, 1, 1};
    auto* sliced = Box("Frame", s.canvas, {20, 15}, {60, 30})->AddComponent<Image>();
    sliced->SetSprite(sprite.get());
    sliced->Type = Image::EType::Sliced;
    Step();
    Render::Image img = r.ReadPixels();
    EXPECT_EQ(img.At(20, 5), (Render::Color{0, 0, 0, 255}));
    EXPECT_EQ(img.At(30, 5), (Render::Color{255, 255, 255, 255})) << "a quarter filled";
    EXPECT_EQ(img.At(20, 30), (Render::Color{255, 0, 0, 255})) << "left edge stays one pixel";
    EXPECT_EQ(img.At(21, 30), (Render::Color{255, 255, 255, 255}));
    EXPECT_EQ(img.At(50, 44), (Render::Color{255, 0, 0, 255})) << "bottom edge";
    Object::DestroyImmediate(sliced->GetSceneObject());
}

} // namespace

namespace {

TEST_F(EventTest, HoverFollowsMovingContentAndSpaceOrEnterSubmitsTheSelection) {
    auto s = MakeScene();
    SceneObject* o = Box("Target", s.canvas, {0, 0}, {100, 100});
    o->AddComponent<Image>();
    auto* toggle = o->AddComponent<Toggle>();
    auto* probe = o->AddComponent<Probe>();
    Step();
    Move(50, 50);
    Step();
    EXPECT_TRUE(toggle->IsPointerInside());
    o->GetTransform().SetAnchoredPosition({300, -300}); // moves away under the still pointer
    Step();
    EXPECT_FALSE(toggle->IsPointerInside());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"enter", "exit"}));

    toggle->Select();
    EXPECT_EQ(s.events->CurrentSelectedObject(), o);
    EXPECT_EQ(toggle->CurrentSelectionState(), Selectable::ESelectionState::Selected);
    Key(EKey::Space);
    Step();
    EXPECT_TRUE(toggle->IsOn());
    Key(EKey::Return);
    Step();
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetInteractable(false);
    EXPECT_EQ(s.events->CurrentSelectedObject(), nullptr)
        << "a control that is switched off lets the focus go";
    EXPECT_EQ(toggle->CurrentSelectionState(), Selectable::ESelectionState::Disabled);
}

} // namespace

namespace {

TEST_F(WidgetTest, ALongSingleLineSlidesToKeepTheCaretInView) {
    AttachRenderer(400, 100);
    auto s = MakeScene();
    InputField* f = MakeField(s.canvas, "F", 20);
    Step();
    f->ActivateInputField();
    Type("a line of text far too long to fit in a field three hundred units wide");
    Step();
    Transform& label = f->TextComponent->GetTransform();
    float slid = label.AnchoredPosition().x;
    EXPECT_LT(slid, -50);
    float caretScreen =
        20 + slid + f->TextComponent->Layout()->CaretX(static_cast<uint32_t>(f->CaretPosition()));
    EXPECT_LE(caretScreen, 320);
    EXPECT_GT(caretScreen, 300);
    Key(EKey::Home);
    Step(2);
    EXPECT_FLOAT_EQ(label.AnchoredPosition().x, 0) << "back at the start";
    Key(EKey::End);
    Step(2);
    EXPECT_FLOAT_EQ(label.AnchoredPosition().x, slid);
    Key(EKey::Escape);
    Step();
    EXPECT_FLOAT_EQ(label.AnchoredPosition().x, 0) << "shown from its start once the edit ends";
}

// Columns of a field's box (x 20..320, y 20..60) holding a pixel of the given colour.
std::vector<int> ColumnsWith(Render::Renderer& r, Render::Color c) {
    Render::Image img = r.ReadPixels();
    std::vector<int> cols;
    for (int x = 0; x < img.Width; ++x)
        for (int y = 20; y < 60; ++y)
            if (img.At(x, y) == c) {
                cols.push_back(x);
                break;
            }
    return cols;
}

TEST_F(WidgetTest, FieldsInAMirroredInterfaceKeepTheCaretInView) {
    auto& loc = Localization::LocalizationManager::Shared();
    loc.Clear();
    loc.AddTable("Key,en,ar\nHello,Hello,مرحبا\n", "test");
    loc.SetLanguages({{"en", "English"}, {"ar", "العربية"}});
    loc.SetCurrentLanguage("ar");
    auto& r = AttachRenderer(400, 100);
    auto s = MakeScene();
    InputField* f = MakeField(s.canvas, "F", 20); // mirrored: x 80..380
    f->CaretBlinkRate = 0;
    f->PaletteColors = false;
    f->CaretColor = {1, 0, 0, 1};
    Step(2);
    for (const char* text : {"a line of text far too long to fit in a field three hundred units wide",
                             "هذا سطر طويل جدا من النص العربي لا يتسع في حقل صغير للكتابة"}) {
        SCOPED_TRACE(text);
        f->SetText("");
        f->ActivateInputField();
        Type(text);
        for (EKey key : {EKey::End, EKey::Home, EKey::End}) {
            Key(key);
            Step(2);
            auto cols = ColumnsWith(r, {255, 0, 0, 255});
            ASSERT_FALSE(cols.empty()) << static_cast<int>(key);
            EXPECT_GE(cols.front(), 80) << static_cast<int>(key);
            EXPECT_LT(cols.back(), 380) << static_cast<int>(key);
        }
        f->DeactivateInputField();
    }
    loc.Clear();
}

TEST_F(WidgetTest, RightToLeftAndMixedLinesSlideToKeepTheCaretInView) {
    auto& r = AttachRenderer(400, 100);
    auto s = MakeScene();
    InputField* f = MakeField(s.canvas, "F", 20);
    f->CaretBlinkRate = 0;
    f->PaletteColors = false;
    f->CaretColor = {1, 0, 0, 1};
    Step();
    const std::vector<std::string> lines = {
        "هذا سطر طويل جدا من النص العربي لا يتسع في حقل صغير للكتابة",
        "זוהי שורה ארוכה מאוד של טקסט בעברית שאינה נכנסת לשדה צר",
        "مقدار السرعة v = 12 m/s والتسارع a = 3 m/s² في هذا المثال الطويل",
        "The force F = ma is called قانون نيوتن الثاني in Arabic textbooks, read on",
    };
    Transform& label = f->TextComponent->GetTransform();
    for (const std::string& text : lines) {
        SCOPED_TRACE(text);
        f->SetText("");
        f->ActivateInputField();
        Step();
        bool rightToLeft = false;
        auto expectCaretInView = [&](const char* after) {
            Step();
            auto cols = ColumnsWith(r, {255, 0, 0, 255});
            ASSERT_FALSE(cols.empty()) << "no caret after " << after;
            EXPECT_GE(cols.front(), 20) << after;
            EXPECT_LT(cols.back(), 320) << after;
            const auto* layout = f->TextComponent->Layout();
            if (!layout->Lines.empty()) rightToLeft = layout->Lines[0].RightToLeft;
        };
        // Typed word by word: the caret follows the growing line.
        size_t pos = 0;
        while (pos < text.size()) {
            size_t next = text.find(' ', pos + 1);
            next = next == std::string::npos ? text.size() : next;
            Type(text.substr(pos, next - pos));
            pos = next;
            expectCaretInView("typing");
        }
        EXPECT_EQ(f->GetText(), text);
        float slidAtEnd = label.AnchoredPosition().x;
        EXPECT_GT(std::abs(slidAtEnd), 50) << "a long line slides";
        if (rightToLeft) {
            EXPECT_GT(slidAtEnd, 50) << "the end of a right-to-left line is on the left, so it slides right";
        }
        Key(EKey::Home);
        expectCaretInView("Home");
        EXPECT_FLOAT_EQ(label.AnchoredPosition().x, 0) << "the start is shown at its edge again";
        for (int i = 0; i < 25; ++i)
            Key(EKey::Right);
        expectCaretInView("arrows");
        Key(EKey::Delete);
        Key(EKey::Delete);
        expectCaretInView("Delete");
        Key(EKey::End);
        expectCaretInView("End");
        for (int i = 0; i < 8; ++i)
            Key(EKey::Backspace);
        expectCaretInView("Backspace");
        for (float x : {24.f, 170.f, 316.f}) {
            ClickAt(x, 40);
            expectCaretInView("a click");
        }
        f->DeactivateInputField();
        Step();
    }
    // A right-to-left line that fits stands at the right edge, and stays there while edited.
    f->SetText("");
    f->ActivateInputField();
    Type("مرحبا");
    Key(EKey::Home);
    Step(2);
    EXPECT_FLOAT_EQ(label.AnchoredPosition().x, 0);
    const auto& line = f->TextComponent->Layout()->Lines.at(0);
    EXPECT_NEAR(line.X + line.Width, 300, 2) << "anchored at the right edge";
    auto cols = ColumnsWith(r, {255, 0, 0, 255});
    ASSERT_FALSE(cols.empty());
    EXPECT_GE(cols.front(), 315) << "the caret at the start of the line, on the right";
    EXPECT_LT(cols.back(), 320) << "inside the field";
}

TEST_F(WidgetTest, CompositionsShowAtTheCaretUntilCommittedAndGuideTheCandidateWindow) {
    auto& r = AttachRenderer(400, 100);
    std::vector<std::array<int, 4>> rects;
    EventSystem::SetTextInputRectHook([&](int x, int y, int w, int h) { rects.push_back({x, y, w, h}); });
    auto s = MakeScene();
    InputField* f = MakeField(s.canvas, "F", 20);
    f->CaretBlinkRate = 0;
    int changes = 0;
    std::string ended;
    f->OnValueChanged.Add([&](std::string) { ++changes; });
    f->OnEndEdit.Add([&](std::string v) { ended = v; });
    f->ActivateInputField();
    Type("ab");
    Key(EKey::Left);
    Step();
    ASSERT_FALSE(rects.empty()) << "the candidate window is placed at the caret";
    const auto* layout = f->TextComponent->Layout();
    EXPECT_NEAR(rects.back()[0], 20 + layout->CaretX(1), 1);
    EXPECT_GE(rects.back()[1], 20);
    EXPECT_LE(rects.back()[1] + rects.back()[3], 60);
    changes = 0;

    Compose("mnm", 2);
    Step();
    EXPECT_EQ(f->GetText(), "ab") << "not part of the value";
    EXPECT_EQ(f->Composition(), "mnm");
    EXPECT_EQ(f->DisplayText(), "amnmb");
    EXPECT_EQ(f->TextComponent->GetText(), "amnmb");
    EXPECT_EQ(changes, 0);
    layout = f->TextComponent->Layout();
    EXPECT_NEAR(rects.back()[0], 20 + layout->CaretX(3), 1) << "follows the caret inside the composition";
    // Underlined: a dark row right across the composition's box, under its letters.
    auto box = layout->SelectionRects(1, 4).at(0);
    Render::Image img = r.ReadPixels();
    int row = 20 + static_cast<int>(std::round(box.Y + box.Height)) - 1, dark = 0, inside = 0;
    for (int x = 20 + static_cast<int>(std::ceil(box.X)); x < 20 + static_cast<int>(box.X + box.Width);
         ++x, ++inside)
        if (img.At(x, row).R < 60) ++dark;
    EXPECT_GT(inside, 10);
    EXPECT_EQ(dark, inside) << "row " << row;
    int outside = 0;
    for (int x = 20 + static_cast<int>(box.X + box.Width) + 2; x < 300; ++x)
        if (img.At(x, row).R < 60) ++outside;
    EXPECT_EQ(outside, 0) << "the committed text is not underlined";

    Key(EKey::Backspace);
    Step();
    EXPECT_EQ(f->GetText(), "ab") << "keys belong to the input method while it composes";
    Compose("", 0);
    Step();
    EXPECT_EQ(f->DisplayText(), "ab") << "cancelled";
    Compose("mn", 2);
    Type("mn");
    Step();
    EXPECT_EQ(f->GetText(), "amnb") << "committed at the caret";
    EXPECT_EQ(f->Composition(), "");
    EXPECT_EQ(f->CaretPosition(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(rects.back()[0], 20 + f->TextComponent->Layout()->CaretX(3), 1);

    Compose("čá", 1);
    Step();
    EXPECT_EQ(f->DisplayText(), "amnčáb");
    f->DeactivateInputField();
    Step();
    EXPECT_EQ(f->Composition(), "") << "cleared by the focus loss";
    EXPECT_EQ(f->DisplayText(), "amnb");
    EXPECT_EQ(ended, "amnb");
    Compose("x", 1);
    Step();
    EXPECT_EQ(f->DisplayText(), "amnb") << "an unfocused field takes no composition";
    EventSystem::SetTextInputRectHook({});
}

} // namespace

namespace {

// Two 4x4 frames: white, then red.
std::unique_ptr<SpriteSheet> WhiteRedSheet(const std::string& name, bool swapped = false) {
    Render::Image pic = Render::Image::Filled(8, 4, {255, 255, 255, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            pic.Set(x, y, {255, 0, 0, 255});
    auto* source = static_cast<Sprite*>(Resources::Add(name, Sprite::FromImage(std::move(pic))));
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->Source = source;
    SpriteFrame white, red;
    white.Region = {0, 0, 4, 4};
    red.Region = {4, 0, 4, 4};
    sheet->Frames = swapped ? std::vector<SpriteFrame>{red, white} : std::vector<SpriteFrame>{white, red};
    sheet->Rebuild();
    return sheet;
}

TEST_F(WidgetTest, InlineSpritesDrawWhereLaidOutTintedWithTheTextColour) {
    auto& r = AttachRenderer(240, 60);
    auto s = MakeScene();
    auto own = WhiteRedSheet("Test/InlineOwn");
    auto fallback = WhiteRedSheet("Test/InlineDefault", true);
    auto* label = Box("Label", s.canvas, {10, 10}, {220, 40})->AddComponent<Text>();
    label->SetFontSize(24);
    label->SetColor({0, 0, 1, 1});
    label->SetText("a<sprite=0 tint=1> <color=#00FF00><sprite=0 tint=1></color> <sprite=1> <sprite=7>");
    label->SpriteSheetRef = own.get();
    Step();
    const auto* layout = label->Layout();
    ASSERT_EQ(layout->Sprites.size(), 4u);
    auto centre = [&](size_t i) {
        const auto& d = layout->Sprites[i].Dest;
        return r.ReadPixels().At(static_cast<int>(10 + d.X + d.Width / 2),
                                 static_cast<int>(10 + d.Y + d.Height / 2));
    };
    EXPECT_GT(layout->Sprites[0].Dest.X, 5) << "after the letter";
    EXPECT_GT(layout->Sprites[0].Dest.Width, 10);
    EXPECT_EQ(centre(0), (Render::Color{0, 0, 255, 255})) << "white frame in the label's colour";
    EXPECT_EQ(centre(1), (Render::Color{0, 255, 0, 255})) << "in the markup's colour";
    EXPECT_EQ(centre(2), (Render::Color{255, 0, 0, 255})) << "untinted: the picture's own colours";
    EXPECT_EQ(centre(3), (Render::Color{255, 255, 255, 255})) << "no such frame: blank";
    const auto& first = layout->Sprites[0].Dest;
    EXPECT_EQ(r.ReadPixels().At(static_cast<int>(10 + first.X + first.Width / 2),
                                static_cast<int>(10 + first.Bottom() + 2)),
              (Render::Color{255, 255, 255, 255}))
        << "nothing below the quad";

    // Without a sheet of its own the label takes the project's default.
    label->SpriteSheetRef.Reset();
    Text::SetDefaultSpriteSheet(fallback.get());
    label->SetColor({0, 0, 0, 1}); // redraw
    Step();
    EXPECT_EQ(centre(0), (Render::Color{0, 0, 0, 255})) << "red frame tinted black";
    EXPECT_EQ(centre(2), (Render::Color{255, 255, 255, 255})) << "white frame untinted";

    // Without either, the resources' Sprites/TextIcons.
    Text::SetDefaultSpriteSheet(nullptr);
    Asset* shipped = Resources::Add("Sprites/TextIcons", WhiteRedSheet("Test/InlineResource"));
    label->SetColor({0, 1, 0, 1});
    Step();
    EXPECT_EQ(centre(0), (Render::Color{0, 255, 0, 255}));
    EXPECT_EQ(centre(2), (Render::Color{255, 0, 0, 255}));
    Resources::Release(shipped);
}

TEST_F(WidgetTest, StartAlignmentFollowsTheParagraphDirection) {
    AttachRenderer(400, 200);
    auto s = MakeScene();
    struct Case {
        const char* text;
        ETextAnchor align;
        int edge; // -1 flush left, 0 centred, 1 flush right
    } cases[] = {
        {"Hello", ETextAnchor::UpperStart, -1},    {"مرحبا بكم", ETextAnchor::UpperStart, 1},
        {"Hello", ETextAnchor::MiddleEnd, 1},      {"מה שלומך", ETextAnchor::LowerEnd, -1},
        {"مرحبا بكم", ETextAnchor::UpperLeft, -1}, {"مرحبا بكم", ETextAnchor::MiddleRight, 1},
        {"מה שלומך", ETextAnchor::UpperCenter, 0}, {"Hello", ETextAnchor::LowerRight, 1},
    };
    auto* plain = Box("Plain", s.canvas, {0, 0}, {300, 60})->AddComponent<Text>();
    EXPECT_EQ(plain->Alignment(), ETextAnchor::UpperStart) << "labels line up at the start by default";
    Object::DestroyImmediate(plain->GetSceneObject());
    for (const Case& c : cases) {
        auto* label = Box("Label", s.canvas, {0, 0}, {300, 60})->AddComponent<Text>();
        label->SetText(c.text);
        label->SetAlignment(c.align);
        Step();
        const auto* layout = label->Layout();
        ASSERT_EQ(layout->Lines.size(), 1u) << c.text;
        const auto& line = layout->Lines[0];
        float left = line.X, right = 300 - (line.X + line.Width);
        SCOPED_TRACE(std::string(c.text) + " anchor " + std::to_string(static_cast<int>(c.align)));
        float off = c.edge < 0 ? left : c.edge > 0 ? right : left - right;
        EXPECT_NEAR(off, 0, 2) << "left " << left << ", right " << right;
        EXPECT_GT(line.Width, 30);
        Object::DestroyImmediate(label->GetSceneObject());
    }
}

} // namespace
