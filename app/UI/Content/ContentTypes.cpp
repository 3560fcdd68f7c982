#include "AppTypes.h"

#include "UI/Content/ArtContentView.h"
#include "UI/Content/ContentComponentFactory.h"
#include "UI/Content/CustomContentView.h"
#include "UI/Content/DownloadFileContentView.h"
#include "UI/Content/EquationContentView.h"
#include "UI/Content/MultiArtContentView.h"
#include "UI/Content/QuizContentView.h"
#include "UI/Content/TextContentView.h"
#include "UI/Content/VideoContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::App {

void RegisterUIContentTypes() {
    using namespace Orvana::UI::Content;
    TypeBuilder<ContentComponentFactory>("ContentComponentFactory")
        .Base<Asset>()
        .Field("templates", &ContentComponentFactory::templates);
    TypeBuilder<TextContentView>("TextContentView").Base<Component>();
    TypeBuilder<ArtContentView>("ArtContentView").Base<Component>();
    TypeBuilder<VideoContentView>("VideoContentView").Base<Component>();
    TypeBuilder<MultiArtContentView>("MultiArtContentView").Base<Component>();
    TypeBuilder<QuizContentView>("QuizContentView").Base<Component>();
    TypeBuilder<EquationContentView>("EquationContentView").Base<Component>();
    TypeBuilder<DownloadFileContentView>("DownloadFileContentView").Base<Component>();
    TypeBuilder<CustomContentView>("CustomContentView").Base<Component>();
}

} // namespace Orvana::App
