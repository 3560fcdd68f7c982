#pragma once
// A failed call, as handed to a call's error callback: either the backend's error envelope or a
// client-side failure (no answer, unreadable answer), which carries a connection error code.

#include <PlayFab/PlayFabErrorCode.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PlayFab {

struct PlayFabError {
    // HTTP code from the envelope ("code"), or the transport's status; 408 when there was none.
    int HttpCode = 0;
    // "BadRequest", "Unauthorized", ...; for client-side failures the same text as ErrorName.
    std::string HttpStatus{};
    PlayFabErrorCode Error = PlayFabErrorCode::Success;
    // The backend's name of the error ("InvalidParams"), or "Failed to contact server" /
    // "Failed to parse PlayFab response" for client-side failures.
    std::string ErrorName{};
    std::string ErrorMessage{};
    // Field name -> messages about that field, when the backend names the offending fields.
    std::map<std::string, std::vector<std::string>> ErrorDetails{};
    // Seconds to wait before trying again, when the backend throttles.
    std::optional<double> RetryAfterSeconds{};
    // The backend's X-RequestId, for diagnostics; empty when absent.
    std::string RequestId{};
    // Path of the call that failed, e.g. "/Client/LoginWithEmailAddress".
    std::string UrlPath{};

    // One readable paragraph: path, message and every detail line.
    std::string GenerateErrorReport() const;
};

} // namespace PlayFab
