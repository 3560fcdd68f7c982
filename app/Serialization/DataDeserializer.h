#pragma once
// Applies a modification document to the enabled flags: listed modules on, every other module
// off; listed pages hidden, every other page shown. Absent or unreadable text reads as the
// empty document; ids that no module or page has are ignored.
#include "Systems/IDataDeserializer.h"

#include <Orvana/Core/Reflected.h>

#include <vector>

namespace Orvana::Serialization {

class DataDeserializer final : public Orvana::Reflected, public Systems::IDataDeserializer {
public:
    // The record behind the document.
    struct data {
        std::vector<int> m; // ids of switched-on modules
        std::vector<int> p; // ids of hidden pages
    };

    void Deserialize(const std::optional<std::string>& input) override;

    // The record of a document; nothing if the text is not one. A missing list reads as empty.
    static std::optional<data> Parse(const std::optional<std::string>& input);
    static std::string ToJson(const data& record);
};

void RegisterDataDeserializerType();

} // namespace Orvana::Serialization
