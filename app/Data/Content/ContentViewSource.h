#pragma once
// Where content items take their views from. The view layer installs its content factory here
// when it registers its types; until then (or after an empty source is set) items have no view.
#include "Data/Content/ContentComponent.h"

namespace Orvana::Data::Content {

using ContentViewSource = FactorySystem::IPooledObject* (*)(EContentComponent kind);
void SetContentViewSource(ContentViewSource source);

// A free view for the kind from the installed source, or null.
FactorySystem::IPooledObject* GetContentView(EContentComponent kind);

} // namespace Orvana::Data::Content
