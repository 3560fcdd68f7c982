/*
 * Registers the screenshot runner as a component and exposes its step list under
 * "ScreenshotBehaviours".
 */
#include "Screenshots/ScreenshotRunner.h"

#include <Orvana/Core/Serialization.h>

void RegisterScreenshotRunnerType() {
    using namespace Orvana;
    TypeBuilder<ScreenshotRunner>("ScreenshotRunner")
        .Base<Component>()
        .Field("ScreenshotBehaviours", &ScreenshotRunner::ScreenshotBehaviours);
}
