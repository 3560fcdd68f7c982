#pragma once
// The reflection registry: for every registered class its name, base, serialised fields and
// the methods that authored event bindings and delayed calls may name. Registration itself
// (TypeBuilder) lives in Serialization.h so that only the files that register pay for JSON.
#include "Orvana/Core/Reflected.h"
#include "Orvana/Core/Value.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Orvana {

class LoadContext;
class SaveContext;

struct FieldInfo {
    std::string name;
    std::function<void(Reflected&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(const Reflected&, nlohmann::json&, SaveContext&)> write;
};

struct MethodInfo {
    std::string name;
    int arity = 0; // 0 or 1
    std::function<void(Reflected&, const Value*)> invoke;
};

enum class TypeKind { Plain, Component, Asset };

class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    TypeKind kind = TypeKind::Plain;
    std::function<std::unique_ptr<Reflected>()> create; // empty for abstract types
    std::vector<FieldInfo> fields;                      // own fields; bases hold theirs
    std::vector<MethodInfo> methods;

    bool IsA(const TypeInfo& other) const;
    bool IsA(const std::string& typeName) const;
    const FieldInfo* FindField(const std::string& fieldName) const; // searches the bases
    const MethodInfo* FindMethod(const std::string& methodName) const;
    // Fields of the whole chain, base first.
    void CollectFields(std::vector<const FieldInfo*>& out) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(const std::string& name, std::type_index type);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Of(const Reflected& object) const { return Find(typeid(object)); }
    template <class T> const TypeInfo* Get() const { return Find(typeid(T)); }
    // Creates a registered, concrete type by name; null if unknown or abstract.
    std::unique_ptr<Reflected> Create(const std::string& name) const;

    // Enumerations serialise by member name where a table is registered.
    void AddEnum(std::type_index type, std::vector<std::pair<std::string, int>> members);
    const std::vector<std::pair<std::string, int>>* EnumMembers(std::type_index type) const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> _enums;
};

// Calls a registered method by name on an object; false (and an error in the log) if the
// object's type has no such method.
bool InvokeMethod(Reflected& target, const std::string& method, const Value* argument = nullptr);

// The engine's own types; each library registers its types the same way.
void RegisterCoreTypes();

} // namespace Orvana
