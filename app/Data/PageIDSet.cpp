#include "Data/PageIDSet.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data {

void RegisterPageIDSetType() {
    TypeBuilder<PageIDSet>("PageIDSet").Base<Asset>().Field("Entries", &PageIDSet::Entries);
}

} // namespace Orvana::Data
