/*
 * Checks how one colour set is chosen and how it reaches the screen. The stored mode, the override
 * mode and the current module's own set decide which ColorSet is current, and ColorPresetSet
 * paints a colour of it onto graphics, selectables, highlights and a backdrop. Choosing takes
 * effect at once, while painted objects catch up on a later frame, so the tests change a setting,
 * step the host and then read the colours. Modes live in Preferences and the settings object is
 * shared, so a test that turns the override on by hand mostly turns it off again.
 */
#include "UiTestSupport.h"

#include "Data/Module/ModuleData.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Utils/ColorPresetSet.h"
#include "Utils/ColorPresetSettings.h"
#include "Utils/GoodBadColors.h"
#include "Utils/ImagePresetSet.h"
#include "Utils/OverrideColorPreset.h"
#include "Utils/ThemePalette.h"
#include "Utils/ThemeSlider.h"
#include "Utils/ThemeSwitch.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Platform/Preferences.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Selectables.h>
#include <Orvana/UI/UIPalette.h>

#include <stdexcept>

using namespace OrvanaAppTest;
using Utils::ColorPresetSet;
using Utils::ColorPresetSettings;
using EColorMode = ColorPresetSettings::EColorMode;
using Orvana::Color;
using Orvana::Platform::Preferences;

namespace {

// Gives each test the shipped colour settings, both theme sets and a canvas to build on. Expected
// colours are read from the sets themselves, so the shipped colours can be changed without
// touching most of these tests.
class ColorPresetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Has to come before Instance(), which hands out the settings installed here.
        InstallShippedColorSettings();
        settings = ColorPresetSettings::Instance();
        ASSERT_TRUE(settings);
        // Checked before the pointers are taken: a missing set ends SetUp here, and the test body
        // is not run with null sets.
        ASSERT_TRUE(settings->DarkModeSet && settings->WhiteModeSet);
        dark = settings->DarkModeSet.Get();
        white = settings->WhiteModeSet.Get();
        canvas = Make("Canvas");
        canvas->AddComponent<Orvana::UI::Canvas>();
    }
    // Compares red, green and blue with the expected colour but takes alpha separately, because a
    // preset paints with its own Alpha. The alpha of the expected colour is ignored.
    static void ExpectColor(Color actual, Color expected, float alpha) {
        EXPECT_FLOAT_EQ(actual.r, expected.r);
        EXPECT_FLOAT_EQ(actual.g, expected.g);
        EXPECT_FLOAT_EQ(actual.b, expected.b);
        EXPECT_FLOAT_EQ(actual.a, alpha);
    }
    ColorPresetSettings* settings = nullptr;
    // Points into the shared settings, which keep the sets; the fixture does not own them.
    Utils::ColorSet* dark = nullptr;
    Utils::ColorSet* white = nullptr;
    Orvana::SceneObject* canvas = nullptr;
};

TEST_F(ColorPresetTest, ThemesDifferAndFirstStartIsDarkWithWhiteOverride) {
    // The other tests recognise a theme by its colours, so the two sets must differ for their
    // checks to mean anything.
    EXPECT_NE(dark->PrimaryColor, white->PrimaryColor);
    EXPECT_NE(dark->TextColor, white->TextColor);
    EXPECT_EQ(settings->ColorMode(), EColorMode::Dark);
    EXPECT_EQ(settings->OverrideColorMode(), EColorMode::White);
    EXPECT_EQ(settings->ActiveColorSet(), dark);
    // The pair holds the good colour first and the bad colour second, taken from whichever set is
    // current.
    EXPECT_EQ(Utils::GetGoodBadColors().first, dark->GoodColor);

    // An override screen brings the white theme while it is active.
    auto* screen = Make("Login", canvas);
    // The object is already active, so adding the component turns the override on at once, with no
    // frame needed.
    screen->AddComponent<Utils::OverrideColorPreset>();
    EXPECT_EQ(settings->ActiveColorSet(), white);
    EXPECT_EQ(Utils::GetGoodBadColors().second, white->BadColor);
    screen->SetActive(false);
    EXPECT_EQ(settings->ActiveColorSet(), dark);

    // Not counted: one of two going away returns to the normal mode.
    auto* a = Make("A", canvas);
    a->AddComponent<Utils::OverrideColorPreset>();
    auto* b = Make("B", canvas);
    b->AddComponent<Utils::OverrideColorPreset>();
    a->SetActive(false);
    // B is still active at this point. The override is a plain on or off state, so A's
    // deactivation clears it for both.
    EXPECT_FALSE(settings->IsOverride());
    EXPECT_EQ(settings->ActiveColorSet(), dark);
}

