/*
 * Runs the Gallery scene in a headless host and checks it from two sides: the state of its
 * components and the pixels it draws. The fixture prepares content and language, Load attaches a
 * renderer and brings up the scene, and path lookups below the root Canvas then hand the tests
 * their objects. Synthetic clicks and keys take effect as frames are stepped, so a test acts,
 * steps, and then reads components or a picture from the renderer. Pictures are compared with
 * stored PNGs or sampled for colours, positions and contrast. Language is held in a shared manager
 * that outlives a test, so it is set up and cleared around each one. The last test bypasses Load
 * and lets the screenshot driver write files that it then reads back.
 */
#include "UiTestSupport.h"

#include "Screenshots/ScreenshotDriver.h"
#include "UI/Animation/LinearAnimation.h"
#include "UI/Menu/KeyboardNavigation.h"
#include "UI/Validation/Tooltip.h"
#include "UI/Validation/TooltipRoot.h"
#include "Utils/ColorPresetSettings.h"
#include "Utils/GoodBadColors.h"
#include "Utils/ThreadSync.h"

#include <Orvana/Core/Resources.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/Render/ImageCompare.h>
#include <Orvana/Render/ImageIO.h>
#include <Orvana/Text/TextLayout.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/Dropdown.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/InputField.h>
#include <Orvana/UI/ModalDialog.h>
#include <Orvana/UI/PopupMessage.h>
#include <Orvana/UI/ScrollRect.h>
#include <Orvana/UI/Selectables.h>
#include <Orvana/UI/UIPalette.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

using namespace OrvanaAppTest;
namespace fs = std::filesystem;
using Orvana::SceneObject;
using Orvana::Vector2;

namespace {

class GalleryTest : public UiTest {
protected:
    // The base fixture comes first, then the shipped content, then the language tables. Clear runs
    // before LoadFolder so that entries left in the shared manager cannot mix with the freshly
    // loaded ones. A failed load is a fatal failure in SetUp, which makes GoogleTest skip the test
    // body.
    void SetUp() override {
        UiTest::SetUp();
        UseShippedContent();
        auto& l10n = Orvana::Localization::LocalizationManager::Shared();
        l10n.Clear();
        ASSERT_TRUE(l10n.LoadFolder(fs::path(ORVANA_CONTENT_DIR) / "Localization"));
        // The starting language is fixed here, because tests that loop over languages change it on
        // this same shared manager.
        l10n.SetCurrentLanguage("en");
        Utils::ThreadSync::Initialize();
        Orvana::HeadlessHost(1.0f / 60).Step(); // the dispatcher's object comes alive
    }
    // Empties the shared tables while the base fixture is still up, so the next test doesn't
    // inherit this one's language.
    void TearDown() override {
        Orvana::Localization::LocalizationManager::Shared().Clear();
        UiTest::TearDown();
    }
    // The renderer is attached before the scene is loaded, and three frames run before a test
    // looks at anything. It may be called again within one test: the window shape test does so for
    // every size, and gets a newly loaded scene each time.
    void Load(int width = 1280, int height = 720) {
        AttachRenderer(width, height);
        ASSERT_TRUE(Orvana::SceneManager::LoadScene("Gallery"));
        frames.Step(3);
    }
    // Paths are relative to the root object "Canvas" and must not include that name. A path that
    // isn't found records a non-fatal failure and returns null, so the caller carries on with a
    // null pointer.
    SceneObject* At(const std::string& path) {
        SceneObject* canvas = Orvana::SceneManager::GetActiveScene()->FindRoot("Canvas");
        SceneObject* o = canvas ? canvas->Find(path) : nullptr;
        EXPECT_TRUE(o) << path;
        return o;
    }
    // Returns null both when the object is missing and when it lacks the component. A missing
    // object is reported twice, once by At and once here; a missing component is reported once.
    template <class T> T* Get(const std::string& path) {
        SceneObject* o = At(path);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_TRUE(c) << path;
        return c;
    }
    // Screen pixels (top-left origin) of an object's centre.
    Vector2 Centre(SceneObject* o) {
        // The nearest canvas may be nested inside another, so the conversion to screen pixels is
        // left to the root canvas.
        auto* canvas = o->GetComponentInParent<Orvana::UI::Canvas>();
        return canvas->RootCanvas()->WorldToScreen(o->GetTransform().WorldRect().center());
    }
    // Press and release fall in separate frames, so the widget sees the button held for one frame
    // before it goes up. The pointer stays where it clicked, which leaves that widget hovered
    // afterwards.
    void Click(const std::string& path) {
        Vector2 c = Centre(At(path));
        Move(c.x, c.y);
        Down(c.x, c.y);
        frames.Step();
        Up(c.x, c.y);
        frames.Step();
    }
    void Press(Orvana::Platform::EKey key) {
        Key(key);
        frames.Step();
    }

