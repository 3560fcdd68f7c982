/*
 * Checks the settings that depend on the device: the frame rate cap, windowed or full screen
 * display, and objects shown by platform. The choices are kept in Preferences and read back on
 * initialisation or activation, so the tests look at both the live state and the stored value. A
 * fake screen takes the place of the display and records the sizes it is given. The installed
 * screen, the running platform and the remembered window size are static and outlive the scene
 * objects, so they have to be reset by hand.
 */
#include "UiTestSupport.h"

#include "Systems/AppSystems.h"
#include "Systems/Performance/LimitFPSSettings.h"
#include "Systems/Performance/LimitFPSSlider.h"
#include "Systems/Performance/PerformanceSystem.h"
#include "Utils/DisplayModeSwitch.h"
#include "Utils/DisplayScreen.h"
#include "Utils/DisplaySlider.h"
#include "Utils/EnableAdditionalObjects.h"
#include "Utils/ShowHideOnPlatform.h"

#include <Orvana/Core/Runtime.h>
#include <Orvana/Platform/Preferences.h>
#include <Orvana/UI/Selectables.h>

using namespace OrvanaAppTest;
using Orvana::Platform::EPlatform;
using Orvana::Platform::Preferences;
using Orvana::Platform::Resolution;
using Orvana::Systems::Performance::PerformanceSystem;

