#pragma once
// A switch that flips the frame-rate cap of the performance service.
#include <Orvana/Core/Component.h>

namespace Utils {

class LimitFPSSettings : public Orvana::Component {
public:
    void OnSubmit();
};

void RegisterLimitFPSSettingsType();

} // namespace Utils