TEST_F(ColorPresetTest, ModesRoundTripThroughPreferencesAndAnUnknownModeFallsBackToTheDefault) {
    settings->SetColorMode(EColorMode::White);
    // The fallback of -1 tells a missing key from a stored mode. White is stored as 0 and Dark as
    // 1, and these numbers must stay as they are for saved preferences to keep their meaning.
    EXPECT_EQ(Preferences::Shared().GetInt("CurrentColorMode", -1), 0);
    settings->SetOverrideColorMode(EColorMode::Dark);
    EXPECT_EQ(Preferences::Shared().GetInt("CurrentOverrideColorMode", -1), 1);
    // The override mode is now Dark, but it has no say until SetOverride is called, so the normal
    // mode, White, still counts.
    EXPECT_EQ(settings->ActiveColorSet(), white);
    settings->SetOverride();
    EXPECT_EQ(settings->ActiveColorSet(), dark);
    settings->SetNormal();
    // No cached copy: a value written behind its back is what counts.
    // A mode outside the known ones is logged and replaced by the default.
    Orvana::LogCapture log;
    Preferences::Shared().SetInt("CurrentColorMode", 7);
    Preferences::Shared().SetInt("CurrentOverrideColorMode", -2);
    // Reading the mode is what repairs it: 7 is not a known mode, so Dark is used and 1 is written
    // back.
    EXPECT_EQ(settings->ActiveColorSet(), dark);
    EXPECT_EQ(Preferences::Shared().GetInt("CurrentColorMode", -1), 1);
    settings->SetOverride();
    // The same repair for the override mode, whose default is the other theme: -2 becomes White
    // and is stored as 0. It happens once the override is on and its mode is read.
    EXPECT_EQ(settings->ActiveColorSet(), white);
    EXPECT_EQ(Preferences::Shared().GetInt("CurrentOverrideColorMode", -1), 0);
    EXPECT_TRUE(log.Contains(Orvana::LogLevel::Warning, "Ignoring the stored colour mode 7"));
    EXPECT_TRUE(log.Contains(Orvana::LogLevel::Warning, "Ignoring the stored colour mode -2"));
    settings->SetNormal();
}

TEST_F(ColorPresetTest, FlagsPaintGraphicAndSelectableAtAlphaAndRestOfBlockStays) {
    auto* object = Make("Button", canvas);
    auto* image = object->AddComponent<Orvana::UI::Image>();
    auto* button = object->AddComponent<Orvana::UI::Button>();
    Orvana::UI::ColorBlock block = button->Colors();
    // Distinct values for the parts a preset must leave alone, so that a block rebuilt from
    // defaults would be noticed below.
    block.DisabledColor = {0.1f, 0.2f, 0.3f, 0.4f};
    block.FadeDuration = 0.25f;
    button->SetColors(block);
    auto* preset = object->AddComponent<ColorPresetSet>();
    // 65 is 64 + 1, two flag bits in one value. Both targets must be painted from it, so the flags
    // have to be tested bit by bit and not compared as a whole.
    preset->ColorPreset = static_cast<ColorPresetSet::EColorPreset>(65);
    preset->ColorFlag = ColorPresetSet::EColorFlag::Good;
    preset->Alpha = 0.5f;
    preset->_graphic = Orvana::Ref<Orvana::UI::Graphic>(image);
    preset->_selectable = Orvana::Ref<Orvana::UI::Selectable>(button);
    // Paints straight away, without waiting for a frame.
    preset->Adjust();
    ExpectColor(image->GetColor(), dark->GoodColor, 0.5f);
    ExpectColor(button->Colors().NormalColor, dark->GoodColor, 0.5f);
    // Of the block's colours checked here only NormalColor changes; the rest must equal the copy
    // taken before painting.
    EXPECT_EQ(button->Colors().HighlightedColor, block.HighlightedColor);
    EXPECT_EQ(button->Colors().DisabledColor, block.DisabledColor);
    EXPECT_FLOAT_EQ(button->Colors().FadeDuration, 0.25f);
}

