#pragma once
// One tile of the reading catalogue. Every tile opens its module's preview, whether the module
// is on or off: the preview and play mode decide what may be read. The tile's notice says
// when the module is off for the current group, following every reload of the flags.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/LocalizedText.h>

#include <string>

namespace Orvana::Data::Module {
class ModuleData;
}

namespace Orvana::UI::EditMode {

class ModuleListViewStudent;

class ModuleEntryStudent : public Component {
public:
    // Authored per tile.
    std::string TitleTerm;
    Ref<Data::Module::ModuleData> Module;
    Ref<ModuleListViewStudent> Reference;
    Ref<LocalizedText> Title;
    Ref<LocalizedText> Description; // optional: the module's description
    Ref<SceneObject> DisabledNotice;

    void OnClick();
    void OnChange();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

void RegisterModuleEntryStudentType();

} // namespace Orvana::UI::EditMode
