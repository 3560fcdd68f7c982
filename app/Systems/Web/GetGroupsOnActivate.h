#pragma once
// Refreshes the user's group list while its scene object is shown: once on activation and, with
// Periodic, again Period seconds after each answer.
#include <Orvana/Core/Component.h>

namespace Orvana::Systems::Web {

class GetGroupsOnActivate : public Orvana::Component {
public:
    bool Periodic = false;
    float Period = 10.0f; // seconds between an answer and the next fetch

    void GetGroups();
    void WebSystemOnGetGroups();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _switch = false;
};

void RegisterGetGroupsOnActivateType();

} // namespace Orvana::Systems::Web
