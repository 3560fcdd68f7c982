#pragma once
// Writes the modification document {"m":[on modules],"p":[hidden pages]} from the current
// enabled flags, in the order of the id sets' tables.
#include "Systems/IDataSerializer.h"

#include <Orvana/Core/Reflected.h>

namespace Orvana::Serialization {

class DataSerializer final : public Orvana::Reflected, public Systems::IDataSerializer {
public:
    const std::optional<std::string>& LastSerialize() const override { return _lastSerialize; }
    std::string Serialize() override;

private:
    std::optional<std::string> _lastSerialize;
};

void RegisterDataSerializerType();

} // namespace Orvana::Serialization