    // Each step advances 1/60 s, so Step(30) is half a second and Step(40) about 0.67 s. Waits in
    // the tests are chosen in these units and must outlast the animation they wait for.
    Orvana::HeadlessHost frames{1.0f / 60};
};

// Compares with tests/app/ui/reference/<name>.png; ORVANA_UPDATE_REFERENCES writes it instead
// (and fails, so that somebody looks at it).
void ExpectMatchesReference(const Orvana::Render::Image& actual, const std::string& name) {
    // The name may contain a folder: "shapes/1280x720-dark-en" resolves to
    // reference/shapes/1280x720-dark-en.png.
    fs::path ref = fs::path(ORVANA_SOURCE_DIR) / "tests/app/ui/reference" / (name + ".png");
    fs::path out = fs::temp_directory_path() / ("orvana-app-" + name + ".png");
    // The rendering is saved before anything is compared, so that the failure messages below can
    // point to it.
    Orvana::Render::SavePng(out, actual);
    // Just the presence of the variable is tested, so even a value of 0 switches to writing
    // references.
    if (std::getenv("ORVANA_UPDATE_REFERENCES")) {
        ASSERT_TRUE(Orvana::Render::SavePng(ref, actual));
        FAIL() << "wrote " << ref;
    }
    auto expected = Orvana::Render::LoadImageFile(ref);
    ASSERT_TRUE(expected) << expected.Error << " (rendered: " << out << ")";
    auto diff = Orvana::Render::CompareImages(actual, expected.Value, 24);
    EXPECT_TRUE(diff.SameSize);
    // The limit is a share of the picture, so it scales with size: at 1280x720 (921600 pixels) 460
    // differing pixels still pass and 461 fail, while a 640x360 picture allows 115.
    EXPECT_LT(diff.DifferingFraction, 0.0005) << diff.DifferingPixels << " pixels differ; rendered: " << out;
}

// The pictures of both themes are checked at every window shape below; here the theme icon.
TEST_F(GalleryTest, TheThemeButtonFlipsTheThemeAndItsIcon) {
    Load();
    auto* icon = Get<Orvana::UI::Image>("ThemeIcon");
    ASSERT_TRUE(icon->GetSprite());
    // The scene comes up in the dark theme, whose icon is the moon. The single press below
    // therefore has to end in the white theme with the sun.
    EXPECT_EQ(icon->GetSprite()->ResourceName(), "Gallery/Moon");
    Get<Orvana::UI::Button>("ThemeButton")->Press();
    frames.Step(30); // five-frame repaint and the indicator's glide
    EXPECT_EQ(Utils::ColorPresetSettings::Instance()->ColorMode(),
              Utils::ColorPresetSettings::EColorMode::White);
    EXPECT_EQ(icon->GetSprite()->ResourceName(), "Gallery/Sun");
    auto img = renderer->ReadPixels();
    // A point near the left edge, clear of the widgets. Red alone tells the themes apart here:
    // 0xFF in white against 0x1B in dark, the value the screenshot test expects at the same point.
    EXPECT_EQ(img.At(4, 100).R, 0xFF) << "the white theme's background";
}

// One continuous session on a single loaded scene, in which later steps build on earlier ones: the
// name is typed, Tab carries the focus to the password, and Enter then submits what both fields
// hold. Reordering the steps changes what the later checks see.
TEST_F(GalleryTest, SyntheticInputDrivesTheWidgets) {
    Load();
    // A click on the toggle turns it on; a click on a choice moves the group's choice.
    auto* remember = Get<Orvana::UI::Toggle>("Controls/Toggle");
    // The toggle has to start off, or the click would turn it off and the next check would mean
    // nothing.
    EXPECT_FALSE(remember->IsOn());
    Click("Controls/Toggle/Box");
    EXPECT_TRUE(remember->IsOn());
    Click("Controls/Choices/Choice3/Box");
    EXPECT_TRUE(Get<Orvana::UI::Toggle>("Controls/Choices/Choice3")->IsOn());
    EXPECT_FALSE(Get<Orvana::UI::Toggle>("Controls/Choices/Choice2")->IsOn());

    // Typing into the name field shows its condition; Tab moves on to the password.
    auto* name = Get<Orvana::UI::InputField>("Form/Name");
    auto* password = Get<Orvana::UI::InputField>("Form/Password");
    Click("Form/Name");
    EXPECT_TRUE(name->IsFocused());
    Type("Ad");
    frames.Step();
    EXPECT_EQ(name->GetText(), "Ad");
    EXPECT_TRUE(At("Form/NameConditions")->ActiveSelf());
    // The condition line carries its sign as a sprite tag inside the text, so the raw string is
    // searched: sprite=0 while unmet, sprite=1 once met. "Ad" is too short; the "a" typed next is
    // appended, and "Ada" meets the condition.
    EXPECT_NE(Get<Orvana::UI::Text>("Form/NameConditions/Line1")->GetText().find("sprite=0"),
              std::string::npos);
    Type("a");
    frames.Step();
    EXPECT_NE(Get<Orvana::UI::Text>("Form/NameConditions/Line1")->GetText().find("sprite=1"),
              std::string::npos);
    // No click follows: the next Type reaches the password purely because Tab moved the focus
    // there.
    Press(Orvana::Platform::EKey::Tab);
    EXPECT_FALSE(name->IsFocused());
    EXPECT_TRUE(password->IsFocused());
    Type("relativity1905");
    frames.Step();
    // Confirms the password meets its conditions before Enter is pressed, so a missing welcome
    // message further down points at submitting and not at validation.
    EXPECT_TRUE(Get<Orvana::UI::Tooltip>("Form/Password")->ValidateAll());

    // Enter submits the form through the simulated button.
    EXPECT_FALSE(At("Form/Welcome")->ActiveSelf());
    Press(Orvana::Platform::EKey::Return);
    EXPECT_TRUE(At("Form/Welcome")->ActiveSelf());

    // Dragging the list upwards scrolls it down.
    auto* scroll = Get<Orvana::UI::ScrollRect>("Lessons/ScrollView");
    // A normalized position of 1 is the top of the list, and it falls towards 0 as the list
    // scrolls down.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-3f);
    Vector2 c = Centre(At("Lessons/ScrollView"));
    // Screen y grows downwards, so this drag starts 100 pixels below the centre and ends 100 above
    // it. The content follows the pointer up, which takes the position from 1 to below 0.9.
    Drag(c.x, c.y + 100, c.x, c.y - 100);
    frames.Step(5);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.9f);
}

