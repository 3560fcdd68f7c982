#pragma once
// Holds the steps of a scene. As shipped it removes its own object before the first frame, so
// no step runs; the screenshot driver runs step lists of its own.
#include "Screenshots/ScreenshotStep.h"

#include <Orvana/Core/Component.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class ScreenshotRunner : public Orvana::Component {
public:
    std::vector<Orvana::Ref<ScreenshotStep>> ScreenshotBehaviours;

    // Writes the next rendered frame to "<data path>/SS/<W>x<H>/<lang>/<name>.png", creating the
    // folder. Returns the file asked for (empty when no capture is installed or the folder
    // cannot be made).
    static std::filesystem::path TakeScreenshot(const std::string& name, const std::string& lang);
    // The folder "{0}/SS/{1}x{2}/{3}/" for this data path, screen size and language.
    static std::filesystem::path ScreenshotFolder(const std::filesystem::path& dataPath, int width,
                                                  int height, const std::string& lang);

    // The platform's screen capture: asked to write the next rendered frame to a file.
    using Capture = std::function<void(const std::filesystem::path& file)>;
    static void SetCapture(Capture capture);

    // Where screenshots go instead of the application's data path (the driver's --out).
    static void SetOutputRoot(std::filesystem::path root);

protected:
    void Start() override;
};

void RegisterScreenshotRunnerType();
