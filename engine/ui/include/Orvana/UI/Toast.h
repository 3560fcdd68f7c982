#pragma once
// A short message at the bottom of the window that goes away by itself (or when clicked): "saved",
// or a backend error. A new toast replaces the one showing.
//
//   Toast::Show(l10n.GetTranslation("PlayFab/ErrorCode/AccountNotFound").Text, Toast::EKind::Error);
#include "Orvana/Core/Component.h"
#include "Orvana/UI/EventSystem.h"

#include <string>

namespace Orvana::UI {

class Canvas;
class Text;

class Toast : public Component, public IPointerClickHandler {
public:
    enum class EKind { Info, Error };
    static constexpr float DEFAULT_SECONDS = 4;

    // On the front root canvas (or `on`'s root). Null when there is no canvas.
    static Toast* Show(const std::string& message, EKind kind = EKind::Info, float seconds = DEFAULT_SECONDS,
                       Canvas* on = nullptr);
    // The toast showing, or null.
    static Toast* Current();

    const std::string& Message() const { return _message; }
    EKind Kind() const { return _kind; }
    // Fades out now.
    void Dismiss();

    void OnPointerClick(PointerEventData&) override { Dismiss(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Paint();
    std::string _message;
    EKind _kind = EKind::Info;
    float _seconds = DEFAULT_SECONDS, _age = 0;
    bool _leaving = false;
    float _leaveAge = 0;
    unsigned _paletteVersion = 0;
    Ref<Text> _label;
};

void RegisterToastType();

} // namespace Orvana::UI