// Two independent checks share one scene: a tooltip panel that changes parent while it is shown,
// and a panel that slides between two anchors. The reference picture is taken between them, with
// the tooltip open and the list scrolled.
TEST_F(GalleryTest, TooltipInTheListIsLiftedAndThePanelSlides) {
    Load();
    // Both the panel and its parent are fetched before the click. Showing the tooltip moves the
    // panel under the tooltip root, after which this path no longer leads to it, and the original
    // parent is needed to check that it returns.
    SceneObject* panel = At("Lessons/ScrollView/Viewport/Content/Lesson3/TooltipPanel");
    SceneObject* item = panel->Parent();
    Click("Lessons/ScrollView/Viewport/Content/Lesson3/Info");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->Parent(), Orvana::UI::TooltipRoot::Instance()->GetSceneObject());
    // The lifted panel follows its item when the list scrolls.
    float before = panel->GetTransform().WorldPosition().y;
    auto* scroll = Get<Orvana::UI::ScrollRect>("Lessons/ScrollView");
    scroll->SetVerticalNormalizedPosition(0.7f);
    frames.Step(2);
    // World y grows upwards, unlike screen y. Scrolling from 1 to 0.7 raises the content, so a
    // panel that follows its item must gain height and the difference is positive.
    float moved = panel->GetTransform().WorldPosition().y - before;
    EXPECT_GT(moved, 20);
    ExpectMatchesReference(renderer->ReadPixels(), "gallery-tooltip");
    // Path() starts with "Canvas/" while Get expects a path below it, so those seven characters
    // are cut off: "Canvas/Lessons/..." becomes "Lessons/...". Hiding the tooltip must hand the
    // panel back to the item it was lifted from.
    Get<Orvana::UI::Tooltip>(item->Path().substr(std::string("Canvas/").size()))->Show(false);
    EXPECT_EQ(panel->Parent(), item);

    // The sliding panel goes from one anchor to the other and back, fading in and out.
    SceneObject* sliding = At("SlideStrip/SlidingPanel");
    auto* anim = sliding->GetComponent<Orvana::UI::Animation::LinearAnimation>();
    float ax = At("SlideStrip/AnchorA")->GetTransform().WorldPosition().x;
    float bx = At("SlideStrip/AnchorB")->GetTransform().WorldPosition().x;
    Click("SlideStrip/SlideButton");
    frames.Step(40);
    // Compared exactly, not within a tolerance: after 40 frames the animation must have stopped
    // precisely on its end value, 1 at anchor B and 0 at anchor A.
    EXPECT_EQ(anim->Lerp, 1.0f);
    EXPECT_NEAR(sliding->GetTransform().WorldPosition().x, bx, 1e-3f);
    EXPECT_FLOAT_EQ(sliding->GetComponent<Orvana::UI::Image>()->GetColor().a, 1);
    // The same button sends the panel back, so the second click reverses the first. Alpha travels
    // with the position, from 1 at B down to 0.35 at A.
    Click("SlideStrip/SlideButton");
    frames.Step(40);
    EXPECT_EQ(anim->Lerp, 0.0f);
    EXPECT_NEAR(sliding->GetTransform().WorldPosition().x, ax, 1e-3f);
    EXPECT_NEAR(sliding->GetComponent<Orvana::UI::Image>()->GetColor().a, 0.35f, 1e-5f);
}

