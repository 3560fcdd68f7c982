// Registers the catalogue, page list and publishing screens.
#include "AppTypes.h"
#include "UI/EditMode/ModuleEntry.h"
#include "UI/EditMode/ModuleEntryStudent.h"
#include "UI/EditMode/ModuleListView.h"
#include "UI/EditMode/ModuleListViewStudent.h"
#include "UI/EditMode/PageEntry.h"
#include "UI/EditMode/PageListView.h"
#include "UI/EditMode/SetChapterTextProperties.h"
#include "UI/EditMode/StandIns/LessonStandIns.h"
#include "UI/EditMode/UpdateModificationsButton.h"

namespace Orvana::App {

// Registration ties each component class to its type name, and for the entries and lists also to
// the fields that are authored and the methods that are called by name. A component added to these
// screens needs its own call here.
void RegisterEditModeTypes() {
    using namespace Orvana::UI::EditMode;
    RegisterUpdateModificationsButtonType();
    RegisterSetChapterTextPropertiesType();
    RegisterModuleListViewType();
    RegisterModuleEntryType();
    RegisterModuleListViewStudentType();
    RegisterModuleEntryStudentType();
    RegisterPageEntryType();
    RegisterPageListViewType();
    StandIns::RegisterLessonStandInTypes();
}

} // namespace Orvana::App
