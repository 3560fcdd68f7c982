#include "Serialization/DataDeserializer.h"

#include "Data/ModuleIDSet.h"
#include "Data/PageIDSet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <Orvana/Core/Serialization.h>

namespace Orvana::Serialization {

namespace {
void from_json(const nlohmann::json& j, DataDeserializer::data& d) {
    if (!j.is_object()) throw std::invalid_argument("a modification document is a JSON object");
    auto list = [&](const char* key, std::vector<int>& out) {
        out.clear();
        if (!j.contains(key)) return;
        const nlohmann::json& ids = j.at(key);
        if (!ids.is_array()) throw std::invalid_argument(std::string("\"") + key + "\" is not a list");
        // Only whole numbers that are ids: the library would truncate 1.9, read true as 1 and
        // wrap 4294967298 round to 2, each naming a module or page the writer never meant.
        for (const nlohmann::json& id : ids) {
            if (!id.is_number_integer()) throw std::invalid_argument("an id is not an integer");
            if (id.is_number_unsigned()
                    ? id.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                    : id.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                          id.get<std::int64_t>() > std::numeric_limits<int>::max())
                throw std::invalid_argument("an id is out of range");
            out.push_back(static_cast<int>(id.get<std::int64_t>()));
        }
    };
    list("m", d.m);
    list("p", d.p);
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

std::optional<DataDeserializer::data> DataDeserializer::Parse(const std::optional<std::string>& input) {
    if (!input || input->empty()) return std::nullopt;
    try {
        data d;
        from_json(nlohmann::json::parse(*input), d);
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string DataDeserializer::ToJson(const data& record) {
    // Key order m, p; compact.
    nlohmann::ordered_json j;
    j["m"] = record.m;
    j["p"] = record.p;
    return j.dump();
}

void DataDeserializer::Deserialize(const std::optional<std::string>& input) {
    data d = Parse(input).value_or(data{});
    if (auto* modules = Data::ModuleIDSet::Instance())
        for (auto& [id, module] : modules->IDsToSet)
            if (module) module->IsEnabled = Contains(d.m, id);
    if (auto* pages = Data::PageIDSet::Instance())
        for (auto& [id, page] : pages->IDsToSet)
            if (page) page->SetIsEnabled(!Contains(d.p, id));
}

void RegisterDataDeserializerType() {
    TypeBuilder<Orvana::Serialization::DataDeserializer>("DataDeserializer");
}

} // namespace Orvana::Serialization
