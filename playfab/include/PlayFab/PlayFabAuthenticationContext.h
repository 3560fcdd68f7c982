#pragma once
// The signed-in state: what a successful LoginWithEmailAddress or RegisterPlayFabUser left behind
// for later calls (X-Authorization and X-EntityToken).

#include <PlayFab/SharedModels.h>

#include <optional>
#include <string>

namespace PlayFab {

struct PlayFabAuthenticationContext {
    std::string PlayFabId{};     // master player account id
    std::string SessionTicket{}; // sent as X-Authorization on Client calls
    std::string EntityToken{};   // sent as X-EntityToken on Groups and Object calls
    std::optional<DateTime> EntityTokenExpiration{};
    EntityKey Entity{}; // the title player account the token stands for

    bool IsClientLoggedIn() const { return !SessionTicket.empty(); }
    bool IsEntityLoggedIn() const { return !EntityToken.empty(); }
    void ForgetAllCredentials() { *this = PlayFabAuthenticationContext{}; }
};

} // namespace PlayFab
