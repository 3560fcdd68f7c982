#pragma once
// Prepares the popup that offers to open the current module: a module that is switched off gets
// a notice and the teacher's open label.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/LocalizedText.h>

#include <string>

namespace Orvana::UI::PlayMode {

class ModulePreviewPopupMenu : public Orvana::Component {
public:
    Ref<SceneObject> Button;
    Ref<Orvana::UI::LocalizedText> ButtonLoc;
    std::string TeacherOpenTerm;
    Ref<SceneObject> TeacherPrompt;
    std::string RegularOpenTerm;

protected:
    void OnEnable() override;
};

void RegisterModulePreviewPopupMenuType();

} // namespace Orvana::UI::PlayMode
