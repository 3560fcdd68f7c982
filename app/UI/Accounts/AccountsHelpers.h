#pragma once
// Small helpers shared by the account and group screens: the service slots, the shown form of a
// group name, and the printed form of a join code.
#include <PlayFab/PlayFabErrorCode.h>

#include <string>
#include <string_view>

namespace Orvana::Systems {
class IWebSystem;
class IDataSystem;
} // namespace Orvana::Systems

namespace Orvana::UI::Accounts {

// The registry's services, or null when the slot is empty.
Systems::IWebSystem* Web();
Systems::IDataSystem* Data();

// A group is stored as "<typed name> (1234)"; screens show the typed name. Names too short to
// carry the suffix are only trimmed.
std::string ShortGroupName(std::string_view fullName);

// The join code in groups of five characters, "ABCDE-FGHIJ-K", so that it can be read out and
// typed back; the server takes it with or without the dashes.
std::string FormatJoinCode(std::string_view code);

// The translation term of a backend error code: "PlayFab/ErrorCode/<name>".
std::string ErrorTerm(PlayFab::PlayFabErrorCode code);
// Shows a backend error, translated, in a toast.
void ShowBackendError(PlayFab::PlayFabErrorCode code);

} // namespace Orvana::UI::Accounts
