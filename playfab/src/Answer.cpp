#include "Answer.h"

#include "Json.h"

namespace PlayFab::Internal {

using nlohmann::json;

namespace {

int HttpCodeOrTimeout(long status) {
    return status > 0 ? static_cast<int>(status) : 408;
}

void ReadErrorDetails(const json& envelope, PlayFabError& error) {
    const auto it = envelope.find("errorDetails");
    if (it == envelope.end() || !it->is_object()) return;
    for (const auto& [field, messages] : it->items()) {
        auto& list = error.ErrorDetails[field];
        if (messages.is_string()) {
            list.push_back(messages.get<std::string>());
        } else if (messages.is_array()) {
            for (const auto& message : messages)
                if (message.is_string()) list.push_back(message.get<std::string>());
        }
    }
}

} // namespace

PlayFabError UnreadableAnswer(const HttpAnswer& answer, const std::string& path, const std::string& why) {
    PlayFabError error;
    error.HttpCode = HttpCodeOrTimeout(answer.Status);
    error.HttpStatus = PARSE_FAILED;
    error.ErrorName = PARSE_FAILED;
    error.Error = PlayFabErrorCode::ConnectionTimeout;
    error.ErrorMessage = std::string(PARSE_FAILED) + " (HTTP " + std::to_string(answer.Status) + "): " + why;
    error.RequestId = answer.RequestId;
    error.UrlPath = path;
    return error;
}

Outcome InterpretAnswer(const HttpAnswer& answer, const std::string& path) {
    Outcome outcome;
    if (answer.Failure) {
        PlayFabError& error = outcome.Error;
        error.HttpCode = HttpCodeOrTimeout(answer.Status);
        error.HttpStatus = CONTACT_FAILED;
        error.ErrorName = CONTACT_FAILED;
        error.Error = *answer.Failure;
        error.ErrorMessage = std::string(CONTACT_FAILED) +
                             ", curl error: " + std::to_string(answer.CurlCode) +
                             (answer.CurlMessage.empty() ? "" : " (" + answer.CurlMessage + ")");
        error.RequestId = answer.RequestId;
        error.UrlPath = path;
        return outcome;
    }

    const json envelope = json::parse(answer.Body, nullptr, /*allow_exceptions=*/false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        outcome.Error = UnreadableAnswer(answer, path, "not a JSON object");
        return outcome;
    }
    int code = 0;
    if (!Json::ReadValue(envelope.value("code", json()), code)) {
        outcome.Error = UnreadableAnswer(answer, path, "no \"code\"");
        return outcome;
    }

    // Success is what the envelope says, whatever the HTTP status (X-ReportErrorAsSuccess).
    if (code == 200) {
        const auto data = envelope.find("data");
        if (data == envelope.end() || data->is_null()) {
            outcome.Data = json::object();
        } else if (data->is_object()) {
            outcome.Data = *data;
        } else {
            outcome.Error = UnreadableAnswer(answer, path, "\"data\" is not an object");
        }
        return outcome;
    }

    PlayFabError& error = outcome.Error;
    error.HttpCode = code;
    error.UrlPath = path;
    error.RequestId = answer.RequestId;
    Json::Read(envelope, "status", error.HttpStatus);
    Json::Read(envelope, "error", error.ErrorName);
    Json::Read(envelope, "errorMessage", error.ErrorMessage);
    int errorCode = 0;
    if (Json::ReadValue(envelope.value("errorCode", json()), errorCode)) {
        error.Error = static_cast<PlayFabErrorCode>(errorCode);
    } else {
        error.Error = PlayFabErrorCodeFromName(error.ErrorName).value_or(PlayFabErrorCode::UnkownError);
    }
    if (error.ErrorName.empty()) error.ErrorName = std::string(PlayFabErrorCodeName(error.Error));
    if (error.ErrorMessage.empty()) error.ErrorMessage = error.ErrorName;
    ReadErrorDetails(envelope, error);
    double retryAfter = 0;
    if (Json::ReadValue(envelope.value("retryAfterSeconds", json()), retryAfter))
        error.RetryAfterSeconds = retryAfter;
    else
        error.RetryAfterSeconds = answer.RetryAfterSeconds;
    return outcome;
}

} // namespace PlayFab::Internal