namespace {

// Provides a registry with just a performance system and clears the static replacements after each
// test.
class DeviceSettingsTest : public UiTest {
protected:
    // The cap of 45 is written into the asset, so a test that sees 45 knows that the configured
    // value arrived.
    void SetUp() override {
        UiTest::SetUp();
        WriteContent(
            "Resources/AppSystems.asset",
            R"({"type": "AppSystems", "PerformanceSystem": {"$type": "PerformanceSystem", "FrameRate": 45}})");
    }
    // Both replacements are static and would carry over into the next test. Installing null also
    // lets go of the fake screen, so no pointer to it may be used after this.
    void TearDown() override {
        Utils::DisplayScreen::Install(nullptr);
        Utils::ShowHideOnPlatform::SetRunningPlatform(std::nullopt);
        UiTest::TearDown();
    }
    // Returns null when the registry or the system could not be built; callers assert on the
    // result before using it.
    Orvana::Systems::IPerformanceSystem* Performance() {
        auto* systems = Orvana::Systems::AppSystems::Instance();
        return systems ? systems->PerformanceSystem.get() : nullptr;
    }
};

TEST_F(DeviceSettingsTest, FirstStartCapsAndTurningOffLiftsAndRemembers) {
    auto* performance = Performance();
    ASSERT_TRUE(performance);
    performance->Initialize();
    EXPECT_TRUE(performance->IsLimitOn());
    EXPECT_EQ(Orvana::Runtime::Get().TargetFrameRate(), 45);
    // With nothing stored, the limit starts on and the choice is written at once; -1 would mean
    // that the key is still missing.
    EXPECT_EQ(Preferences::Shared().GetInt("PerformanceSystem_IsLimitOn", -1), 1);

    auto* sliderObject = Make("Limit");
    sliderObject->SetActive(false);
    auto* slider = sliderObject->AddComponent<Orvana::UI::Slider>();
    sliderObject->AddComponent<Utils::LimitFPSSlider>()->slider = Orvana::Ref<Orvana::UI::Slider>(slider);
    auto* toggle = sliderObject->AddComponent<Utils::LimitFPSSettings>();
    sliderObject->SetActive(true);
    // The slider takes its value directly on activation and glides only on later changes.
    EXPECT_FLOAT_EQ(slider->Value(), 1);

    toggle->OnSubmit();
    EXPECT_FALSE(performance->IsLimitOn());
    // A target of -1 means no cap.
    EXPECT_EQ(Orvana::Runtime::Get().TargetFrameRate(), -1);
    EXPECT_EQ(Preferences::Shared().GetInt("PerformanceSystem_IsLimitOn", -1), 0);
    Orvana::HeadlessHost fine(1.0f / 60);
    fine.Step();
    // One frame of 1/60 s covers 0.3 of the way, so the value falls from 1 to 0.7. The 40 further
    // frames bring it close enough to 0 for the check below.
    EXPECT_NEAR(slider->Value(), 0.7f, 1e-4f);
    fine.Step(40);
    EXPECT_NEAR(slider->Value(), 0, 1e-3f);

    // The next start reads the choice back.
    PerformanceSystem again;
    // A different cap from the asset's: reading -1 afterwards shows that the stored 0 was honoured
    // and neither 30 nor 45 was applied.
    again.FrameRate = 30;
    again.Initialize();
    EXPECT_FALSE(again.IsLimitOn());
    EXPECT_EQ(Orvana::Runtime::Get().TargetFrameRate(), -1);
}

// A missing key turns the limit on, but a stored value other than 1 turns it off: 5 is read as off
// and rewritten as 0.
TEST_F(DeviceSettingsTest, StoredValueOtherThanOneMeansOffAndIsReplaced) {
    Preferences::Shared().SetInt("PerformanceSystem_IsLimitOn", 5);
    PerformanceSystem system;
    system.Initialize();
    EXPECT_FALSE(system.IsLimitOn());
    EXPECT_EQ(Preferences::Shared().GetInt("PerformanceSystem_IsLimitOn", -1), 0);
}

// Stands in for the display. Size and full screen flag are separate here, so a test can tell
// whether the switch sets both. The fields are public so that tests can play the part of the user
// or the system.
class FakeScreen final : public Utils::IDisplayScreen {
public:
    bool fullScreen = false;
    int width = 1280, height = 720;
    std::vector<Resolution> modes;
    bool IsFullScreen() const override { return fullScreen; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    std::vector<Resolution> SupportedResolutions() const override { return modes; }
    void SetWindowed(int w, int h) override {
        width = w;
        height = h;
    }
    // Records the size but leaves fullScreen alone; the flag changes through SetFullScreenFlag.
    void SetFullScreenWindow(int w, int h) override {
        width = w;
        height = h;
    }
    void SetFullScreenFlag(bool on) override { fullScreen = on; }
};

TEST_F(DeviceSettingsTest, WindowSizeIsHalfTheLargestModeOnFirstStartAndRoundTrips) {
    auto owned = std::make_unique<FakeScreen>();
    // Install takes over ownership, so this plain pointer is kept for the checks. It stays good
    // until another screen is installed.
    FakeScreen* screen = owned.get();
    screen->modes = {{1280, 720, 60}, {1920, 1080, 60}, {1600, 1200, 60}};
    Utils::DisplayScreen::Install(std::move(owned));

    auto* object = Make("DisplayMode");
    object->SetActive(false);
    auto* display = object->AddComponent<Utils::DisplayModeSwitch>();
    auto* slider = object->AddComponent<Orvana::UI::Slider>();
    object->AddComponent<Utils::DisplaySlider>()->slider = Orvana::Ref<Orvana::UI::Slider>(slider);
    screen->fullScreen = true;
    object->SetActive(true);
    // Width and height are taken from the modes separately: the widest is 1920 and the highest
    // 1200, and half of each gives 960 x 600, although no single mode is 1920 x 1200.
    EXPECT_EQ(Utils::DisplayModeSwitch::windowResolution, (Resolution{960, 600, 0}));
    // Starting in full screen works out a size but does not store it, since no window size has
    // been chosen yet.
    EXPECT_FALSE(Preferences::Shared().HasKey("PREFERED_RESOLUTION"));
    EXPECT_FLOAT_EQ(slider->Value(), 1);

    // Leaving full screen uses the remembered size.
    display->OnSubmit();
    EXPECT_FALSE(screen->fullScreen);
    EXPECT_EQ(screen->width, 960);
    EXPECT_EQ(screen->height, 600);

    // The user resizes the window, then goes full screen: the size is stored and comes back.
    screen->width = 1024;
    screen->height = 700;
    // The window size must be saved before the screen is enlarged; afterwards the current size
    // would be 1920 x 1200 and 1024 x 700 would be lost.
    display->OnSubmit();
    EXPECT_TRUE(screen->fullScreen);
    EXPECT_EQ(Preferences::Shared().GetString("PREFERED_RESOLUTION"), "1024x700");
    EXPECT_EQ(screen->width, 1920); // largest width and largest height of different modes
    EXPECT_EQ(screen->height, 1200);
    display->OnSubmit();
    EXPECT_EQ(screen->width, 1024);
    EXPECT_EQ(screen->height, 700);

    // A new switch reads the stored size; deactivating while windowed stores the current one.
    Utils::DisplayModeSwitch::windowResolution = {};
    auto* other = Make("Other");
    other->AddComponent<Utils::DisplayModeSwitch>();
    EXPECT_EQ(Utils::DisplayModeSwitch::windowResolution, (Resolution{1024, 700, 0}));
    screen->width = 800;
    screen->height = 600;
    // The screen is windowed since the last submit, so the size at this moment, 800 x 600,
    // replaces the stored one.
    other->SetActive(false);
    EXPECT_EQ(Preferences::Shared().GetString("PREFERED_RESOLUTION"), "800x600");
}

TEST_F(DeviceSettingsTest, StoredSizeParsingRejectsWhatTheSwitchNeverWrites) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // The accepted form is digits, an x and digits, with nothing before, between or after. A sign,
    // a stray letter, a missing side or a third number rejects the whole text and not just a part
    // of it.
    const Case cases[] = {{"1280x720", true, 1280, 720}, {"null", false, 0, 0},     {"1280x", false, 0, 0},
                          {"x720", false, 0, 0},         {"12a0x720", false, 0, 0}, {"-5x720", false, 0, 0},
                          {"1280x720x3", false, 0, 0},   {"", false, 0, 0}};
    for (const Case& c : cases) {
        auto r = Utils::DisplayModeSwitch::ParseResolution(c.text);
        EXPECT_EQ(r.has_value(), c.ok) << c.text;
        // The result is read only if there is one and the case expects it; a wrong outcome has
        // been reported just above.
        if (r && c.ok) {
            EXPECT_EQ(*r, (Resolution{c.w, c.h, 0})) << c.text;
        }
    }
    // A bad stored value falls back to half the largest mode.
    auto owned = std::make_unique<FakeScreen>();
    owned->modes = {{2000, 1000, 0}};
    Utils::DisplayScreen::Install(std::move(owned));
    // Stored before the switch is created, because the size is read on activation. The text does
    // not parse, so half of 2000 x 1000 is used.
    Preferences::Shared().SetString("PREFERED_RESOLUTION", "garbage");
    Make("Display")->AddComponent<Utils::DisplayModeSwitch>();
    EXPECT_EQ(Utils::DisplayModeSwitch::windowResolution, (Resolution{1000, 500, 0}));
}

TEST_F(DeviceSettingsTest, PlatformSwitchAndAdditionalObjects) {
    struct Case {
        bool enable;
        EPlatform running;
        bool shown;
    };
    // The objects are shown when being on a listed platform equals Enable. With Enable false,
    // Android is listed and hides them, while Linux is not listed and shows them.
    const Case cases[] = {{false, EPlatform::Android, false},
                          {false, EPlatform::LinuxPlayer, true},
                          {true, EPlatform::Android, true},
                          {true, EPlatform::WindowsPlayer, false}};
    for (const Case& c : cases) {
        Utils::ShowHideOnPlatform::SetRunningPlatform(c.running);
        auto* target = Make("Target");
        // Starts in the opposite state, so the expected one has to be set by the component.
        target->SetActive(!c.shown);
        auto* holder = Make("Holder");
        holder->SetActive(false);
        auto* sw = holder->AddComponent<Utils::ShowHideOnPlatform>();
        sw->Enable = c.enable;
        sw->Platforms = std::vector<EPlatform>{EPlatform::Android};
        sw->Objects = std::vector<Orvana::Ref<Orvana::SceneObject>>{Orvana::Ref<Orvana::SceneObject>(target)};
        // Platform, list and targets are all set by now; the component applies them on activation.
        holder->SetActive(true);
        EXPECT_EQ(target->ActiveSelf(), c.shown) << c.enable << " " << static_cast<int>(c.running);
    }
    // Without a platform list nothing changes.
    auto* untouched = Make("Untouched");
    auto* sw = Make("NoList")->AddComponent<Utils::ShowHideOnPlatform>();
    (void)sw;
    EXPECT_TRUE(untouched->ActiveSelf());

    auto* a = Make("A");
    auto* b = Make("B");
    // One object starts on and one off, so both directions are covered: activation must switch B
    // on, and deactivation must switch off A, which was on beforehand.
    b->SetActive(false);
    auto* follower = Make("Follower");
    follower->SetActive(false);
    follower->AddComponent<Utils::EnableAdditionalObjects>()->objects = {Orvana::Ref<Orvana::SceneObject>(a),
                                                                         Orvana::Ref<Orvana::SceneObject>(b)};
    follower->SetActive(true);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    follower->SetActive(false);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
}

} // namespace