TEST_F(ColorPresetTest, HighlightStatesAndBackdropAreEachTheirOwnFlag) {
    auto* object = Make("Tab", canvas);
    auto* backdrop = Make("Backdrop", canvas)->AddComponent<Orvana::UI::Image>();
    auto* highlight = object->AddComponent<Orvana::UI::HighlightTransition>();
    // Remembered because no flag for the pressed state is set below, so this colour has to survive
    // Adjust.
    Color untouched = highlight->PressedColor;
    auto* preset = object->AddComponent<ColorPresetSet>();
    preset->ColorPreset = ColorPresetSet::EColorPreset::HighlightNormal |
                          ColorPresetSet::EColorPreset::HighlightActive |
                          ColorPresetSet::EColorPreset::CameraBackground;
    preset->ColorFlag = ColorPresetSet::EColorFlag::Additional;
    preset->_highlight = Orvana::Ref<Orvana::UI::HighlightTransition>(highlight);
    preset->_camera = Orvana::Ref<Orvana::UI::Graphic>(backdrop);
    preset->Adjust();
    ExpectColor(highlight->NormalColor, dark->AdditionalColor, 1);
    ExpectColor(highlight->ActiveColor, dark->AdditionalColor, 1);
    EXPECT_EQ(highlight->PressedColor, untouched);
    ExpectColor(backdrop->GetColor(), dark->AdditionalColor, 1);
    // Outside 0..5 nothing is painted.
    preset->ColorFlag = static_cast<ColorPresetSet::EColorFlag>(9);
    // Painted with a known colour first, so that leaving it alone can be told from painting it
    // again.
    backdrop->SetColor({0, 0, 0, 1});
    preset->Adjust();
    EXPECT_EQ(backdrop->GetColor(), Color(0, 0, 0, 1));
}

TEST_F(ColorPresetTest, ThemeAndFlagChangesShowWithinFiveFrames) {
    auto* panel = Make("Panel", canvas);
    panel->SetActive(false);
    auto* image = panel->AddComponent<Orvana::UI::Image>();
    auto* preset = panel->AddComponent<ColorPresetSet>();
    preset->ColorPreset = ColorPresetSet::EColorPreset::Image;
    preset->_graphic = Orvana::Ref<Orvana::UI::Graphic>(image);
    panel->SetActive(true); // applied at activation
    // Frame one since activation. The frames are counted from there and not from the theme change,
    // which the numbers below depend on: 1 + 3 leaves the old colour, and one more makes five.
    host.Step();
    ExpectColor(image->GetColor(), dark->PrimaryColor, 1);

    // One submit flips the stored mode from Dark to White; nothing tells the painted image about
    // it.
    Make("Switch", canvas)->AddComponent<Utils::ThemeSwitch>()->OnSubmit();
    EXPECT_EQ(settings->ColorMode(), EColorMode::White);
    host.Step(3);
    ExpectColor(image->GetColor(), dark->PrimaryColor, 1); // not yet: the fifth frame applies it
    host.Step();
    ExpectColor(image->GetColor(), white->PrimaryColor, 1);

    preset->ColorFlag = ColorPresetSet::EColorFlag::Text;
    // Five steps contain one repaint wherever the count stands, so a changed flag is sure to show.
    host.Step(5);
    ExpectColor(image->GetColor(), white->TextColor, 1);
}

TEST_F(ColorPresetTest, ModuleSetReplacesThemesButPicturesStillFollowTheMode) {
    Utils::ColorSet module;
    module.PrimaryColor = {0.5f, 0.1f, 0.9f, 1};
    // The source is asked for the set when colours are looked up and returns the address of a
    // local, which must outlive the steps that paint with it.
    Utils::SetModuleColorSetSource([&] { return &module; });
    auto* object = Make("Picture", canvas);
    object->SetActive(false);
    auto* image = object->AddComponent<Orvana::UI::Image>();
    // The local pointers own both sprites, while the preset and the image merely refer to them, so
    // they have to stay in scope until the last check.
    auto whiteSprite =
        Orvana::UI::Sprite::FromImage(Orvana::Render::Image::Filled(4, 4, {255, 255, 255, 255}));
    auto darkSprite = Orvana::UI::Sprite::FromImage(Orvana::Render::Image::Filled(4, 4, {0, 0, 0, 255}));
    auto* pictures = object->AddComponent<Utils::ImagePresetSet>();
    pictures->Image = Orvana::Ref<Orvana::UI::Image>(image);
    pictures->WhiteImage = Orvana::Ref<Orvana::UI::Sprite>(whiteSprite.get());
    pictures->DarkImage = Orvana::Ref<Orvana::UI::Sprite>(darkSprite.get());
    auto* preset = object->AddComponent<ColorPresetSet>();
    preset->ColorPreset = ColorPresetSet::EColorPreset::Image;
    preset->_graphic = Orvana::Ref<Orvana::UI::Graphic>(image);
    object->SetActive(true);
    // The mode is Dark here, yet the module's own colour is painted, and already on activation.
    // The sprite is picked from the mode alone.
    ExpectColor(image->GetColor(), module.PrimaryColor, 1);
    EXPECT_EQ(image->GetSprite(), darkSprite.get());

    settings->SetColorMode(EColorMode::White);
    host.Step(5);
    // This module has no dark variant, so its one set serves both modes and the colour stays while
    // the picture changes.
    ExpectColor(image->GetColor(), module.PrimaryColor, 1);
    EXPECT_EQ(image->GetSprite(), whiteSprite.get());
    // The override mode plays no part in pictures.
    settings->SetOverride();
    host.Step(5);
    EXPECT_EQ(image->GetSprite(), whiteSprite.get());
}

