#pragma once
// Turns what the transport brought back into the `data` of a success envelope or a PlayFabError.

#include "HttpTransport.h"

#include <PlayFab/PlayFabError.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace PlayFab::Internal {

struct Outcome {
    std::optional<nlohmann::json> Data; // set on success
    PlayFabError Error;                 // meaningful when Data is unset
};

inline constexpr const char* CONTACT_FAILED = "Failed to contact server";
inline constexpr const char* PARSE_FAILED = "Failed to parse PlayFab response";

Outcome InterpretAnswer(const HttpAnswer& answer, const std::string& path);

// An answer that could not be read as an envelope.
PlayFabError UnreadableAnswer(const HttpAnswer& answer, const std::string& path, const std::string& why);

} // namespace PlayFab::Internal
