#pragma once
// Marker of the screenshot steps.
class IScreenshotBehaviour {
public:
    virtual ~IScreenshotBehaviour() = default;
};
