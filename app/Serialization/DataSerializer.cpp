#include "Serialization/DataSerializer.h"

#include "Data/ModuleIDSet.h"
#include "Data/PageIDSet.h"
#include "Serialization/DataDeserializer.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Serialization {

std::string DataSerializer::Serialize() {
    DataDeserializer::data record;
    if (auto* modules = Data::ModuleIDSet::Instance())
        for (auto& [module, id] : modules->SetToIDs)
            if (module && module->IsEnabled) record.m.push_back(id);
    if (auto* pages = Data::PageIDSet::Instance())
        for (auto& [page, id] : pages->SetToIDs)
            if (page && !page->IsEnabled()) record.p.push_back(id);
    _lastSerialize = DataDeserializer::ToJson(record);
    return *_lastSerialize;
}

void RegisterDataSerializerType() {
    TypeBuilder<Orvana::Serialization::DataSerializer>("DataSerializer");
}

} // namespace Orvana::Serialization