// Pixels within a rectangle (screen pixels) whose colour is within `tolerance` of `c` on every channel.
int PixelsNear(const Orvana::Render::Image& img, Orvana::Render::Rect r, Orvana::Color c,
               int tolerance = 24) {
    // Scales the wanted 0..1 channel to a byte before comparing. For 0.5 that is 128, so a
    // tolerance of 24 accepts 104 to 152. Alpha takes no part in the match.
    auto near = [&](std::uint8_t v, float want) {
        return std::abs(int(v) - int(std::lround(want * 255))) <= tolerance;
    };
    int n = 0;
    // Edges are truncated and the far ones are exclusive: X 10.6 with Right 14.2 visits columns 10
    // to 13. Pixels outside the image are skipped, and an empty rectangle counts 0.
    for (int y = int(r.Y); y < int(r.Bottom()); ++y)
        for (int x = int(r.X); x < int(r.Right()); ++x)
            if (img.Contains(x, y) && near(img.At(x, y).R, c.r) && near(img.At(x, y).G, c.g) &&
                near(img.At(x, y).B, c.b))
                ++n;
    return n;
}

// The signs, the raw image and the mask are all judged from one picture, read after the fields are
// filled and before the pointer moves. The chip checks come last and read component colours
// instead, because hovering, clicking and switching theme alter the scene.
TEST_F(GalleryTest, ConditionSignsRawImageMaskAndHighlightChipDraw) {
    Load();
    // Converts two opposite corners. World y points up, so the top-left corner on screen comes
    // from the world rectangle's y plus its height, and the bottom-right corner from its plain y.
    auto screenRect = [&](SceneObject* o) {
        auto* canvas = o->GetComponentInParent<Orvana::UI::Canvas>()->RootCanvas();
        Orvana::Rect w = o->GetTransform().WorldRect();
        Vector2 tl = canvas->WorldToScreen({w.x, w.y + w.height}),
                br = canvas->WorldToScreen({w.x + w.width, w.y});
        return Orvana::Render::Rect{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    };
    // A met condition shows a check mark and an unmet one a cross, each in its line's colour.
    Get<Orvana::UI::InputField>("Form/Name")->SetText("Ada");
    // "Ada" satisfies the name's first condition and "secret" leaves the password's first one
    // unmet, which puts a check mark and a cross in the same picture.
    Get<Orvana::UI::InputField>("Form/Password")->SetText("secret");
    frames.Step(3);
    auto [good, bad] = Utils::GetGoodBadColors();
    // Finds where a line's sign is drawn. The sprite's rectangle is relative to the label, so the
    // label's top-left corner, rounded to whole pixels, is added to it. A line without a sprite
    // yields an empty rectangle, in which no pixel can be counted, so the colour checks below fail
    // too.
    auto sign = [&](const std::string& path) {
        auto* line = Get<Orvana::UI::Text>(path);
        const auto* layout = line->Layout();
        EXPECT_EQ(layout->Sprites.size(), 1u) << path;
        if (layout->Sprites.empty()) return Orvana::Render::Rect{};
        Orvana::Render::Rect label = screenRect(line->GetSceneObject());
        const auto& d = layout->Sprites[0].Dest;
        return Orvana::Render::Rect{std::round(label.X) + d.X, std::round(label.Y) + d.Y, d.Width, d.Height};
    };
    auto img = renderer->ReadPixels();
    Orvana::Render::Rect check = sign("Form/NameConditions/Line1"),
                         cross = sign("Form/PasswordConditions/Line1");
    EXPECT_GT(PixelsNear(img, check, good), 15) << "a check mark in the good colour";
    EXPECT_EQ(PixelsNear(img, check, bad), 0);
    EXPECT_GT(PixelsNear(img, cross, bad), 15) << "a cross in the bad colour";
    // The sign stands before the message, which starts two ems in.
    EXPECT_LT(check.Right(), screenRect(At("Form/NameConditions/Line1")).X + 2 * 16 + 1);

    // The raw image shows the ripple picture.
    auto* raw = Get<Orvana::UI::RawImage>("Controls/Extras/Picture");
    ASSERT_TRUE(raw->TextureRef);
    EXPECT_EQ(raw->TextureRef->Width(), 184);
    Orvana::Render::Rect rr = screenRect(raw->GetSceneObject());
    auto at = img.At(int(rr.X + rr.Width / 2), int(rr.Y + rr.Height / 2));
    EXPECT_GT(at.B, at.R + 40) << "blue water";

    // The window's mask cuts the rising picture at its bottom edge.
    Orvana::Render::Rect window = screenRect(At("Controls/Extras/Window"));
    Orvana::Render::Rect rising = screenRect(At("Controls/Extras/Window/Rising"));
    // Makes sure the picture really reaches past the window by more than 4 pixels. Without that
    // overhang the strip below would be empty and would prove nothing about the mask.
    ASSERT_GT(rising.Bottom(), window.Bottom() + 4);
    // Starts one pixel under the window's edge and gives that pixel up in height. With a window
    // bottom of 300 and a picture bottom of 320, the strip begins at 301 and is 19 high.
    Orvana::Render::Rect below{rising.X, window.Bottom() + 1, rising.Width,
                               rising.Bottom() - window.Bottom() - 1};
    Orvana::Color panel{0x2A / 255.f, 0x36 / 255.f, 0x45 / 255.f, 1};
    // Every pixel of the strip must be the panel's colour, within 2 per channel. The count is
    // compared with the truncated width times height, while PixelsNear truncates the edges; the
    // two agree when the edges lie on whole pixels.
    EXPECT_EQ(PixelsNear(img, below, panel, 2), int(below.Width) * int(below.Height))
        << "nothing drawn below the window";

    // The chip takes its highlight colours from the theme: hovered, then on.
    auto* chip = Get<Orvana::UI::Image>("Controls/Extras/Pin");
    auto* chipLabel = Get<Orvana::UI::Text>("Controls/Extras/Pin/Label");
    Orvana::Color primary{0x1B / 255.f, 0x24 / 255.f, 0x30 / 255.f, 1},
        text{0xE8 / 255.f, 0xED / 255.f, 0xF2 / 255.f, 1};
    Orvana::Color additional{0x4C / 255.f, 0x8D / 255.f, 1, 1};
    auto same = [](Orvana::Color a, Orvana::Color b) {
        // Sums the differences of all four channels, alpha included. The limit of 0.02 is about 5
        // steps out of 255 for the whole colour, not for each channel.
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 0.02f;
    };
    EXPECT_TRUE(same(chip->GetColor(), primary)) << "in the theme's colours from the first frame";
    EXPECT_TRUE(same(chipLabel->GetColor(), text));
    Vector2 c = Centre(chip->GetSceneObject());
    // The pointer only moves here and nothing is pressed, so the chip is hovered but still off.
    Move(c.x, c.y);
    frames.Step(30);
    Orvana::Color hover = additional;
    // Hovering uses the same highlight colour as the on state, told apart by an alpha of 0.45
    // against 1.
    hover.a = 0.45f;
    EXPECT_TRUE(same(chip->GetColor(), hover));
    Click("Controls/Extras/Pin");
    frames.Step(30);
    EXPECT_TRUE(Get<Orvana::UI::Toggle>("Controls/Extras/Pin")->IsOn());
    // The pointer still rests on the chip, so being on has to win over being hovered. The label
    // turns to the primary colour, since its usual light text gives way on the bright chip.
    EXPECT_TRUE(same(chip->GetColor(), additional));
    EXPECT_TRUE(same(chipLabel->GetColor(), primary));
    // Pressed through the component, so the pointer doesn't move and the chip stays on. Its colour
    // must be taken again from the new theme.
    Get<Orvana::UI::Button>("ThemeButton")->Press();
    frames.Step(30);
    EXPECT_TRUE(same(chip->GetColor(), Orvana::Color{0x25 / 255.f, 0x63 / 255.f, 0xEB / 255.f, 1}))
        << "the white theme's colour";
}

// Measures the gaps to the left and right of a label's first line, in English and then in Arabic,
// on the same loaded scene. Labels that begin at the left edge must move to the right one, while a
// centred label keeps equal gaps in both.
TEST_F(GalleryTest, ArabicLabelsLineUpOnTheRight) {
    Load();
    auto& l10n = Orvana::Localization::LocalizationManager::Shared();
    // Start means the side where reading begins, so it changes with the language's direction;
    // Centre doesn't.
    enum EEdge { Start, Centre };
    struct Case {
        const char* path;
        EEdge edge; // centre stays as set
    } cases[] = {{"Controls/Heading", Start},      {"Form/NameLabel", Start},
                 {"Form/Name/Placeholder", Start}, {"Title", Start},
                 {"Controls/Toggle/Label", Start}, {"Controls/Button/Label", Centre}};
    for (const char* language : {"en", "ar"}) {
        l10n.SetCurrentLanguage(language);
        frames.Step(2);
        bool rtl = std::string(language) == "ar";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.path);
            auto* label = Get<Orvana::UI::Text>(c.path);
            const auto* layout = label->Layout();
            ASSERT_FALSE(layout->Lines.empty());
            const auto& line = layout->Lines[0];
            EXPECT_EQ(line.RightToLeft, rtl);
            // The label's size is multiplied by the layout scale so that it is in the same units
            // as the line's X and Width.
            float width = std::round(label->GetTransform().Size().x * label->LayoutScale());
            float left = line.X, right = width - line.X - line.Width;
            // Picks the number that should be zero. In Arabic, a 200 wide label with a 60 wide
            // line at X 140 has left 140 and right 0, and right is taken. A centred line at X 70
            // gives 70 - 70 = 0. For a centred label a difference of 2 means a shift of 1.
            float off = c.edge == Centre ? left - right : c.edge == Start && rtl ? right : left;
            EXPECT_NEAR(off, 0, 2) << "left " << left << ", right " << right;
        }
    }
}

