#pragma once
// Moves the focus from one input field of a form to the next on Tab (skipping hidden ones), back
// to the one before on Shift+Tab, and submits the form on Enter. It takes Tab from its own field
// before the event system sees it, so the event system's Tab navigation stays on for the rest of
// the screen, and a chain's end releases the focus instead of moving on.
#include "Utils/FixedBehaviour.h"

#include <Orvana/UI/InputField.h>
#include <Orvana/UI/Selectables.h>

#include <string>

namespace Orvana::UI {

class KeyboardNavigation : public ::Utils::FixedBehaviour, public IKeyHandler {
public:
    Ref<KeyboardNavigation> NextElement;
    Ref<Button> SimulateButton;

    void Next();
    void Activate();
    void Submit();
    // Bound to the input field's end-of-editing event.
    void OnEndEdit(std::string v);

    InputField* Input() const { return _input.Get(); }
    // The element whose NextElement is this one, or null.
    KeyboardNavigation* Previous() const;

    // Tab and Shift+Tab while this field holds the focus.
    bool OnKeyDown(const KeyEventData& k) override;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void ActivateBackwards(int guard);
    Ref<InputField> _input;
};

void RegisterKeyboardNavigationType();

} // namespace Orvana::UI