TEST_F(ColorPresetTest, AModuleWithADarkVariantFollowsTheTheme) {
    Utils::ColorSet module, night;
    module.PrimaryColor = {0.9f, 0.9f, 1, 1};
    night.PrimaryColor = {0.1f, 0.1f, 0.2f, 1};
    // Both sets are locals and DarkVariant only refers to night, so night must live as long as
    // module is in use.
    module.DarkVariant = Orvana::Ref<Utils::ColorSet>(&night);
    Utils::SetModuleColorSetSource([&] { return &module; });
    auto* object = Make("Page", canvas);
    auto* image = object->AddComponent<Orvana::UI::Image>();
    auto* preset = object->AddComponent<ColorPresetSet>();
    preset->ColorPreset = ColorPresetSet::EColorPreset::Image;
    preset->_graphic = Orvana::Ref<Orvana::UI::Graphic>(image);

    settings->SetColorMode(EColorMode::Dark);
    // The choice of set is immediate; it is the painted image that needs up to five frames, hence
    // the steps before reading its colour.
    EXPECT_EQ(Utils::CurrentColorSet(), &night);
    host.Step(5);
    ExpectColor(image->GetColor(), night.PrimaryColor, 1);
    settings->SetColorMode(EColorMode::White);
    EXPECT_EQ(Utils::CurrentColorSet(), &module);
    host.Step(5);
    ExpectColor(image->GetColor(), module.PrimaryColor, 1);
    // An override screen brings the white theme, so the module's light colours.
    settings->SetColorMode(EColorMode::Dark);
    // The normal mode is Dark, but the override mode is White by default and decides while the
    // override is on, so the variant is passed over.
    settings->SetOverride();
    EXPECT_EQ(Utils::CurrentColorSet(), &module);
    settings->SetNormal();
}

