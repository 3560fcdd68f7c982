#include "AppTypes.h"

#include "Data/AssetReferenceSerde.h"
#include "Data/Content/ArtContent.h"
#include "Data/Content/CustomContent.h"
#include "Data/Content/DownloadFileContent.h"
#include "Data/Content/EquationContent.h"
#include "Data/Content/MultiArtContent.h"
#include "Data/Content/QuizContent.h"
#include "Data/Content/TextContent.h"
#include "Data/Content/TitleContent.h"
#include "Data/Content/VideoContent.h"
#include "Data/Module/ModuleData.h"
#include "Data/ModuleIDSet.h"
#include "Data/Page/DefaultPageData.h"
#include "Data/Page/HiddenPageData.h"
#include "Data/PageIDSet.h"
#include "Utils/ColorSet.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::App {

void RegisterDataTypes() {
    using namespace Orvana::Data;
    using namespace Orvana::Data::Content;
    RegisterEnum<EContentComponent>({{"TextContent", 0},
                                     {"ArtContent", 1},
                                     {"VideoContent", 2},
                                     {"MultiArtContent", 3},
                                     {"TitleContent", 4},
                                     {"QuizContent", 5},
                                     {"EquationContent", 6},
                                     {"DownloadFileContent", 7}});

    TypeBuilder<ContentComponent>("ContentComponent");
    TypeBuilder<TextContent>("TextContent")
        .Base<ContentComponent>()
        .Field("Content", &TextContent::Content)
        .Field("FontSize", &TextContent::FontSize);
    TypeBuilder<TitleContent>("TitleContent")
        .Base<TextContent>()
        .Field("HasTooltip", &TitleContent::HasTooltip)
        .Field("TooltipContent", &TitleContent::TooltipContent);
    TypeBuilder<ArtContent>("ArtContent")
        .Base<ContentComponent>()
        .Field("Text", &ArtContent::Text)
        .Field("ImageReference", &ArtContent::ImageReference);
    TypeBuilder<VideoContent>("VideoContent").Base<ContentComponent>().Field("Clip", &VideoContent::Clip);
    TypeBuilder<MultiArtContent::AssetRefTextTuple>("AssetRefTextTuple")
        .Field("Art", &MultiArtContent::AssetRefTextTuple::Art)
        .Field("TextTerm", &MultiArtContent::AssetRefTextTuple::TextTerm);
    TypeBuilder<MultiArtContent>("MultiArtContent")
        .Base<ContentComponent>()
        .Field("References", &MultiArtContent::References)
        .Field("Text", &MultiArtContent::Text);
    TypeBuilder<QuizContent>("QuizContent")
        .Base<ContentComponent>()
        .Field("Content", &QuizContent::Content)
        .Field("Answer", &QuizContent::Answer)
        .Field("FontSize", &QuizContent::FontSize)
        .Field("RandomOrder", &QuizContent::RandomOrder);
    TypeBuilder<EquationContent>("EquationContent")
        .Base<ContentComponent>()
        .Field("Content", &EquationContent::Content)
        .Field("FontSize", &EquationContent::FontSize);
    TypeBuilder<DownloadFileContent>("DownloadFileContent")
        .Base<ContentComponent>()
        .Field("Text", &DownloadFileContent::Text)
        .Field("Url", &DownloadFileContent::Url)
        .Field("FontSize", &DownloadFileContent::FontSize);
    TypeBuilder<CustomContent>("CustomContent")
        .Base<ContentComponent>()
        .Field("Template", &CustomContent::Template);

    TypeBuilder<Page::PageData>("PageData")
        .Base<Asset>()
        .Field("Title", &Page::PageData::Title)
        .Field("EntryTemplate", &Page::PageData::EntryTemplate)
        .Field("Layout", &Page::PageData::Layout);
    TypeBuilder<Page::DefaultPageData>("DefaultPageData").Base<Page::PageData>();
    TypeBuilder<Page::HiddenPageData>("HiddenPageData").Base<Page::PageData>();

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

    TypeBuilder<ModuleIDSet>("ModuleIDSet").Base<Asset>().Field("Entries", &ModuleIDSet::Entries);
    TypeBuilder<PageIDSet>("PageIDSet").Base<Asset>().Field("Entries", &PageIDSet::Entries);
}

} // namespace Orvana::App