// Half size, each pixel the mean of four: small references that still show every widget.
Orvana::Render::Image HalfSize(const Orvana::Render::Image& img) {
    Orvana::Render::Image out;
    // Integer division drops the last column or row of an odd size. The window shapes used with
    // this function are all even, so nothing is lost there.
    out.Width = img.Width / 2;
    out.Height = img.Height / 2;
    out.Pixels.resize(static_cast<size_t>(out.Width) * out.Height * 4);
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    auto c = img.At(2 * x + dx, 2 * y + dy);
                    sum[0] += c.R;
                    sum[1] += c.G;
                    sum[2] += c.B;
                    sum[3] += c.A;
                }
            // Adding 2 before dividing by 4 rounds to the nearest value: 10, 10, 10 and 12 sum to
            // 42 and give 11, not 10. The largest sum, 1020, gives 255, so the result fits a byte.
            out.Set(x, y,
                    {std::uint8_t((sum[0] + 2) / 4), std::uint8_t((sum[1] + 2) / 4),
                     std::uint8_t((sum[2] + 2) / 4), std::uint8_t((sum[3] + 2) / 4)});
        }
    return out;
}

// Takes 30 pictures: five window shapes, two themes and three languages. The scene is loaded once
// per shape, and the filled fields and the pressed submit button then carry through that shape's
// six pictures.
TEST_F(GalleryTest, EveryWindowShapeThemeAndLanguageShowsEverythingLikeItsReference) {
    using EColorMode = Utils::ColorPresetSettings::EColorMode;
    struct Shape {
        int width, height;
    } shapes[] = {{1280, 720}, {1024, 768}, {800, 600}, {2732, 2048}, {1080, 1920}};
    auto& l10n = Orvana::Localization::LocalizationManager::Shared();
    for (const Shape& shape : shapes) {
        // The previous shape ends on Arabic and the shared manager keeps that across the load. The
        // loops below set theme and language again before a picture is taken.
        Load(shape.width, shape.height);
        Get<Orvana::UI::InputField>("Form/Name")->SetText("Ada");
        Get<Orvana::UI::InputField>("Form/Password")->SetText("secret");
        Get<Orvana::UI::Toggle>("Controls/Toggle")->SetIsOn(true);
        // Signing in leaves the button busy with its spinner and shows a toast; the first shape
        // also shows the dialog over its dimmed backdrop.
        Get<Orvana::UI::Button>("Form/Submit")->Press();
        for (EColorMode mode : {EColorMode::Dark, EColorMode::White}) {
            Utils::ColorPresetSettings::Instance()->SetColorMode(mode);
            for (const char* language : {"en", "cs", "ar"}) {
                std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height) + "-" +
                                   (mode == EColorMode::Dark ? "dark" : "white") + "-" + language;
                SCOPED_TRACE(name);
                l10n.SetCurrentLanguage(language);
                // Toasts and dialogs keep the words they were shown with: shown again in this language.
                Get<Orvana::UI::PopupMessage>("Form/Submit")->Show();
                if (shape.width == 1280) {
                    // The dialog from the previous language is closed before a new one opens, so
                    // they don't pile up. On the first pass there may be none, and Top() then
                    // gives null.
                    if (Orvana::UI::ModalDialog* open = Orvana::UI::ModalDialog::Top()) open->Close(-1);
                    Get<Orvana::UI::PopupMessage>("Form/Leave")->Show();
                }
                frames.Step(40); // five-frame repaints, the theme indicator's glide
                // Nothing is cut off: every part lies inside the window.
                for (const char* path : {"Title", "ThemeIcon", "ThemeButton", "ThemeIndicator", "Controls",
                                         "Form", "Lessons", "SlideStrip"}) {
                    SceneObject* o = At(path);
                    auto* canvas = o->GetComponentInParent<Orvana::UI::Canvas>()->RootCanvas();
                    Orvana::Rect w = o->GetTransform().WorldRect();
                    Vector2 tl = canvas->WorldToScreen({w.x, w.yMax()}),
                            br = canvas->WorldToScreen({w.xMax(), w.y});
                    // Half a pixel of slack on each side lets a part sit flush with the window's
                    // edge despite fractional coordinates.
                    EXPECT_GE(tl.x, -0.5f) << path;
                    EXPECT_GE(tl.y, -0.5f) << path;
                    EXPECT_LE(br.x, shape.width + 0.5f) << path;
                    EXPECT_LE(br.y, shape.height + 0.5f) << path;
                }
                // Compared at half size, so the 2732x2048 window is stored as a 1366x1024
                // reference.
                ExpectMatchesReference(HalfSize(renderer->ReadPixels()), "shapes/" + name);
            }
        }
    }
}

