#include "Screenshots/ScreenshotsTypes.h"

#include "Screenshots/ScreenshotRunner.h"
#include "Screenshots/ScreenshotSequence.h"
#include "Screenshots/ScreenshotStep.h"
#include "Screenshots/ScreenshotSteps.h"

namespace Orvana::App {

// One line per class, bases first.
void RegisterScreenshotsTypes() {
    ::RegisterScreenshotStepType();
    ::RegisterScreenshotRunnerType();
    ::RegisterPressButtonScreenshotBehaviourType();
    ::RegisterPressButtonFromListScreenshotBehaviourType();
    ::RegisterInputFieldScreenshotBehaviourType();
    ::RegisterWaitType();
    ::RegisterSetToggleScreenshotBehaviourType();
    ::RegisterSetToggleFromListScreenshotBehaviourType();
    ::RegisterWaitForObjectType();
    ::RegisterDestroyScreenshotBehaviourType();
    ::RegisterExitAppScreenshotBehaviourType();
    ::RegisterScreenshotSequenceType();
    ::RegisterTakeScreenshotType();
}

} // namespace Orvana::App
