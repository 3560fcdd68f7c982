#pragma once
// Reads a step list: a JSON array of {"type": "<step class>", ...its configured fields by name}.
// Scene objects are named by their path from a root ("Canvas/Screens/Login/Submit"). Each step
// becomes a component on `host`, in order. Unknown steps, fields and paths are errors that name
// them; on error nothing is added.
#include "Screenshots/ScreenshotStep.h"

#include <string>
#include <string_view>
#include <vector>

namespace Screenshots {

struct StepListResult {
    bool Ok = false;
    std::string Error;
    std::vector<ScreenshotStep*> Steps;
};

StepListResult ReadStepList(std::string_view json, Orvana::SceneObject& host);

// The object at a path from a root of any loaded scene (the active scene first), or null.
Orvana::SceneObject* FindByPath(std::string_view path);

} // namespace Screenshots
