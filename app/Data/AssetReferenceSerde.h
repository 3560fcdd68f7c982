#pragma once
// Authored as a plain string (the resource name) or null. Include where fields are registered.
#include "Data/AssetReference.h"

#include <Orvana/Core/Serialization.h>

template <> struct Orvana::Serde<Orvana::Data::AssetReference> {
    static void Read(const nlohmann::json& j, Orvana::Data::AssetReference& v, LoadContext&) {
        if (j.is_null()) {
            v.Name.clear();
            return;
        }
        if (!j.is_string()) ThrowTypeMismatch("a resource name", j);
        v.Name = j.get<std::string>();
    }
    static void Write(const Orvana::Data::AssetReference& v, nlohmann::json& j, SaveContext&) {
        j = v.IsSet() ? nlohmann::json(v.Name) : nlohmann::json(nullptr);
    }
};
