#pragma once
// One module of the editing catalogue: its title and description, the on/off switch through
// the edit mode system, a check mark that follows every reload of the flags, an expandable
// detail panel and the button that opens its page list.
#include "UI/Animation/LinearAnimation.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/LocalizedText.h>
#include <Orvana/UI/Selectables.h>

#include <vector>

namespace Orvana::Data::Module {
class ModuleData;
}

namespace Orvana::UI::EditMode {

class ModuleListView;

class ModuleEntry : public Component {
public:
    // The module shown and the catalogue that opens it (authored per entry).
    Ref<Data::Module::ModuleData> Module;
    Ref<ModuleListView> Reference;
    std::vector<Ref<LocalizedText>> Title, Description;
    Ref<UI::Toggle> Toggle;
    Ref<SceneObject> Checkmark;
    Ref<HighlightTransition> CheckmarkHighlight;
    Ref<Animation::LinearAnimation> PanelAnimation, ShadowAnimation;
    std::vector<Ref<SceneObject>> Clickouts;
    bool isOn = false;

    void OnToggle(bool value);
    void OnClick();
    void OnClickOut();
    void OnEnter();
    void OnChange();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

void RegisterModuleEntryType();

} // namespace Orvana::UI::EditMode
