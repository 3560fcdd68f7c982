#include "Data/DataTypes.h"

#include "Data/Content/ArtContent.h"
#include "Data/Content/ContentComponent.h"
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
#include "Data/Page/PageData.h"
#include "Data/PageIDSet.h"

namespace Orvana::App {

// One line per class, bases first.
void RegisterDataTypes() {
    Orvana::Data::Content::RegisterContentComponentType();
    Orvana::Data::Content::RegisterTextContentType();
    Orvana::Data::Content::RegisterTitleContentType();
    Orvana::Data::Content::RegisterArtContentType();
    Orvana::Data::Content::RegisterVideoContentType();
    Orvana::Data::Content::RegisterMultiArtContentType();
    Orvana::Data::Content::RegisterQuizContentType();
    Orvana::Data::Content::RegisterEquationContentType();
    Orvana::Data::Content::RegisterDownloadFileContentType();
    Orvana::Data::Content::RegisterCustomContentType();
    Orvana::Data::Page::RegisterPageDataType();
    Orvana::Data::Page::RegisterDefaultPageDataType();
    Orvana::Data::Page::RegisterHiddenPageDataType();
    Orvana::Data::Module::RegisterModuleDataType();
    Orvana::Data::RegisterModuleIDSetType();
    Orvana::Data::RegisterPageIDSetType();
}

} // namespace Orvana::App
