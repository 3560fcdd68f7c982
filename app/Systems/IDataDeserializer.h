#pragma once
// Reader of the modification document.
#include <optional>
#include <string>

namespace Orvana::Systems {

class IDataDeserializer {
public:
    virtual ~IDataDeserializer() = default;
    // Applies a document to the enabled flags; absent or unreadable input reads as the empty
    // document.
    virtual void Deserialize(const std::optional<std::string>& input) = 0;
};

} // namespace Orvana::Systems
