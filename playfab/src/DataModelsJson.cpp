#include "ModelJson.h"

#include "Json.h"

namespace PlayFab::DataModels {

using Json::Read;
using Json::Write;

json ToJson(const GetObjectsRequest& v) {
    json j = json::object();
    j["Entity"] = ToJson(v.Entity);
    Write(j, "EscapeObject", v.EscapeObject);
    return j;
}

std::optional<json> ToJsonChecked(const SetObjectsRequest& v, std::string& problem) {
    json objects = json::array();
    for (const auto& object : v.Objects) {
        json o = json::object();
        o["ObjectName"] = object.ObjectName;
        if (object.DataObject) {
            json value = json::parse(*object.DataObject, nullptr, /*allow_exceptions=*/false);
            if (value.is_discarded()) {
                problem = "DataObject of \"" + object.ObjectName + "\" is not JSON";
                return std::nullopt;
            }
            o["DataObject"] = std::move(value);
        }
        Write(o, "EscapedDataObject", object.EscapedDataObject);
        Write(o, "DeleteObject", object.DeleteObject);
        objects.push_back(std::move(o));
    }
    json j = json::object();
    j["Entity"] = ToJson(v.Entity);
    j["Objects"] = std::move(objects);
    Write(j, "ExpectedProfileVersion", v.ExpectedProfileVersion);
    return j;
}

void FromJson(const json& j, ObjectResult& out) {
    Read(j, "ObjectName", out.ObjectName);
    Read(j, "EscapedDataObject", out.EscapedDataObject);
    if (const auto it = j.find("DataObject"); it != j.end() && !it->is_null())
        out.DataObject = it->dump(-1, ' ', false, json::error_handler_t::replace);
}

void FromJson(const json& j, GetObjectsResponse& out) {
    Read(j, "Entity", out.Entity);
    Read(j, "ProfileVersion", out.ProfileVersion);
    Read(j, "Objects", out.Objects);
}

void FromJson(const json& j, SetObjectInfo& out) {
    Read(j, "ObjectName", out.ObjectName);
    Read(j, "OperationReason", out.OperationReason);
    Read(j, "SetResult", out.SetResult);
}

void FromJson(const json& j, SetObjectsResponse& out) {
    Read(j, "ProfileVersion", out.ProfileVersion);
    Read(j, "SetResults", out.SetResults);
}

} // namespace PlayFab::DataModels
