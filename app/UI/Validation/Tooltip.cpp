#include "UI/Validation/Tooltip.h"

#include "UI/Validation/TooltipRoot.h"
#include "Utils/LayoutUtils.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/EventSystem.h>
#include <Orvana/UI/UIPalette.h>

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI {

void Tooltip::Show(bool show) {
    if (!overrideShow) Apply(show);
}

void Tooltip::OverrideShow(bool show) {
    overrideShow = true;
    Apply(show);
}

void Tooltip::Apply(bool show) {
    SceneObject* panel = _tooltip.Get();
    if (_reparent && panel) {
        if (show) {
            TooltipRoot* root = TooltipRoot::Instance();
            // Already lifted: its remembered place stays.
            if (root && panel->Parent() != root->GetSceneObject()) {
                cacheParent = Ref<SceneObject>(panel->Parent());
                Vector2 local = panel->GetTransform().LocalPosition();
                cacheLocalPos = {local.x, local.y, panel->GetTransform().LocalZ()};
                Vector2 world = panel->GetTransform().WorldPosition();
                panel->SetParent(root->GetSceneObject());
                ::Utils::SetWorldPosition(*panel, world);
            }
            if (root) panel->SetAsLastSibling();
        } else if (cacheParent) {
            panel->SetParent(cacheParent.Get());
            panel->GetTransform().SetLocalPosition({cacheLocalPos.x, cacheLocalPos.y});
            panel->GetTransform().SetLocalZ(cacheLocalPos.z);
            cacheParent.Reset();
        }
    }
    if (panel) panel->SetActive(show);
    if (show) KeepInsideWindow();
    ValidateAll();
    if (panel) ::Utils::RebuildCanvas(panel, show);
    shown = show;
}

void Tooltip::OnEnable() {
    languageHandler = Localization::LocalizationManager::Shared().AddLanguageChangedHandler(
        [this](const std::string&) { ValidateAll(); });
}

void Tooltip::OnDisable() {
    Localization::LocalizationManager::Shared().RemoveLanguageChangedHandler(languageHandler);
    languageHandler = 0;
    // A lifted panel must not stay over the next screen.
    if (shown && cacheParent) {
        overrideShow = false;
        Apply(false);
    }
}

void Tooltip::OnDestroy() {
    // The owner goes with its screen; a panel still lifted has no place to go back to.
    if (_tooltip && _reparent && TooltipRoot::Instance() &&
        _tooltip->Parent() == TooltipRoot::Instance()->GetSceneObject()) {
        _tooltip->SetActive(false);
        Object::Destroy(_tooltip.Get());
    }
}

bool Tooltip::PressedOutside() const {
    const auto& presses = EventSystem::PressesThisFrame();
    if (presses.empty() || !_tooltip) return false;
    auto inside = [](SceneObject* o, Vector2 screen) {
        auto* canvas = o ? o->GetComponentInParent<Canvas>() : nullptr;
        if (!canvas) return false;
        return o->GetTransform().WorldRect().Contains(canvas->RootCanvas()->ScreenToWorld(screen));
    };
    for (Vector2 p : presses)
        if (!inside(_tooltip.Get(), p) && !inside(GetSceneObject(), p)) return true;
    return false;
}

void Tooltip::KeepInsideWindow() {
    SceneObject* panel = _tooltip.Get();
    auto* canvas = panel ? panel->GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) return;
    Rect window = canvas->RootCanvas()->GetTransform().WorldRect(), r = panel->GetTransform().WorldRect();
    Vector2 shift;
    if (r.xMax() > window.xMax()) shift.x = window.xMax() - r.xMax();
    if (r.x + shift.x < window.x) shift.x = window.x - r.x;
    if (r.y < window.y) shift.y = window.y - r.y;
    if (r.yMax() + shift.y > window.yMax()) shift.y = window.yMax() - r.yMax();
    if (shift.x != 0 || shift.y != 0)
        ::Utils::SetWorldPosition(*panel, panel->GetTransform().WorldPosition() + shift);
}

void Tooltip::LateUpdate() {
    if (!shown || !_tooltip) return;
    // The lines are painted in the theme's good and bad colours: a new theme repaints them.
    if (paletteVersion != UIPalette::Version()) {
        paletteVersion = UIPalette::Version();
        ValidateAll();
    }
    if (!overrideShow && (EventSystem::GetKeyDown(Platform::EKey::Escape) || PressedOutside())) {
        Apply(false);
        return;
    }
    if (_reparent && cacheParent) {
        // Where the panel would stand under its own parent: follows a scrolling list or a sliding screen.
        Transform& parent = cacheParent->GetTransform();
        Vector2 parentWorld = parent.WorldPosition();
        Vector2 scale = parent.WorldScale();
        ::Utils::SetWorldPosition(*_tooltip, {parentWorld.x + cacheLocalPos.x * scale.x,
                                              parentWorld.y + cacheLocalPos.y * scale.y});
    }
    KeepInsideWindow();
}

bool Tooltip::ValidateAll() {
    if (!Validators || !Provider) return true;
    bool all = true;
    for (auto& condition : *Validators)
        if (condition && !condition->Validate(*Provider)) all = false;
    return all;
}

void RegisterTooltipType() {
    TypeBuilder<Tooltip>("Tooltip")
        .Base<Component>()
        .Field("Provider", &Tooltip::Provider)
        .Field("Validators", &Tooltip::Validators)
        .Field("_tooltip", &Tooltip::_tooltip)
        .Field("_reparent", &Tooltip::_reparent)
        .Method("Show", &Tooltip::Show)
        .Method("Toggle", &Tooltip::Toggle)
        .Method("OverrideShow", &Tooltip::OverrideShow)
        .Method("ClearOverride", &Tooltip::ClearOverride)
        .Method("ValidateFromUI", &Tooltip::ValidateFromUI);
}

} // namespace Orvana::UI
