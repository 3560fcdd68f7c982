// DisplayModeSwitch, DisplaySlider, ShowHideOnPlatform, EnableAdditionalObjects.
#include "Utils/DisplayModeSwitch.h"
#include "Utils/DisplayScreen.h"
#include "Utils/DisplaySlider.h"
#include "Utils/EnableAdditionalObjects.h"
#include "Utils/IndicatorSlider.h"
#include "Utils/ShowHideOnPlatform.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Platform/Preferences.h>

#include <algorithm>
#include <charconv>

namespace Utils {

using Orvana::Platform::Preferences;
using Orvana::Platform::Resolution;

namespace {
// With no screen installed the answer is false, so the slider rests at the windowed position.
bool IsFullScreen() {
    IDisplayScreen* screen = DisplayScreen::Current();
    return screen && screen->IsFullScreen();
}
} // namespace

void DisplaySlider::OnEnable() {
    if (slider) slider->SetValue(IsFullScreen() ? 1.0f : 0.0f);
}

void DisplaySlider::Update() {
    GlideSlider(slider.Get(), IsFullScreen() ? 1.0f : 0.0f);
}

Resolution DisplayModeSwitch::windowResolution;

// Splits at the first x: "1280x720" gives the ranges "1280" and "720". A second x, as in "12x3x4",
// is left in the height part and makes it fail.
std::optional<Resolution> DisplayModeSwitch::ParseResolution(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto parse = [](const char* first, const char* last, int& out) {
        auto [ptr, ec] = std::from_chars(first, last, out);
        // The whole range must be consumed, which rejects spaces and trailing text; overflow is
        // reported through ec, and zero and negative sizes are refused.
        return ec == std::errc() && ptr == last && first != last && out > 0;
    };
    Resolution r;
    const char* s = text.data();
    if (!parse(s, s + x, r.Width) || !parse(s + x + 1, s + text.size(), r.Height)) return std::nullopt;
    return r;
}

// Sets the shared window size before the first toggle. "null" stands for no stored value; that
// case and an unreadable one take half the largest resolution, so 1920x1080 gives 960x540.
void DisplayModeSwitch::Awake() {
    std::string stored = Preferences::Shared().GetString(PREFERED_RESOLUTION_KEY, "null");
    std::optional<Resolution> parsed;
    if (stored != "null") {
        parsed = ParseResolution(stored);
        // Not something this switch writes; fall back as on a first start.
        if (!parsed) Orvana::Log::Warning("Ignoring the stored window size \"" + stored + "\"", this);
    }
    if (parsed) {
        windowResolution = {parsed->Width, parsed->Height, 0};
    } else {
        Resolution max = FindMaxResolution();
        windowResolution = {max.Width / 2, max.Height / 2, 0};
    }
}

// Width and height are maximised separately, so the result may combine two entries: 1920x1200 and
// 2560x1080 give 2560x1200.
Resolution DisplayModeSwitch::FindMaxResolution() {
    Resolution max;
    if (IDisplayScreen* screen = DisplayScreen::Current())
        for (const Resolution& r : screen->SupportedResolutions()) {
            max.Width = std::max(max.Width, r.Width);
            max.Height = std::max(max.Height, r.Height);
        }
    return max;
}

void DisplayModeSwitch::StoreWindowResolution() {
    IDisplayScreen* screen = DisplayScreen::Current();
    // In full screen the current size is the screen's, and storing it would lose the size the
    // window should return to.
    if (!screen || screen->IsFullScreen()) return;
    windowResolution = {screen->Width(), screen->Height(), 0};
    Preferences::Shared().SetString(PREFERED_RESOLUTION_KEY, std::to_string(windowResolution.Width) + "x" +
                                                                 std::to_string(windowResolution.Height));
}

void DisplayModeSwitch::OnSubmit() {
    IDisplayScreen* screen = DisplayScreen::Current();
    if (!screen) return;
    // Must come before the mode changes, while the window still has its own size. When leaving
    // full screen it does nothing, and the size remembered earlier is used.
    StoreWindowResolution();
    bool fullScreen = screen->IsFullScreen();
    if (fullScreen) {
        screen->SetWindowed(windowResolution.Width, windowResolution.Height);
    } else {
        Resolution max = FindMaxResolution();
        screen->SetFullScreenWindow(max.Width, max.Height);
    }
    // Uses the state read before the switch, since asking the screen again here could already give
    // the new one.
    screen->SetFullScreenFlag(!fullScreen);
}

namespace {
// A function-local static, empty until a platform is set; while empty, RunningPlatform reports the
// real one.
std::optional<Orvana::Platform::EPlatform>& PlatformOverride() {
    static std::optional<Orvana::Platform::EPlatform> platform;
    return platform;
}
} // namespace

void ShowHideOnPlatform::SetRunningPlatform(std::optional<Orvana::Platform::EPlatform> platform) {
    PlatformOverride() = platform;
}

Orvana::Platform::EPlatform ShowHideOnPlatform::RunningPlatform() {
    return PlatformOverride().value_or(Orvana::Platform::CurrentPlatform());
}

void ShowHideOnPlatform::Awake() {
    if (!Platforms || !Objects) return;
    bool matches = std::find(Platforms->begin(), Platforms->end(), RunningPlatform()) != Platforms->end();
    // Enable gives the state on a listed platform, and other platforms get the opposite. With
    // Enable false, a match hides the objects and a miss shows them; an empty list counts as a
    // miss.
    for (auto& object : *Objects)
        if (object) object->SetActive(matches == Enable);
}

void EnableAdditionalObjects::Set(bool active) {
    for (auto& object : objects)
        if (object) object->SetActive(active);
}

} // namespace Utils
