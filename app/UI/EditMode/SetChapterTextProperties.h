#pragma once
// Styles a page title by its page's state: struck through and faded while the page is off.
#include "Utils/ColorPresetSet.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/LocalizedText.h>

namespace Orvana::UI::EditMode {

class SetChapterTextProperties : public Component {
public:
    Ref<Text> TextMesh;
    Ref<::Utils::ColorPresetSet> ColorSet;
    // The label's translation; its every new text is struck through again while the page is off.
    Ref<LocalizedText> Localize;
    float EnabledAlpha = 1;
    float DisabledAlpha = 0.4f;

    void Set(bool state);
    bool State() const { return _state; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyText();
    bool _state = true;
    bool _subscribed = false;
};

void RegisterSetChapterTextPropertiesType();

} // namespace Orvana::UI::EditMode
