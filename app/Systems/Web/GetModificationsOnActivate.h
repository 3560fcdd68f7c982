#pragma once
// Refreshes the current group's modification document while its scene object is shown: once on
// activation and, with Periodic, again Period seconds after each document's arrival.
#include <Orvana/Core/Component.h>

namespace Orvana::Systems::Web {

class GetModificationsOnActivate : public Orvana::Component {
public:
    bool Periodic = false;
    float Period = 10.0f; // seconds between an answer and the next fetch

    void GetMods();
    void WebSystemOnGetModuleModifications();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _switch = false;
};

void RegisterGetModificationsOnActivateType();

} // namespace Orvana::Systems::Web
