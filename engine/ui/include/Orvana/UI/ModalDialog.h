#pragma once
// A dialog over a dimmed screen. While it is open, pointer input outside its panel is taken by
// the backdrop, Tab and Shift+Tab cycle only through its own controls, and Escape closes it
// (choice -1). The focus it found returns when it closes.
//
// Authored: an object stretched over its canvas with a ModalDialog (and usually an Image as the
// backdrop), its panel a child. In code: ModalDialog::Show(title, message, buttons, onClosed).
#include "Orvana/Core/Component.h"
#include "Orvana/Core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvana::UI {

class Canvas;

class ModalDialog : public Component {
public:
    Ref<SceneObject> Panel; // the box with the controls (clicks on it are not the backdrop's)
    bool CloseOnEscape = true;
    // The index of the chosen button, or -1 when closed by Escape or Close().
    Event<int> OnClosed;
    // Made by Show(): closing also destroys the dialog.
    bool DestroyOnClose = false;

    void Open();
    void Close(int choice = -1);
    bool IsOpen() const { return _open; }

    // The open dialog in front (the last opened), or null.
    static ModalDialog* Top();
    // Whether the object may take pointer input and the focus: no dialog is open, or it is inside
    // the top one.
    static bool Allows(const SceneObject* object);

    // A dialog on the front root canvas (or `on`'s root): title, message and one button per label
    // (the first takes the focus). Texts are shown as given (translate them first).
    static ModalDialog* Show(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttons, std::function<void(int)> onClosed = {},
                             Canvas* on = nullptr);
    // The buttons Show() made, in order.
    const std::vector<Ref<SceneObject>>& Buttons() const { return _buttons; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Paint();
    bool FocusFirst();
    bool _open = false, _focusPending = false;
    Ref<SceneObject> _returnFocus;
    std::vector<Ref<SceneObject>> _buttons;
    unsigned _paletteVersion = 0;
};

void RegisterModalDialogType();

} // namespace Orvana::UI