TEST_F(ColorPresetTest, CurrentModuleOfTheDataSystemBringsItsColours) {
    // The registry file is written before the Instance() call below, so that the data system is
    // there when the colours ask for the current module.
    WriteContent("Resources/AppSystems.asset",
                 R"({"type": "AppSystems", "DataSystem": {"$type": "DataSystem"}})");
    WriteContent(
        "Resources/ColorSets/Optics.asset",
        R"({"type": "ColorSet", "PrimaryColor": "#102030", "GoodColor": "#00FF00", "BadColor": "#0000FF"})");
    WriteContent("Resources/Modules/Optics.asset",
                 R"({"type": "ModuleData", "ColorPreset": {"$asset": "ColorSets/Optics"}})");
    WriteContent("Resources/Modules/Plain.asset", R"({"type": "ModuleData"})");
    // An empty source removes any replacement, so lookups go to the current module of the
    // registry's data system.
    Utils::SetModuleColorSetSource({}); // the registry's data system, as in the application
    auto* systems = Orvana::Systems::AppSystems::Instance();
    ASSERT_TRUE(systems && systems->DataSystem);
    auto* optics = Orvana::Resources::Load<Orvana::Data::Module::ModuleData>("Modules/Optics");
    auto* plain = Orvana::Resources::Load<Orvana::Data::Module::ModuleData>("Modules/Plain");
    ASSERT_TRUE(optics && plain);

    EXPECT_EQ(Utils::GetGoodBadColors().first, dark->GoodColor); // no current module
    systems->DataSystem->SetCurrentModule(optics);
    // The asset's #00FF00 reads as (0, 1, 0) with alpha 1, as no alpha digits are given.
    EXPECT_EQ(Utils::GetGoodBadColors().first, Color(0, 1, 0, 1));
    EXPECT_EQ(Utils::GetGoodBadColors().second, Color(0, 0, 1, 1));
    settings->SetOverride(); // the module's set takes the place of both themes
    // Optics has no dark variant, so turning the override on changes nothing and its own set is
    // still current.
    EXPECT_EQ(Utils::CurrentColorSet(), optics->ColorPreset.Get());
    settings->SetNormal();
    systems->DataSystem->SetCurrentModule(plain); // a module without colours: the theme again
    // Plain has no ColorPreset, and an empty reference falls back to the theme. The override is
    // off again, so that is the dark one.
    EXPECT_EQ(Utils::CurrentColorSet(), dark);
}

TEST_F(ColorPresetTest, SwitchStoresZeroOrOneAndSliderGlidesToTheMode) {
    auto* switcher = Make("Switch", canvas)->AddComponent<Utils::ThemeSwitch>();
    Preferences::Shared().SetInt("CurrentColorMode", 7);
    switcher->OnSubmit();
    // The stored 7 counts as Dark, so flipping it gives White, stored as 0. The switch must not do
    // arithmetic on the raw number.
    EXPECT_EQ(Preferences::Shared().GetInt("CurrentColorMode", -1), 0);
    switcher->Override = true;
    // With Override set, the same action flips the other mode, from White to Dark, and leaves the
    // normal mode as it was.
    switcher->OnSubmit();
    EXPECT_EQ(settings->OverrideColorMode(), EColorMode::Dark);
    EXPECT_EQ(settings->ColorMode(), EColorMode::White);

    auto* sliderObject = Make("Slider", canvas);
    sliderObject->SetActive(false);
    auto* slider = sliderObject->AddComponent<Orvana::UI::Slider>();
    // Added while the object is off, so the slider reference is in place when the indicator sets
    // its first value.
    auto* indicator = sliderObject->AddComponent<Utils::ThemeSlider>();
    indicator->slider = Orvana::Ref<Orvana::UI::Slider>(slider);
    sliderObject->SetActive(true);
    EXPECT_FLOAT_EQ(slider->Value(), 1); // white, at once on activation
    settings->SetColorMode(EColorMode::Dark);
    host.Step(); // 0.1 s: factor 1, there in one frame
    EXPECT_FLOAT_EQ(slider->Value(), 0);

    // A second host with shorter frames drives the same scene, which makes the glide visible; the
    // fixture's frames are long enough to finish it in one.
    Orvana::HeadlessHost fine(1.0f / 60);
    settings->SetColorMode(EColorMode::White);
    fine.Step();
    // A frame of 1/60 s covers 0.3 of the way from 0 to 1. Taking 0.3 of the remaining gap on each
    // of 31 frames leaves about 0.7^31, or 0.00002, well inside the tolerance used below.
    EXPECT_NEAR(slider->Value(), 0.3f, 1e-4f);
    fine.Step(30);
    EXPECT_NEAR(slider->Value(), 1, 1e-3f);
}

} // namespace

namespace {

// The kit's own parts take the theme: pop-ups are the secondary colour, the caret the text colour,
// and borders, focus rings and the text on accents keep their contrast in both shipped themes.
TEST_F(ColorPresetTest, ShippedThemesGiveReadablePopUpsAndEdges) {
    using Orvana::UI::UIPalette;
    // Runs the same checks on both sets, since a palette rule that works on a dark ground can fail
    // on a light one.
    for (Utils::ColorSet* set : {dark, white}) {
        // Names the theme in the message of a failed check, as the loop body is the same for both.
        SCOPED_TRACE(set == dark ? "dark" : "white");
        UIPalette p = Utils::PaletteFromColorSet(*set);
        EXPECT_EQ(p.Surface, set->SecondaryColor);
        EXPECT_EQ(p.Caret, set->TextColor);
        // Borders, rings and the caret may stand on either ground, so each must pass on both.
        // Edges need a contrast of 3 and the caret the stricter 4.5 of text, the usual WCAG
        // minimums.
        for (Orvana::Color ground : {set->PrimaryColor, set->SecondaryColor}) {
            EXPECT_GE(UIPalette::ContrastRatio(p.Border, ground), 3);
            EXPECT_GE(UIPalette::ContrastRatio(p.FocusRing, ground), 3);
            EXPECT_GE(UIPalette::ContrastRatio(p.Caret, ground), 4.5);
        }
        EXPECT_GE(UIPalette::ContrastRatio(p.SurfaceText, p.Surface), 4.5);
        EXPECT_GE(UIPalette::ContrastRatio(p.AccentText, p.Accent), 4.5);
        EXPECT_GE(UIPalette::ContrastRatio(p.ToastText, p.ToastBackground), 4.5);
        // The same text colour is used on highlighted rows, so it has to be readable there as well
        // as on the plain surface.
        EXPECT_GE(UIPalette::ContrastRatio(p.SurfaceText, p.Highlight), 4.5);
    }
}

} // namespace
