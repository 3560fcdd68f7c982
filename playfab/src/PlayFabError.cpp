#include <PlayFab/PlayFabError.h>
#include <PlayFab/PlayFabErrorCode.h>

#include <array>
#include <utility>

namespace PlayFab {

namespace {
struct NamedCode {
    PlayFabErrorCode Code;
    std::string_view Name;
};
constexpr std::array CODES{
#define PLAYFAB_ERROR_CODE_ENTRY(name, value) NamedCode{PlayFabErrorCode::name, #name},
    PLAYFAB_ERROR_CODE_LIST(PLAYFAB_ERROR_CODE_ENTRY)
#undef PLAYFAB_ERROR_CODE_ENTRY
};
} // namespace

std::string_view PlayFabErrorCodeName(PlayFabErrorCode code) {
    for (const auto& entry : CODES)
        if (entry.Code == code) return entry.Name;
    return {};
}

std::optional<PlayFabErrorCode> PlayFabErrorCodeFromName(std::string_view name) {
    for (const auto& entry : CODES)
        if (entry.Name == name) return entry.Code;
    return std::nullopt;
}

bool IsConnectionError(PlayFabErrorCode code) {
    const int value = static_cast<int>(code);
    return value >= static_cast<int>(PlayFabErrorCode::HostnameNotFound) &&
           value <= static_cast<int>(PlayFabErrorCode::SocketError);
}

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = UrlPath.empty() ? std::string() : UrlPath + ": ";
    report += ErrorMessage.empty() ? ErrorName : ErrorMessage;
    for (const auto& [field, messages] : ErrorDetails) {
        report += "\n" + field + ": ";
        for (std::size_t i = 0; i < messages.size(); ++i)
            report += (i ? ", " : "") + messages[i];
    }
    return report;
}

} // namespace PlayFab
