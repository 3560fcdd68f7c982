#pragma once
// The publish button: shown while some group has unpublished changes, a busy indicator while a
// publish runs, a tick once everything is published, and the first error's term on failure.
#include "Utils/FixedBehaviour.h"

#include <Orvana/UI/LocalizedText.h>
#include <Orvana/UI/Selectables.h>
#include <PlayFab/PlayFabErrorCode.h>

#include <vector>

namespace Orvana::UI::EditMode {

class UpdateModificationsButton : public ::Utils::FixedBehaviour {
public:
    Ref<SceneObject> Loader;
    Ref<SceneObject> Tick;
    Ref<LocalizedText> ErrorLocalize;

    void UpdateModifications();
    void OnDirtyStateChange(bool state);
    void UpdateCompleted();
    void OnError(const std::vector<PlayFab::PlayFabErrorCode>& errors);

    bool Publishing() const { return _publishing; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Ref<Button> button;
    bool _publishing = false;
};

void RegisterUpdateModificationsButtonType();

} // namespace Orvana::UI::EditMode
