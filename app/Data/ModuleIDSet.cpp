#include "Data/ModuleIDSet.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data {

void RegisterModuleIDSetType() {
    TypeBuilder<ModuleIDSet>("ModuleIDSet").Base<Asset>().Field("Entries", &ModuleIDSet::Entries);
}

} // namespace Orvana::Data
