#pragma once
// While active, the override colour mode is in force. Not counted: deactivating any one of
// them returns to the normal mode.
#include <Orvana/Core/Component.h>

namespace Utils {

class OverrideColorPreset : public Orvana::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterOverrideColorPresetType();

} // namespace Utils
