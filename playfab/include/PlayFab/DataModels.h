#pragma once
// Requests and results of the entity object calls (POST /Object/<Op>, authenticated by the
// entity token). Object values that are JSON travel here as JSON text, so that these headers need
// no JSON library. Results carry `Request`, a copy of the request that produced them.

#include <PlayFab/SharedModels.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PlayFab::DataModels {

struct ObjectResult {
    std::string ObjectName{};
    // The value as JSON text, when the request did not ask for escaped objects; empty otherwise.
    std::string DataObject{};
    // The value as one string, when the request set EscapeObject.
    std::string EscapedDataObject{};
};

struct GetObjectsRequest {
    EntityKey Entity{};
    // True: values come back as EscapedDataObject strings.
    std::optional<bool> EscapeObject{};
};

struct GetObjectsResponse {
    EntityKey Entity{};
    std::int32_t ProfileVersion = 0;
    std::map<std::string, ObjectResult> Objects{}; // by object name
    GetObjectsRequest Request{};
};

// One object to write or delete; give only one of DataObject and EscapedDataObject.
struct SetObject {
    std::string ObjectName{};
    // JSON text of the value; a text that is not JSON fails the call with InvalidParams.
    std::optional<std::string> DataObject{};
    std::optional<std::string> EscapedDataObject{};
    std::optional<bool> DeleteObject{};
};

struct SetObjectsRequest {
    EntityKey Entity{};
    std::vector<SetObject> Objects{};
    std::optional<std::int32_t> ExpectedProfileVersion{};
};

struct SetObjectInfo {
    std::string ObjectName{};
    std::string OperationReason{};
    std::optional<OperationTypes> SetResult{};
};

struct SetObjectsResponse {
    std::int32_t ProfileVersion = 0;
    std::vector<SetObjectInfo> SetResults{};
    SetObjectsRequest Request{};
};

} // namespace PlayFab::DataModels
