/*
 * Registers the shared step base, which concrete steps name as theirs.
 */
#include "Screenshots/ScreenshotStep.h"

#include <Orvana/Core/Serialization.h>

void RegisterScreenshotStepType() {
    using namespace Orvana;
    TypeBuilder<ScreenshotStep>("ScreenshotStep").Base<Component>();
}
