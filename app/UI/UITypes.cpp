#include "UI/UITypes.h"

#include "UI/Accounts/CreateGroupView.h"
#include "UI/Accounts/DeleteGroupButton.h"
#include "UI/Accounts/DeleteGroupPopup.h"
#include "UI/Accounts/GroupEditView.h"
#include "UI/Accounts/GroupEntry.h"
#include "UI/Accounts/GroupListView.h"
#include "UI/Accounts/GroupMemberEntry.h"
#include "UI/Accounts/GroupsDropdown.h"
#include "UI/Accounts/GroupsPopupMenu.h"
#include "UI/Accounts/JoinGroupView.h"
#include "UI/Accounts/KickFromGroupPopup.h"
#include "UI/Accounts/LeaveGroupButton.h"
#include "UI/Accounts/LeaveGroupPopup.h"
#include "UI/Accounts/LoginRegisterMenu.h"
#include "UI/Accounts/QRCodeImage.h"
#include "UI/Accounts/RenameGroupButton.h"
#include "UI/Accounts/RenameGroupPopup.h"
#include "UI/Accounts/RenameUserPopup.h"
#include "UI/Accounts/ResetPasswordPopup.h"
#include "UI/Accounts/SignOutButton.h"
#include "UI/Animation/AnimationCurve.h"
#include "UI/Animation/ColorAlphaAnimSet.h"
#include "UI/Animation/LinearAnimation.h"
#include "UI/Animation/PositionAnimSet.h"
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
#include "UI/EditMode/ModuleEntry.h"
#include "UI/EditMode/ModuleEntryStudent.h"
#include "UI/EditMode/ModuleListView.h"
#include "UI/EditMode/ModuleListViewStudent.h"
#include "UI/EditMode/PageEntry.h"
#include "UI/EditMode/PageListView.h"
#include "UI/EditMode/SetChapterTextProperties.h"
#include "UI/EditMode/UpdateModificationsButton.h"
#include "UI/Menu/ActivateMenu.h"
#include "UI/Menu/BackOnEscape.h"
#include "UI/Menu/KeyboardNavigation.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuControllerSingleton.h"
#include "UI/PlayMode/ModulePreviewPopupMenu.h"
#include "UI/PlayMode/PlaymodeController.h"
#include "UI/PlayMode/ReadingColumn.h"
#include "UI/PlayMode/ReadingKeys.h"
#include "UI/PlayMode/TitleBarText.h"
#include "UI/Validation/InputFieldTextProvider.h"
#include "UI/Validation/LengthValidator.h"
#include "UI/Validation/RegexValidator.h"
#include "UI/Validation/TextComponentTextProvider.h"
#include "UI/Validation/Tooltip.h"
#include "UI/Validation/TooltipRoot.h"
#include "UI/Validation/UneditableInputField.h"
#include "UI/Validation/ValidateCondition.h"

#include <Orvana/Media/MediaTypes.h>

