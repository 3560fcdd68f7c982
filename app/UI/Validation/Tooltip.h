#pragma once
// Shows and hides a panel. A lifted panel (_reparent) moves to TooltipRoot while shown, so that
// no container clips it or draws over it, and follows its own place every frame. The panel
// lists the input conditions each time it is shown, its input changes or the language changes
// (the lines are translated text). While forced by code,
// ordinary show and hide requests are ignored.
//
// A shown panel closes on Escape and on a press outside it and its owner (not while forced),
// keeps inside the window, and a lifted panel goes back when its owner is disabled or destroyed,
// so that it never stays over another screen. Toggle() is for buttons: a second click closes.
#include "UI/Validation/ITextProvider.h"
#include "UI/Validation/IValidateCondition.h"

#include <Orvana/Core/Component.h>

#include <memory>
#include <optional>
#include <vector>

namespace Orvana::UI {

class Tooltip : public Component {
public:
    std::unique_ptr<Validation::ITextProvider> Provider;
    std::optional<std::vector<std::unique_ptr<Validation::IValidateCondition>>> Validators;
    Ref<SceneObject> _tooltip;
    bool _reparent = false;

    void Show(bool show);
    void Toggle() { Show(!shown); }
    void OverrideShow(bool show);
    void ClearOverride() { overrideShow = false; }
    void ValidateFromUI() { ValidateAll(); }
    bool ValidateAll();

    bool IsShown() const { return shown; }
    bool IsOverridden() const { return overrideShow; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Apply(bool show);
    void KeepInsideWindow();
    bool PressedOutside() const;
    Ref<SceneObject> cacheParent;
    Vector3 cacheLocalPos;
    bool overrideShow = false;
    bool shown = false;
    int languageHandler = 0;
    unsigned paletteVersion = 0;
};

void RegisterTooltipType();

} // namespace Orvana::UI
