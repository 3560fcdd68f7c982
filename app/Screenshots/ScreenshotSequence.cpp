/*
 * Registers the step sequence as a component, with no fields listed.
 */
#include "Screenshots/ScreenshotSequence.h"

#include <Orvana/Core/Serialization.h>

void RegisterScreenshotSequenceType() {
    using namespace Orvana;
    TypeBuilder<ScreenshotSequence>("ScreenshotSequence").Base<Component>();
}
