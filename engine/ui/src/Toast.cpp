/*
 * Shows a short message near an edge of a canvas, one at a time, and removes it after a set time.
 * Show() builds the object tree, paints it and starts the fade in; Update() then counts the age,
 * calls Dismiss() when the time is up and destroys the object once the fade out has run. g_current
 * links the calls: Show() replaces what it names and OnDestroy() clears it.
 */
#include "Orvana/UI/Toast.h"

#include "Orvana/Core/FrameRequests.h"
#include "Orvana/Core/Log.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Core/Serialization.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/Layout.h"
#include "Orvana/UI/RoundedBox.h"
#include "Orvana/UI/UIPalette.h"

#include <algorithm>

namespace Orvana::UI {

namespace {
Ref<Toast> g_current;
constexpr float FADE_IN = 0.15f, FADE_OUT = 0.3f;
} // namespace

Toast* Toast::Current() {
    Toast* t = g_current.Get();
    return t && !t->IsDestroyPending() ? t : nullptr;
}

Toast* Toast::Show(const std::string& message, EKind kind, float seconds, Canvas* on) {
    Canvas* root = nullptr;
    if (on)
        root = on->RootCanvas();
    else if (auto roots = Canvas::RootCanvases(); !roots.empty())
        root = roots.back();
    // Reached with null when `on` has no root canvas, or when none was given and the list of roots
    // is empty. Callers must be ready for a null result.
    if (!root) {
        Log::Warning("A toast needs a canvas to show on: \"" + message + "\"");
        return nullptr;
    }
    if (Toast* old = Current()) {
        // Destruction can be pending for a while, as Current() allows for, so the old toast is
        // hidden at once.
        old->GetSceneObject()->SetActive(false);
        Object::Destroy(old->GetSceneObject());
    }
    SceneObject* o = SceneObject::Create("Toast", root->GetSceneObject());
    o->AddComponent<LayoutElement>()->IgnoreLayoutFlag = true; // a root canvas may lay out its children
    Transform& t = o->GetTransform();
    t.SetAnchors({0.5f, 0}, {0.5f, 0});
    t.SetPivot({0.5f, 0});
    // Leaves 16 units free on each side of a narrow canvas: a width of 400 gives 368, while 1000
    // gives the full 560.
    float width = std::min(560.f, root->GetTransform().Size().x - 32);
    t.SetSizeDelta({width, 0});
    t.SetAnchoredPosition({0, 24});
    auto* box = o->AddComponent<RoundedBox>();
    box->Radius = 8;
    auto* column = o->AddComponent<VerticalLayoutGroup>();
    column->Padding = {20, 20, 12, 12};
    column->ChildForceExpandHeight = false;
    o->AddComponent<ContentSizeFitter>()->VerticalFit = ContentSizeFitter::EFitMode::PreferredSize;

    SceneObject* label = SceneObject::Create("Message", o);
    auto* text = label->AddComponent<Text>();
    text->RaycastTarget = false;
    text->SetFontSize(16);
    text->SetAlignment(ETextAnchor::MiddleCenter);
    text->SetText(message);

    auto* toast = o->AddComponent<Toast>();
    toast->_message = message;
    toast->_kind = kind;
    toast->_seconds = seconds;
    toast->_label = text;
    toast->Paint();
    // The zero-length fades set the starting point, so the fades to 1 that follow begin from
    // invisible.
    box->CrossFadeAlpha(0, 0);
    text->CrossFadeAlpha(0, 0);
    box->CrossFadeAlpha(1, FADE_IN);
    text->CrossFadeAlpha(1, FADE_IN);
    g_current = toast;
    Log::Info(std::string(kind == EKind::Error ? "Error toast: " : "Toast: ") + message);
    return toast;
}

void Toast::Paint() {
    // Recorded here so that Update() repaints only when the palette changes again.
    _paletteVersion = UIPalette::Version();
    const UIPalette& p = UIPalette::Current();
    if (auto* box = GetComponent<RoundedBox>()) {
        box->SetColor(p.ToastBackground);
        // An error carries the bad colour along its edge.
        box->BorderWidth = _kind == EKind::Error ? 2.f : 0.f;
        box->BorderColor = p.Bad;
        box->SetVerticesDirty();
    }
    if (_label) _label->SetColor(p.ToastText);
}

void Toast::Dismiss() {
    // A second call must not restart the fade or reset its age.
    if (_leaving) return;
    _leaving = true;
    _leaveAge = 0;
    if (auto* box = GetComponent<RoundedBox>()) box->CrossFadeAlpha(0, FADE_OUT);
    if (_label) _label->CrossFadeAlpha(0, FADE_OUT);
}

void Toast::Update() {
    if (_paletteVersion != UIPalette::Version()) Paint();
    float dt = Time::UnscaledDeltaTime();
    _age += dt;
    if (!_leaving && _age >= _seconds) Dismiss();
    // Deliberately not an else: the frame that starts the dismissal also counts its dt towards the
    // fade.
    if (_leaving) {
        _leaveAge += dt;
        if (_leaveAge >= FADE_OUT) Object::Destroy(GetSceneObject());
    }
    // A window loop asleep for want of work wakes for the toast's next step.
    FrameRequests::RequestFrameIn(_leaving ? FADE_OUT - _leaveAge : _seconds - _age);
}

void Toast::OnDestroy() {
    // A replaced toast must not clear the reference to its successor.
    if (g_current.Get() == this) g_current.Reset();
}

void RegisterToastType() {
    TypeBuilder<Toast>("Toast").Base<Component>().Method("Dismiss", &Toast::Dismiss);
}

} // namespace Orvana::UI
