/*
 * Keeps a stack of open modal dialogs, moves the input focus into a dialog when it opens and hands
 * it back on closing, and can build a complete dialog from strings. Enabling and disabling the
 * object drive Open and Close, and both of these also switch the object, so the _open flag stops
 * them from repeating their work. Only the newest open dialog counts as the top one, which Allows
 * uses to decide what may be used.
 */
#include "Orvana/UI/ModalDialog.h"

#include "Orvana/Core/Log.h"
#include "Orvana/Core/Serialization.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/EventSystem.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/Layout.h"
#include "Orvana/UI/RoundedBox.h"
#include "Orvana/UI/Selectables.h"
#include "Orvana/UI/UIPalette.h"

#include <algorithm>

namespace Orvana::UI {

namespace {
// Open dialogs, oldest first.
std::vector<Ref<ModalDialog>> g_open;

// Drops dialogs that were closed or no longer exist. Top calls it before reading the list, so the
// last entry is a live, open dialog.
void Prune() {
    std::erase_if(g_open, [](const Ref<ModalDialog>& d) { return !d || !d->IsOpen(); });
}

// With no canvas given, the last of the root canvases is used; null means there are none.
Canvas* FrontRoot(Canvas* on) {
    if (on) return on->RootCanvas();
    auto roots = Canvas::RootCanvases();
    return roots.empty() ? nullptr : roots.back();
}

Text* AddLabel(SceneObject* parent, const std::string& name, const std::string& text, float size, bool bold) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* t = o->AddComponent<Text>();
    // The label must not catch pointer events meant for what lies behind it.
    t->RaycastTarget = false;
    t->SetFontSize(size);
    if (bold) t->SetFontStyle(Text::EFontStyle::Bold);
    t->SetText(text);
    return t;
}
} // namespace

ModalDialog* ModalDialog::Top() {
    Prune();
    return g_open.empty() ? nullptr : g_open.back().Get();
}

// With no dialog open everything is allowed, even null. Otherwise the object must belong to the
// top dialog, so an older dialog underneath is blocked as well.
bool ModalDialog::Allows(const SceneObject* object) {
    ModalDialog* top = Top();
    return !top || (object && object->IsChildOf(top->GetSceneObject()));
}

void ModalDialog::OnEnable() {
    Open();
}

void ModalDialog::OnDisable() {
    if (_open) Close();
}

void ModalDialog::Open() {
    if (!GetSceneObject()->ActiveSelf()) {
        GetSceneObject()->SetActive(true); // enabling opens it
        return;
    }
    // Opening twice would add a second entry and overwrite the focus to return to.
    if (_open) return;
    // Set before the entry is added, because Prune removes any dialog that does not report itself
    // open.
    _open = true;
    Prune();
    g_open.emplace_back(this);
    GetSceneObject()->SetAsLastSibling();
    // The selection has to be remembered before FocusFirst replaces it.
    if (EventSystem* es = EventSystem::Current()) _returnFocus = es->CurrentSelectedObject();
    _focusPending = !FocusFirst();
}

bool ModalDialog::FocusFirst() {
    EventSystem* es = EventSystem::Current();
    if (!es) return false;
    // The focus moves in: to the first control of the panel (hierarchy order). Controls enabled
    // after the dialog itself are found in its next late update.
    for (Selectable* s : Selectable::AllSelectables())
        if (s->GetSceneObject()->IsChildOf(GetSceneObject())) {
            es->SetSelectedObject(s->GetSceneObject());
            return true;
        }
    // With no control to select, a selection outside the dialog is cleared so that it does not
    // stay on something the dialog blocks.
    SceneObject* sel = es->CurrentSelectedObject();
    if (sel && !sel->IsChildOf(GetSceneObject())) es->SetSelectedObject(nullptr);
    return false;
}

