#include "UI/Validation/Tooltip.h"

#include "UI/Validation/TooltipRoot.h"
#include "Utils/LayoutUtils.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Localization/LocalizationManager.h>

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
}

void Tooltip::LateUpdate() {
    if (!_reparent || !shown || !cacheParent || !_tooltip) return;
    // Where the panel would stand under its own parent: follows a scrolling list or a sliding screen.
    Transform& parent = cacheParent->GetTransform();
    Vector2 parentWorld = parent.WorldPosition();
    Vector2 scale = parent.WorldScale();
    ::Utils::SetWorldPosition(
        *_tooltip, {parentWorld.x + cacheLocalPos.x * scale.x, parentWorld.y + cacheLocalPos.y * scale.y});
}

bool Tooltip::ValidateAll() {
    if (!Validators || !Provider) return true;
    bool all = true;
    for (auto& condition : *Validators)
        if (condition && !condition->Validate(*Provider)) all = false;
    return all;
}

} // namespace Orvana::UI

namespace Orvana::UI {

void RegisterTooltipType() {
    TypeBuilder<Tooltip>("Tooltip")
        .Base<Component>()
        .Field("Provider", &Tooltip::Provider)
        .Field("Validators", &Tooltip::Validators)
        .Field("_tooltip", &Tooltip::_tooltip)
        .Field("_reparent", &Tooltip::_reparent)
        .Method("Show", &Tooltip::Show)
        .Method("OverrideShow", &Tooltip::OverrideShow)
        .Method("ClearOverride", &Tooltip::ClearOverride)
        .Method("ValidateFromUI", &Tooltip::ValidateFromUI);
}

} // namespace Orvana::UI
