#pragma once
// Toggles between a window and borderless full screen, remembering the window's size under
// "PREFERED_RESOLUTION" ("{width}x{height}").
#include <Orvana/Core/Component.h>
#include <Orvana/Platform/Display.h>

#include <optional>
#include <string>

namespace Utils {

class DisplayModeSwitch : public Orvana::Component {
public:
    static constexpr const char* PREFERED_RESOLUTION_KEY = "PREFERED_RESOLUTION";

    // Shared by every switch: the size the window takes when leaving full screen.
    static Orvana::Platform::Resolution windowResolution;

    void OnSubmit();

    // "1280x720" -> 1280, 720; anything but two decimal integers separated by x is nullopt.
    static std::optional<Orvana::Platform::Resolution> ParseResolution(const std::string& text);

protected:
    void Awake() override;
    void OnDisable() override { StoreWindowResolution(); }
    void OnDestroy() override { StoreWindowResolution(); }

private:
    void StoreWindowResolution();
    static Orvana::Platform::Resolution FindMaxResolution();
};

void RegisterDisplayModeSwitchType();

} // namespace Utils