// WCAG 2.1 contrast, measured in the drawn picture: a label's text against the ground behind it
// (the most common colour of its box), and a control's edge against what surrounds it.
TEST_F(GalleryTest, TextAndControlEdgesMeetContrastInBothThemes) {
    using EColorMode = Utils::ColorPresetSettings::EColorMode;
    using Orvana::UI::UIPalette;
    Load();
    Get<Orvana::UI::InputField>("Form/Name")->SetText("Ad");           // an unmet condition: bad colour
    Get<Orvana::UI::InputField>("Form/Password")->SetText("secret42"); // met ones: good colour
    Get<Orvana::UI::Toggle>("Controls/Toggle")->SetIsOn(true);
    auto toColor = [](Orvana::Render::Color c) {
        return Orvana::Color{c.R / 255.f, c.G / 255.f, c.B / 255.f, 1};
    };
    // Keeps to pixels lying wholly inside the object: near edges are rounded up and far ones down,
    // with the far ones exclusive. A span from 10.3 to 20.7 becomes 11 to 20, so the loops read 11
    // to 19.
    auto screenRect = [&](SceneObject* o) {
        auto* canvas = o->GetComponentInParent<Orvana::UI::Canvas>()->RootCanvas();
        Orvana::Rect w = o->GetTransform().WorldRect();
        Vector2 tl = canvas->WorldToScreen({w.x, w.yMax()}), br = canvas->WorldToScreen({w.xMax(), w.y});
        return std::array<int, 4>{int(std::ceil(tl.x)), int(std::ceil(tl.y)), int(br.x), int(br.y)};
    };
    for (EColorMode mode : {EColorMode::Dark, EColorMode::White}) {
        SCOPED_TRACE(mode == EColorMode::Dark ? "dark" : "white");
        Utils::ColorPresetSettings::Instance()->SetColorMode(mode);
        frames.Step(40);
        auto img = renderer->ReadPixels();
        struct Label {
            const char* path;
            float minimum; // 4.5 body text, 3 large text
        } labels[] = {{"Title", 3},
                      {"Controls/Heading", 3},
                      {"Form/NameLabel", 4.5f},
                      {"Form/NameConditions/Line1", 4.5f},
                      {"Form/PasswordConditions/Line1", 4.5f},
                      {"Controls/Toggle/Label", 4.5f},
                      {"Controls/Button/Label", 4.5f},
                      {"Form/Submit/Label", 4.5f},
                      {"Controls/RichText", 4.5f},
                      {"Form/Name/Text", 4.5f},
                      {"ThemeButton/Label", 4.5f}};
        for (const Label& l : labels) {
            SCOPED_TRACE(l.path);
            auto [x0, y0, x1, y1] = screenRect(At(l.path));
            // Counts how often each exact colour occurs in the label's box. Red, green and blue
            // are packed into one key, so 0x1B, 0x24 and 0x30 become 0x1B2430.
            std::map<std::uint32_t, int> counts;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    auto c = img.At(x, y);
                    ++counts[(std::uint32_t(c.R) << 16) | (c.G << 8) | c.B];
                }
            ASSERT_FALSE(counts.empty());
            // Relies on the background covering more of the box than any single text colour. If
            // two colours tie, the one with the smaller key is taken, because the map is sorted
            // and max_element returns the first largest.
            auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
            Orvana::Color bg{((ground >> 16) & 255) / 255.f, ((ground >> 8) & 255) / 255.f,
                             (ground & 255) / 255.f, 1};
            // The text's own colour is what differs most from the ground (antialiased edges lie between).
            float best = 1;
            for (auto& [key, n] : counts) {
                // Colours seen on fewer than three pixels are ignored, so a stray pixel can't lift
                // the measured contrast. The ratio starts at 1, the lowest there is, so a label
                // with no visible text fails.
                if (n < 3) continue;
                Orvana::Color c{((key >> 16) & 255) / 255.f, ((key >> 8) & 255) / 255.f, (key & 255) / 255.f,
                                1};
                best = std::max(best, UIPalette::ContrastRatio(c, bg));
            }
            EXPECT_GE(best, l.minimum);
        }
        // A word in the theme's bad colour (<color=bad>) reads on the panel in either theme.
        {
            auto* rich = Get<Orvana::UI::Text>("Controls/RichText");
            const auto* layout = rich->Layout();
            const std::string& source = rich->GetText();
            // Glyph indices are matched against positions in the source string, over the eight
            // letters of the word. If the word is missing, begin becomes the largest 32-bit value
            // and practically no glyph matches, which the count of 8 below catches.
            const uint32_t begin = uint32_t(source.find("coloured")), end = begin + 8;
            auto [x0, y0, x1, y1] = screenRect(rich->GetSceneObject());
            // The ground is sampled in the bottom-left corner of the label's box. The far edge is
            // exclusive, so y1 - 1 is the last row inside.
            Orvana::Color ground = toColor(img.At(x0 + 1, y1 - 1));
            float best = 1;
            int glyphs = 0;
            for (const auto& g : layout->Glyphs) {
                if (g.Index < begin || g.Index >= end) continue;
                ++glyphs;
                // Glyph rectangles are relative to the label, hence x0 and y0 are added when
                // reading the picture. The best ratio over all the word's pixels is kept, as
                // antialiased ones are weaker.
                for (int y = int(g.Dest.Y); y < int(g.Dest.Bottom()); ++y)
                    for (int x = int(g.Dest.X); x < int(g.Dest.Right()); ++x)
                        best =
                            std::max(best, UIPalette::ContrastRatio(toColor(img.At(x0 + x, y0 + y)), ground));
            }
            EXPECT_EQ(glyphs, 8);
            EXPECT_GE(best, 4.5f) << "the coloured word";
        }
        // Control edges: a pixel just inside the control's edge against one just outside it.
        for (const char* path :
             {"Form/Name", "Form/Password", "Controls/Dropdown", "Controls/Toggle/Box",
              "Controls/Choices/Choice1/Box", "Controls/Button", "Form/Submit", "ThemeButton"}) {
            SCOPED_TRACE(path);
            auto [x0, y0, x1, y1] = screenRect(At(path));
            int y = (y0 + y1) / 2;
            // Sampled halfway down the left edge. For an edge at 10.3, x0 is 11 and column 10 is a
            // blend of both sides, so the outside pixel is taken two columns away, at 9.
            Orvana::Color inside = toColor(img.At(x0, y)), outside = toColor(img.At(x0 - 2, y));
            EXPECT_GE(UIPalette::ContrastRatio(inside, outside), 3);
        }
    }
}

