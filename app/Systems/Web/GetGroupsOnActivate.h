#pragma once
// Refreshes the user's group list while its scene object is shown: once on activation and, with
// Periodic, again Period seconds after each answer. With FetchMissingDocuments, each listed
// group whose document is not at hand yet has it fetched (a fresh start shows the group's
// switches; working copies already at hand, with their unpublished edits, are left alone).
#include <Orvana/Core/Component.h>

namespace Orvana::Systems::Web {

class GetGroupsOnActivate : public Orvana::Component {
public:
    bool Periodic = false;
    float Period = 10.0f; // seconds between an answer and the next fetch
    bool FetchMissingDocuments = false;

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
