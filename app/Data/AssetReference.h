#pragma once
// A reference to a picture or video in the resource store, by resource name ("Pictures/Lens").
// The model only carries it; views load it.
#include <string>

namespace Orvana::Data {

struct AssetReference {
    std::string Name;
    bool IsSet() const { return !Name.empty(); }
    bool operator==(const AssetReference&) const = default;
};

} // namespace Orvana::Data
