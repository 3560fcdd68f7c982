#include "Data/Module/ModuleData.h"

#include "Data/Page/PageData.h"
#include "Utils/ColorSet.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Module {

void RegisterModuleDataType() {
    TypeBuilder<Module::ModuleData>("ModuleData")
        .Base<Asset>()
        .Field("IsEnabled", &Module::ModuleData::IsEnabled)
        .Field("ColorPreset", &Module::ModuleData::ColorPreset)
        .Field("Icon", &Module::ModuleData::Icon)
        .Field("MainArt", &Module::ModuleData::MainArt)
        .Field("Title", &Module::ModuleData::Title)
        .Field("Description", &Module::ModuleData::Description)
        .Field("Category", &Module::ModuleData::Category)
        .Field("Keywords", &Module::ModuleData::Keywords)
        .Field("ProgramEdu", &Module::ModuleData::ProgramEdu)
        .Field("Pages", &Module::ModuleData::Pages);
}

} // namespace Orvana::Data::Module