// Runs the screenshot driver on the shipped step list, then judges it by the files it leaves under
// the scratch folder. Load isn't called; the driver is given the scene and size through its
// options.
TEST_F(GalleryTest, ShippedStepListCapturesTheGalleryInEveryLanguage) {
    Screenshots::ScreenshotOptions options;
    options.StepsFile = fs::path(ORVANA_CONTENT_DIR) / "Screenshots" / "Gallery.json";
    options.OutDir = scratch / "shots";
    options.Scene = "Gallery";
    options.Width = 640;
    options.Height = 360;
    // Fatal on failure, since the rest of the test reads the files this run has to write.
    ASSERT_EQ(Screenshots::RunScreenshots(options), 0);
    auto& l10n = Orvana::Localization::LocalizationManager::Shared();
    // With no languages the loop below would run zero times and pass without checking a picture.
    ASSERT_FALSE(l10n.LanguageCodes().empty());
    for (const std::string& lang : l10n.LanguageCodes())
        for (const char* name : {"Gallery", "GalleryForm", "GalleryWhite", "GalleryDialog"}) {
            // The driver sorts its output by window size and then language, for example
            // shots/SS/640x360/en/Gallery.png.
            fs::path file = scratch / "shots" / "SS" / "640x360" / lang / (std::string(name) + ".png");
            auto picture = Orvana::Render::LoadImageFile(file);
            ASSERT_TRUE(picture) << file;
            EXPECT_EQ(picture.Value.Width, 640);
        }
    // The last capture is in the white theme: its background is the white theme's primary colour.
    auto white = Orvana::Render::LoadImageFile(scratch / "shots/SS/640x360/en/GalleryWhite.png");
    EXPECT_EQ(white.Value.At(4, 100).R, 0xFF);
    auto dark = Orvana::Render::LoadImageFile(scratch / "shots/SS/640x360/en/Gallery.png");
    EXPECT_EQ(dark.Value.At(4, 100).R, 0x1B);
    // The dialog's backdrop dims the white page behind it.
    auto dialog = Orvana::Render::LoadImageFile(scratch / "shots/SS/640x360/en/GalleryDialog.png");
    // The undimmed white page has 0xFF at this point, so a value below 0xD0 shows that the
    // backdrop was drawn over it.
    EXPECT_LT(dialog.Value.At(4, 100).R, 0xD0);
}

} // namespace
