#pragma once
// Writer of the modification document.
#include <optional>
#include <string>

namespace Orvana::Systems {

class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;
    // The text of the most recent Serialize; empty before the first.
    virtual const std::optional<std::string>& LastSerialize() const = 0;
    virtual std::string Serialize() = 0;
};

} // namespace Orvana::Systems
