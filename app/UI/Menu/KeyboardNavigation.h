#pragma once
// Moves the focus from one input field of a form to the next on Tab (skipping hidden ones) and
// submits the form on Enter. Forms that use it turn the event system's own Tab navigation off,
// so that a chain's end releases the focus instead of wrapping around.
#include "Utils/FixedBehaviour.h"

#include <Orvana/UI/InputField.h>
#include <Orvana/UI/Selectables.h>

#include <string>

namespace Orvana::UI {

class KeyboardNavigation : public ::Utils::FixedBehaviour {
public:
    Ref<KeyboardNavigation> NextElement;
    Ref<Button> SimulateButton;

    void Next();
    void Activate();
    void Submit();
    // Bound to the input field's end-of-editing event.
    void OnEndEdit(std::string v);

    InputField* Input() const { return _input.Get(); }

protected:
    void OnAwake() override;
    void Update() override;
    void LateUpdate() override;

private:
    Ref<InputField> _input;
    // The kit's field ends its edit on Tab before updates run; it had the focus when Tab went down.
    bool _focusedLastFrame = false;
};

void RegisterKeyboardNavigationType();

} // namespace Orvana::UI
