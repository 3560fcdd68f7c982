#pragma once
// One module (chapter): its pages in reading order and what the catalogue shows of it. Text
// fields hold translation terms.
#include "Data/AssetReference.h"

#include <Orvana/Core/Asset.h>

#include <string>
#include <vector>

namespace Utils {
class ColorSet;
}

namespace Orvana::Data::Page {
class PageData;
}

namespace Orvana::Data::Module {

class ModuleData final : public Orvana::Asset {
public:
    // Switched on; the authored value holds until a modification document or an edit changes it.
    bool IsEnabled = false;
    Ref<Utils::ColorSet> ColorPreset;
    AssetReference Icon;
    AssetReference MainArt;
    std::string Title;
    std::string Description;
    std::string Category;
    std::string Keywords;
    std::string ProgramEdu;
    std::vector<Ref<Page::PageData>> Pages;
};

void RegisterModuleDataType();

} // namespace Orvana::Data::Module