void ModalDialog::Close(int choice) {
    if (!_open) return;
    // Cleared before anything else: Prune then drops this dialog, so Allows below judges against
    // the one beneath it, and the OnDisable caused by SetActive does not close it a second time.
    _open = false;
    Prune();
    if (EventSystem* es = EventSystem::Current()) {
        SceneObject* back = _returnFocus.Get();
        // The earlier object gets the focus back only if it is still active and the dialog now on
        // top, if there is one, permits it.
        if (back && !(back->ActiveInHierarchy() && Allows(back))) back = nullptr;
        SceneObject* sel = es->CurrentSelectedObject();
        // A selection that has already moved elsewhere is left alone.
        if (!sel || sel->IsChildOf(GetSceneObject())) es->SetSelectedObject(back);
    }
    _returnFocus.Reset();
    Ref<ModalDialog> self(this);
    if (GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(false);
    OnClosed.Invoke(choice);
    // A handler of OnClosed may have destroyed this dialog, so the reference is checked before any
    // member is read.
    if (self && DestroyOnClose) Object::Destroy(GetSceneObject());
}

void ModalDialog::LateUpdate() {
    if (_focusPending && _open) {
        // Cleared first, so the search is retried just once per opening.
        _focusPending = false;
        FocusFirst();
    }
    // Show sets DestroyOnClose, so the dialogs it builds follow palette changes; a dialog without
    // that flag is not repainted here.
    if (DestroyOnClose && _paletteVersion != UIPalette::Version()) Paint();
}

void ModalDialog::Paint() {
    _paletteVersion = UIPalette::Version();
    const UIPalette& p = UIPalette::Current();
    if (auto* backdrop = GetComponent<Image>()) backdrop->SetColor(p.Backdrop);
    if (!Panel) return;
    if (auto* box = Panel->GetComponent<RoundedBox>()) {
        box->SetColor(p.Surface);
        box->BorderColor = p.Border;
        box->SetVerticesDirty();
    }
    // This pass also colours the button labels, so the accent label of the first button has to be
    // set after it.
    std::vector<Text*> texts;
    Panel->GetComponentsInChildren(texts, true);
    for (Text* t : texts)
        t->SetColor(p.SurfaceText);
    // The first button is the default: filled with the accent.
    for (size_t i = 0; i < _buttons.size(); ++i) {
        if (!_buttons[i]) continue;
        if (auto* b = _buttons[i]->GetComponent<RoundedBox>()) {
            b->SetColor(i == 0 ? p.Accent : p.Surface);
            b->BorderColor = i == 0 ? p.Accent : p.Border;
        }
        if (i == 0)
            if (auto* label = _buttons[i]->GetComponentInChildren<Text>(true)) label->SetColor(p.AccentText);
    }
}

ModalDialog* ModalDialog::Show(const std::string& title, const std::string& message,
                               const std::vector<std::string>& buttons, std::function<void(int)> onClosed,
                               Canvas* on) {
    Canvas* root = FrontRoot(on);
    if (!root) {
        Log::Warning("A dialog needs a canvas to show on: \"" + title + "\"");
        return nullptr;
    }
    SceneObject* o = SceneObject::Create("Dialog", root->GetSceneObject());
    // While inactive, OnEnable does not run, so Open searches for a control to focus only after
    // the buttons exist.
    o->SetActive(false);                                       // opens once built
    o->AddComponent<LayoutElement>()->IgnoreLayoutFlag = true; // a root canvas may lay out its children
    o->GetTransform().StretchToParent();
    o->AddComponent<Image>(); // the backdrop: takes every click outside the panel
    auto* dialog = o->AddComponent<ModalDialog>();
    dialog->DestroyOnClose = true;

    float screenWidth = root->GetTransform().Size().x;
    SceneObject* panel = SceneObject::Create("Panel", o);
    Transform& pt = panel->GetTransform();
    pt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    pt.SetPivot({0.5f, 0.5f});
    // At most 480 wide, with 16 left free on each side of a narrow canvas: 400 gives 368. The
    // height starts at 0 and comes from the ContentSizeFitter below.
    pt.SetSizeDelta({std::min(480.f, screenWidth - 32), 0});
    auto* box = panel->AddComponent<RoundedBox>();
    box->Radius = 10;
    box->BorderWidth = 1;
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    column->Padding = {24, 24, 20, 20};
    column->Spacing = 12;
    column->ChildForceExpandHeight = false;
    column->ChildAlignment = ETextAnchor::UpperLeft;
    panel->AddComponent<ContentSizeFitter>()->VerticalFit = ContentSizeFitter::EFitMode::PreferredSize;
    dialog->Panel = panel;

    if (!title.empty()) AddLabel(panel, "Title", title, 20, true);
    if (!message.empty()) AddLabel(panel, "Message", message, 16, false);
    SceneObject* row = SceneObject::Create("Buttons", panel);
    auto* rowLayout = row->AddComponent<HorizontalLayoutGroup>();
    rowLayout->Spacing = 10;
    rowLayout->ChildForceExpandWidth = false;
    rowLayout->ChildControlWidth = true;
    rowLayout->ChildAlignment = ETextAnchor::MiddleEnd;
    auto* rowSize = row->AddComponent<LayoutElement>();
    rowSize->PreferredHeightValue = 40;
    Ref<ModalDialog> self(dialog);
    for (size_t i = 0; i < buttons.size(); ++i) {
        SceneObject* b = SceneObject::Create("Button " + std::to_string(i) + ": " + buttons[i], row);
        auto* bg = b->AddComponent<RoundedBox>();
        bg->Radius = 6;
        bg->BorderWidth = 1;
        auto* button = b->AddComponent<Button>();
        button->TargetGraphic = bg;
        auto* size = b->AddComponent<LayoutElement>();
        size->MinWidthValue = 88;
        SceneObject* label = SceneObject::Create("Label", b);
        label->GetTransform().StretchToParent();
        auto* t = label->AddComponent<Text>();
        t->RaycastTarget = false;
        t->SetFontSize(16);
        t->SetAlignment(ETextAnchor::MiddleCenter);
        t->SetText(buttons[i]);
        // The label's width with room either side.
        t->CalculateLayoutInputHorizontal();
        // The width is calculated by hand because no layout pass has run yet. Text 60 wide asks
        // for 92; text 40 wide asks for 72, but the minimum of 88 wins.
        size->PreferredWidthValue = t->PreferredWidth() + 32;
        // The button's position in the list is the choice handed to OnClosed. The copy gives each
        // handler its own number.
        int index = static_cast<int>(i);
        button->OnClick.Add([self, index] {
            if (self) self.Get()->Close(index);
        });
        dialog->_buttons.emplace_back(b);
    }
    if (onClosed) dialog->OnClosed.Add(std::move(onClosed));
    dialog->Paint();
    // Activation runs OnEnable, which calls Open, so colours and the close handler have to be in
    // place by now.
    o->SetActive(true);
    return dialog;
}

void RegisterModalDialogType() {
    TypeBuilder<ModalDialog>("ModalDialog")
        .Base<Component>()
        .Field("Panel", &ModalDialog::Panel)
        .Field("CloseOnEscape", &ModalDialog::CloseOnEscape)
        .Field("OnClosed", &ModalDialog::OnClosed)
        .Method("Open", &ModalDialog::Open)
        .Method("Close", &ModalDialog::Close);
}

} // namespace Orvana::UI
