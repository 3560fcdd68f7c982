#include "Json.h"

namespace PlayFab::Json {

bool ReadValue(const json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get_ref<const std::string&>();
    return true;
}

bool ReadValue(const json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool ReadValue(const json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
}

bool ReadValue(const json& value, DateTime& out) {
    if (!value.is_string()) return false;
    const auto time = ParseDateTime(value.get_ref<const std::string&>());
    if (!time) return false;
    out = *time;
    return true;
}

bool ReadValue(const json& value, OperationTypes& out) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text == "Created")
        out = OperationTypes::Created;
    else if (text == "Updated")
        out = OperationTypes::Updated;
    else if (text == "Deleted")
        out = OperationTypes::Deleted;
    else if (text == "None")
        out = OperationTypes::None;
    else
        return false;
    return true;
}

} // namespace PlayFab::Json
