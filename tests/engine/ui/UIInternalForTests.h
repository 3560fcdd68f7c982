#pragma once
// The kit's internal helpers, for tests that need screen rectangles.
#include "../../../engine/ui/src/UIInternal.h"