namespace Orvana::App {

// One line per class, bases first.
void RegisterAppUITypes() {
    Orvana::UI::Content::RegisterContentComponentFactoryType();
    Orvana::UI::Content::RegisterTextContentViewType();
    Orvana::UI::Content::RegisterArtContentViewType();
    Orvana::UI::Content::RegisterVideoContentViewType();
    Orvana::UI::Content::RegisterMultiArtContentViewType();
    Orvana::UI::Content::RegisterQuizContentViewType();
    Orvana::UI::Content::RegisterEquationContentViewType();
    Orvana::UI::Content::RegisterDownloadFileContentViewType();
    Orvana::UI::Content::RegisterCustomContentViewType();
    ::UI::Menu::RegisterMenuType();
    ::UI::Menu::RegisterMenuControllerType();
    ::UI::Menu::RegisterMenuControllerSingletonType();
    ::UI::Menu::RegisterActivateMenuType();
    ::UI::Menu::RegisterBackOnEscapeType();
    Orvana::UI::RegisterKeyboardNavigationType();
    Orvana::UI::Validation::RegisterInputFieldTextProviderType();
    Orvana::UI::Validation::RegisterTextComponentTextProviderType();
    Orvana::UI::Validation::RegisterLengthValidatorType();
    Orvana::UI::Validation::RegisterRegexValidatorType();
    Orvana::UI::Validation::RegisterValidateConditionType();
    Orvana::UI::RegisterUneditableInputFieldType();
    Orvana::UI::RegisterTooltipRootType();
    Orvana::UI::RegisterTooltipType();
    Orvana::UI::Animation::RegisterAnimationCurveType();
    Orvana::UI::Animation::RegisterPositionAnimSetType();
    Orvana::UI::Animation::RegisterColorAlphaAnimSetType();
    Orvana::UI::Animation::RegisterLinearAnimationType();
    // The lesson views, with the media components they carry.
    Orvana::Media::RegisterMediaTypes();
    Orvana::UI::EditMode::RegisterEditModeSwitchType();
    Orvana::UI::Content::RegisterFormulaTextType();
    Orvana::UI::Content::RegisterContentWindowViewType();
    Orvana::UI::Content::RegisterMultiArtPictureType();
    Orvana::UI::Content::RegisterPreviewZoomType();
    Orvana::UI::Content::RegisterImagePreviewButtonType();
    Orvana::UI::Content::RegisterImagePreviewPopupType();
    Orvana::UI::Content::RegisterVideoPlayPauseType();
    Orvana::UI::Content::RegisterVideoSeekerType();
    Orvana::UI::Content::RegisterVideoPreviewButtonType();
    Orvana::UI::Content::RegisterVideoPreviewPopupType();
    Orvana::UI::Content::RegisterQuizAnswerType();
    Orvana::UI::Content::RegisterQuizQuestionType();
    Orvana::UI::RegisterPlaymodeControllerType();
    Orvana::UI::PlayMode::RegisterTitleBarTextType();
    Orvana::UI::PlayMode::RegisterModulePreviewPopupMenuType();
    Orvana::UI::PlayMode::RegisterReadingKeysType();
    Orvana::UI::PlayMode::RegisterReadingColumnType();
    Orvana::UI::Accounts::RegisterLoginRegisterMenuType();
    Orvana::UI::Accounts::RegisterResetPasswordPopupType();
    Orvana::UI::Accounts::RegisterRenameUserPopupType();
    Orvana::UI::Accounts::RegisterSignOutButtonType();
    Orvana::UI::Accounts::RegisterGroupEntryType();
    Orvana::UI::Accounts::RegisterGroupListViewType();
    Orvana::UI::Accounts::RegisterGroupsDropdownType();
    Orvana::UI::Accounts::RegisterGroupsPopupMenuType();
    Orvana::UI::Accounts::RegisterCreateGroupViewType();
    Orvana::UI::Accounts::RegisterJoinGroupViewType();
    Orvana::UI::Accounts::RegisterQRCodeImageType();
    Orvana::UI::Accounts::RegisterGroupMemberEntryType();
    Orvana::UI::Accounts::RegisterGroupEditViewType();
    Orvana::UI::Accounts::RegisterKickFromGroupPopupType();
    Orvana::UI::Accounts::RegisterGroupActionPopupType();
    Orvana::UI::Accounts::RegisterDeleteGroupPopupType();
    Orvana::UI::Accounts::RegisterDeleteGroupButtonType();
    Orvana::UI::Accounts::RegisterLeaveGroupPopupType();
    Orvana::UI::Accounts::RegisterLeaveGroupButtonType();
    Orvana::UI::Accounts::RegisterRenameGroupPopupType();
    Orvana::UI::Accounts::RegisterRenameGroupButtonType();
    Orvana::UI::EditMode::RegisterUpdateModificationsButtonType();
    Orvana::UI::EditMode::RegisterSetChapterTextPropertiesType();
    Orvana::UI::EditMode::RegisterModuleListViewType();
    Orvana::UI::EditMode::RegisterModuleEntryType();
    Orvana::UI::EditMode::RegisterModuleListViewStudentType();
    Orvana::UI::EditMode::RegisterModuleEntryStudentType();
    Orvana::UI::EditMode::RegisterPageEntryType();
    Orvana::UI::EditMode::RegisterPageListViewType();
}

} // namespace Orvana::App
