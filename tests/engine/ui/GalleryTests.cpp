#include "UITestSupport.h"

#include "Gallery.h"
#include "Orvana/Platform/Clipboard.h"
#include "Orvana/Render/ImageCompare.h"
#include "Orvana/Render/ImageIO.h"
#include "Orvana/UI/CanvasRenderer.h"

#include <cstdlib>
#include <filesystem>

using namespace Orvana;
using namespace Orvana::UI;
using OrvanaUITest::BuildGallery;
using OrvanaUITest::CenterOf;
using OrvanaUITest::UITest;
using Platform::EKey;
using Platform::EKeyModifier;

namespace {

using Orvana::UI::Text;

using GalleryTest = UITest;

// Compares with tests/engine/ui/reference/<name>.png. With ORVANA_UPDATE_REFERENCES set the
// reference is written instead (and the test fails, so that nobody forgets to look at it).
void ExpectMatchesReference(const Render::Image& actual, const std::string& name) {
    std::filesystem::path ref = std::filesystem::path(ORVANA_UI_REFERENCE_DIR) / (name + ".png");
    std::filesystem::path out = std::filesystem::temp_directory_path() / ("orvana-ui-" + name + ".png");
    Render::SavePng(out, actual);
    if (std::getenv("ORVANA_UPDATE_REFERENCES")) {
        ASSERT_TRUE(Render::SavePng(ref, actual));
        FAIL() << "wrote " << ref;
    }
    auto expected = Render::LoadImageFile(ref);
    ASSERT_TRUE(expected) << expected.Error << " (rendered: " << out << ")";
    auto diff = Render::CompareImages(actual, expected.Value, 24);
    EXPECT_TRUE(diff.SameSize);
    EXPECT_LT(diff.DifferingFraction, 0.002) << diff.DifferingPixels << " pixels differ; rendered: " << out;
}

TEST_F(GalleryTest, RendersLikeTheReference) {
    auto& r = AttachRenderer(1280, 720);
    auto g = BuildGallery();
    Step(3);
    ExpectMatchesReference(r.ReadPixels(), "gallery");

    // The same gallery with state: a toggle on, text typed, the list scrolled and opened.
    g.Toggle->SetIsOn(true);
    g.Name->SetText("Ada Lovelace");
    g.Password->SetText("secret");
    g.Notes->SetText("First line\nSecond line");
    g.Slider->SetValue(8);
    g.Scroll->SetVerticalNormalizedPosition(0.5f);
    g.Name->ActivateInputField();
    g.Name->SetCaretPosition(4);
    g.Name->SetCaretPosition(12, true); // "Lovelace" selected
    g.Dropdown->Show();
    Step(12); // past the check mark's fade
    ExpectMatchesReference(r.ReadPixels(), "gallery-state");
}

TEST_F(GalleryTest, SyntheticInputDrivesTheWidgets) {
    AttachRenderer(1280, 720);
    auto g = BuildGallery();
    Step(2);

    // A click on the toggle's row switches it on; one on a radio choice moves the selection.
    std::vector<bool> toggled;
    g.Toggle->OnValueChanged.Add([&](bool on) { toggled.push_back(on); });
    Vector2 p = CenterOf(g.Toggle->GetSceneObject());
    ClickAt(p.x, p.y);
    EXPECT_TRUE(g.Toggle->IsOn());
    EXPECT_EQ(toggled, std::vector<bool>{true});
    p = CenterOf(g.Choices[2]->GetSceneObject());
    ClickAt(p.x, p.y);
    EXPECT_TRUE(g.Choices[2]->IsOn());
    EXPECT_FALSE(g.Choices[1]->IsOn());

    // The button counts clicks; the disabled one does nothing.
    p = CenterOf(g.Button->GetSceneObject());
    ClickAt(p.x, p.y);
    EventSystem::Click(g.Button->GetSceneObject());
    EXPECT_EQ(*g.Clicks, 2);
    EXPECT_EQ(g.Status->GetText(), "Clicks: 2");
    p = CenterOf(g.DisabledButton->GetSceneObject());
    ClickAt(p.x, p.y);
    EXPECT_EQ(*g.Clicks, 2);

    // Typing into the name field, Tab to the password, Enter ends that edit.
    std::vector<std::string> ended;
    g.Name->OnEndEdit.Add([&](std::string v) { ended.push_back(v); });
    g.Password->OnEndEdit.Add([&](std::string v) { ended.push_back(v); });
    p = CenterOf(g.Name->GetSceneObject());
    ClickAt(p.x, p.y);
    ASSERT_TRUE(g.Name->IsFocused());
    Type("Ada");
    Key(EKey::Tab);
    Step();
    EXPECT_EQ(g.Name->GetText(), "Ada");
    EXPECT_EQ(g.Name->LastEndEditReason(), InputField::EEndEditReason::Tab);
    EXPECT_TRUE(g.Password->IsFocused());
    EXPECT_EQ(g.Events->CurrentSelectedObject(), g.Password->GetSceneObject());
    Type("pa55");
    Key(EKey::Return);
    Step();
    EXPECT_EQ(g.Password->GetText(), "pa55");
    EXPECT_EQ(g.Password->TextComponent->GetText(), "****");
    EXPECT_EQ(g.Password->LastEndEditReason(), InputField::EEndEditReason::Enter);
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada", "pa55"}));

    // Tab on from the password reaches the drop-down; Enter opens it.
    Key(EKey::Tab);
    Step();
    EXPECT_EQ(g.Events->CurrentSelectedObject(), g.Dropdown->GetSceneObject());
    Key(EKey::Return);
    Step();
    EXPECT_TRUE(g.Dropdown->IsExpanded());
    p = CenterOf(g.Dropdown->Item(1));
    ClickAt(p.x, p.y);
    EXPECT_EQ(g.Dropdown->Value(), 1);
    EXPECT_EQ(g.Dropdown->CaptionText->GetText(), "Optics");

    // Dragging the list upwards scrolls it down.
    float before = g.Scroll->VerticalNormalizedPosition();
    EXPECT_NEAR(before, 1, 1e-3);
    p = CenterOf(g.Scroll->GetSceneObject());
    Move(p.x, p.y);
    Down(p.x, p.y);
    for (int i = 1; i <= 10; ++i) {
        Move(p.x, p.y - 20.f * i);
        Step();
    }
    Up(p.x, p.y - 200);
    Step(30);
    EXPECT_LT(g.Scroll->VerticalNormalizedPosition(), 0.9f);
    EXPECT_EQ(g.Toggle->IsOn(), true) << "a drag over the list clicks nothing";

    // The slider follows a click on its track.
    p = CenterOf(g.Slider->GetSceneObject());
    ClickAt(p.x, p.y);
    EXPECT_FLOAT_EQ(g.Slider->Value(), 5);
    EXPECT_EQ(g.Localized->Translation(), "Localised: hello, reader");
}

} // namespace
