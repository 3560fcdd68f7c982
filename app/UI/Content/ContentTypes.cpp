#include "AppTypes.h"

#include "UI/Content/ArtContentView.h"
#include "UI/Content/ContentComponentFactory.h"
#include "UI/Content/ContentWindowView.h"
#include "UI/Content/CustomContentView.h"
#include "UI/Content/DownloadFileContentView.h"
#include "UI/Content/EquationContentView.h"
#include "UI/Content/FormulaText.h"
#include "UI/Content/ImagePreviewButton.h"
#include "UI/Content/ImagePreviewPopup.h"
#include "UI/Content/MultiArtContentView.h"
#include "UI/Content/MultiArtPicture.h"
#include "UI/Content/PreviewZoom.h"
#include "UI/Content/QuizAnswer.h"
#include "UI/Content/QuizContentView.h"
#include "UI/Content/QuizQuestion.h"
#include "UI/Content/TextContentView.h"
#include "UI/Content/VideoContentView.h"
#include "UI/Content/VideoPlayPause.h"
#include "UI/Content/VideoPreviewButton.h"
#include "UI/Content/VideoPreviewPopup.h"
#include "UI/Content/VideoSeeker.h"
#include "UI/EditMode/EditModeSwitch.h"
#include "UI/PlayMode/ModulePreviewPopupMenu.h"
#include "UI/PlayMode/PlaymodeController.h"
#include "UI/PlayMode/ReadingColumn.h"
#include "UI/PlayMode/ReadingKeys.h"
#include "UI/PlayMode/TitleBarText.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/Media/MediaTypes.h>

namespace Orvana::App {

void RegisterUIContentTypes() {
    using namespace Orvana::UI::Content;
    TypeBuilder<ContentComponentFactory>("ContentComponentFactory")
        .Base<Asset>()
        .Field("templates", &ContentComponentFactory::templates);
    Media::RegisterMediaTypes();
    UI::EditMode::RegisterEditModeSwitchType();
    RegisterFormulaTextType();
    RegisterContentWindowViewType();
    RegisterTextContentViewType();
    RegisterEquationContentViewType();
    RegisterDownloadFileContentViewType();
    RegisterCustomContentViewType();
    RegisterArtContentViewType();
    RegisterMultiArtPictureType();
    RegisterMultiArtContentViewType();
    RegisterPreviewZoomType();
    RegisterImagePreviewButtonType();
    RegisterImagePreviewPopupType();
    RegisterVideoContentViewType();
    RegisterVideoPlayPauseType();
    RegisterVideoSeekerType();
    RegisterVideoPreviewButtonType();
    RegisterVideoPreviewPopupType();
    RegisterQuizAnswerType();
    RegisterQuizQuestionType();
    RegisterQuizContentViewType();
    UI::RegisterPlaymodeControllerType();
    UI::PlayMode::RegisterTitleBarTextType();
    UI::PlayMode::RegisterModulePreviewPopupMenuType();
    UI::PlayMode::RegisterReadingKeysType();
    UI::PlayMode::RegisterReadingColumnType();
}

} // namespace Orvana::App
