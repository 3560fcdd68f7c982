#pragma once
// Moves the focus from one input field of a form to the next on Tab (skipping hidden ones) and
// submits the form on Enter.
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

private:
    Ref<InputField> _input;
};

} // namespace Orvana::UI
