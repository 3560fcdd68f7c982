/*
 * Finds registered types, fields and methods by name, and uses them to invoke methods and to move
 * objects to and from JSON. Reading goes from ReadPolymorphic or ReadRegistered into ReadFields,
 * which calls the read function of each field present in the data; writing mirrors this through
 * WriteFields. Bad data is thrown as LoadError, and ReadFields adds its key to the location as the
 * error passes up. Types and enums have to be registered first, since the lookups consult the
 * shared registry.
 */
#include "Orvana/Core/Log.h"
#include "Orvana/Core/Serialization.h"
#include "Orvana/Core/TypeRegistry.h"
#include "RuntimeImpl.h"

#include <algorithm>

namespace Orvana {

// ---- TypeInfo / TypeRegistry ----------------------------------------------------------------

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Compares addresses, not names, so it relies on the registry keeping a single entry per type.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}
bool TypeInfo::IsA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    // Searches from the most derived type upwards, so a derived field hides a base field of the
    // same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}
void TypeInfo::CollectFields(std::vector<const FieldInfo*>& out) const {
    // Base fields come first, the reverse of the order in which FindField searches.
    if (base) base->CollectFields(out);
    for (auto& f : fields)
        out.push_back(&f);
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry* r = new TypeRegistry();
    return *r;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    // Registering twice (several test fixtures, say) refreshes the same entry.
    if (auto it = _byType.find(type); it != _byType.end()) {
        // The entry keeps its address, so TypeInfo pointers held elsewhere, such as a derived
        // type's base, stay valid. Pointers to its old fields and methods do not. The `name`
        // argument is ignored on this path.
        TypeInfo& info = *it->second;
        info.fields.clear();
        info.methods.clear();
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // _byName owns the entry and _byType only borrows it, so the raw pointer is taken before
    // ownership moves.
    TypeInfo* raw = info.get();
    _byName[name] = std::move(info);
    _byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}
std::unique_ptr<Reflected> TypeRegistry::Create(const std::string& name) const {
    const TypeInfo* t = Find(name);
    if (!t || !t->create) return nullptr;
    return t->create();
}
void TypeRegistry::AddEnum(std::type_index type, std::vector<std::pair<std::string, int>> members) {
    _enums[type] = std::move(members);
}
const std::vector<std::pair<std::string, int>>* TypeRegistry::EnumMembers(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

// The result tells whether the method was called, not whether it succeeded: exceptions from the
// method itself pass through to the caller.
bool InvokeMethod(Reflected& target, const std::string& method, const Value* argument) {
    const TypeInfo* type = TypeRegistry::Instance().Of(target);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    const Object* asObject = dynamic_cast<const Object*>(&target);
    if (!m) {
        Log::Error("Trying to Invoke method: " + (type ? type->name : std::string("?")) + "." + method +
                       " couldn't be called.",
                   asObject);
        return false;
    }
    // A monostate value counts as no argument. Only arity 1 is checked here; otherwise the
    // argument goes to the method's invoker as it is.
    if (m->arity == 1 && (!argument || std::holds_alternative<std::monostate>(*argument))) {
        Log::Error("Method " + type->name + "." + method + " needs an argument", asObject);
        return false;
    }
    m->invoke(target, argument);
    return true;
}

namespace detail {
void InvokePersistent(const PersistentCall& call, const Value* dynamicArgument) {
    Object* target = call.target.Get();
    if (!target) return; // a destroyed target counts as absent
    // An authored argument wins over the one supplied by the event, which is used only when the
    // binding stores none.
    const Value* arg =
        std::holds_alternative<std::monostate>(call.argument) ? dynamicArgument : &call.argument;
    // An authored binding that fails is its target's fault: logged, and the event goes on.
    if (auto* component = dynamic_cast<Component*>(target)) {
        GuardedCall(component, call.method.c_str(), [&] { InvokeMethod(*target, call.method, arg); });
        return;
    }
    // Copied before the call, because the method may destroy its target and the handler still
    // needs the name.
    std::string name = target->Name();
    try {
        InvokeMethod(*target, call.method, arg);
    } catch (...) {
        Log::Exception("Exception",
                       call.method + " on \"" + name + "\": " + ExceptionText(std::current_exception()));
    }
}
void ThrowBadArgument(const std::string& method) {
    throw std::invalid_argument("wrong argument for method " + method);
}
} // namespace detail

// ---- reading and writing values --------------------------------------------------------------

static std::string Describe(const nlohmann::json& j) {
    std::string s = j.dump();
    // Keeps error messages short: a 50-byte dump becomes its first 37 bytes plus three dots, 40 in
    // all.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

void ThrowTypeMismatch(const char* expected, const nlohmann::json& got) {
    // The location is left empty because only the callers up the stack know it; ReadFields fills
    // it in.
    throw LoadError("", std::string("expected ") + expected + ", found " + Describe(got));
}

std::string IndexWhere(size_t i) {
    // The leading bracket matters: ReadFields looks for it to decide whether to join with a dot.
    return "[" + std::to_string(i) + "]";
}

void ReadFloats(const nlohmann::json& j, float* out, int count, const char* what) {
    // Only a count of 3 allows one element to be left out: [1, 2] reads as 1, 2, 0, while [1] is
    // rejected. Other counts need an exact match. `out` may be partly written when a later element
    // turns out not to be a number.
    if (!j.is_array() || static_cast<int>(j.size()) < count - (count == 3 ? 1 : 0) ||
        static_cast<int>(j.size()) > count)
        ThrowTypeMismatch(what, j);
    for (int i = 0; i < count; ++i) {
        if (i >= static_cast<int>(j.size())) {
            out[i] = 0;
            continue;
        }
        if (!j[i].is_number()) ThrowTypeMismatch(what, j);
        out[i] = j[i].get<float>();
    }
}

Color ParseColor(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [&](size_t at) -> float {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.f;
        };
        if (s.size() == 7 || s.size() == 9) {
            // The digits are checked before any conversion, since std::stoi would accept a sign or
            // throw an exception of its own. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502,
            // 0, and an alpha of 1 because no fourth pair is present.
            if (s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c));
                }))
                return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
        }
        ThrowTypeMismatch("a colour \"#RRGGBB\" or [r, g, b, a]", j);
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ThrowTypeMismatch("a colour \"#RRGGBB\" or [r, g, b, a]", j);
    // Alpha stays 1 for a three-element array. Array components are taken as they are, neither
    // divided by 255 nor clamped.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ThrowTypeMismatch("a colour [r, g, b, a]", j);
        c[i] = j[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

int ReadEnumValue(std::type_index type, const nlohmann::json& j) {
    // Integers are accepted without checking that a member has that value, which lets values that
    // WriteEnumValue stored as numbers be read back.
    if (j.is_number_integer()) return j.get<int>();
    const auto* members = TypeRegistry::Instance().EnumMembers(type);
    if (j.is_string() && members) {
        auto name = j.get<std::string>();
        for (auto& [n, v] : *members)
            if (n == name) return v;
        std::string known;
        for (auto& [n, v] : *members)
            known += (known.empty() ? "" : ", ") + n;
        throw LoadError("", "unknown value \"" + name + "\" (one of: " + known + ")");
    }
    ThrowTypeMismatch(members ? "an enumeration member name" : "an integer", j);
}

void WriteEnumValue(std::type_index type, int value, nlohmann::json& j) {
    if (const auto* members = TypeRegistry::Instance().EnumMembers(type))
        for (auto& [n, v] : *members)
            if (v == value) {
                j = n;
                return;
            }
    j = value;
}

// The integer test must come before is_number, which is also true for integers: 2 becomes an int
// and 2.0 a float.
void Serde<Value>::Read(const nlohmann::json& j, Value& v, LoadContext&) {
    if (j.is_null())
        v = std::monostate{};
    else if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number_integer())
        v = j.get<int>();
    else if (j.is_number())
        v = j.get<float>();
    else if (j.is_string())
        v = j.get<std::string>();
    else
        ThrowTypeMismatch("a boolean, number or string", j);
}
void Serde<Value>::Write(const Value& v, nlohmann::json& j, SaveContext&) {
    std::visit(
        [&](auto&& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>)
                j = nullptr;
            else
                j = x;
        },
        v);
}

Object* ResolveReferenceChecked(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !(j.contains("$ref") || j.contains("$asset") || j.contains("$ptr")))
        ThrowTypeMismatch("a reference {\"$ref\": id} or {\"$asset\": name}", j);
    // The context is asked only after the shape check, so it receives an object with at least one
    // of the three keys.
    return ctx.ResolveReference(j);
}

// Only keys present in the data are applied, so missing ones leave the object's current values
// alone, while an unknown key is an error. Fields read before a failure stay changed.
void ReadFields(const TypeInfo& type, Reflected& object, const nlohmann::json& data, LoadContext& ctx,
                const std::vector<std::string>& ignoredKeys) {
    if (!data.is_object()) ThrowTypeMismatch("an object of fields", data);
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
        const FieldInfo* f = type.FindField(key);
        if (!f) throw LoadError(key, "\"" + type.name + "\" has no field \"" + key + "\"");
        try {
            f->read(object, it.value(), ctx);
        } catch (const LoadError& e) {
            std::string where = key;
            // Builds the path from the inside out: an error at "x" inside field "pos" becomes
            // "pos.x", and one at "[2]" becomes "pos[2]".
            if (!e.where.empty()) where += (e.where[0] == '[' ? "" : ".") + e.where;
            throw LoadError(where, e.detail);
        } catch (const std::exception& e) {
            // Other standard exceptions, such as those from a JSON conversion, are turned into
            // LoadError here so that they carry a location too.
            throw LoadError(key, e.what());
        }
    }
}

void WriteFields(const TypeInfo& type, const Reflected& object, nlohmann::json& out, SaveContext& ctx) {
    std::vector<const FieldInfo*> fields;
    type.CollectFields(fields);
    for (auto* f : fields) {
        nlohmann::json v;
        f->write(object, v, ctx);
        // With base fields written first, a derived field that reuses a name overwrites the base
        // value, which agrees with what FindField picks on reading.
        out[f->name] = std::move(v);
    }
}

std::unique_ptr<Reflected> ReadPolymorphic(const nlohmann::json& data, LoadContext& ctx) {
    if (!data.is_object() || !data.contains("$type") || !data["$type"].is_string())
        ThrowTypeMismatch("an object with \"$type\"", data);
    std::string name = data["$type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (!type) throw LoadError("", "unknown type \"" + name + "\"");
    if (!type->create) throw LoadError("", "type \"" + name + "\" cannot be created (abstract)");
    if (type->kind != TypeKind::Plain)
        throw LoadError("", "type \"" + name + "\" is not a plain serialisable class");
    auto obj = type->create();
    // "$type" has to be ignored here, or ReadFields would reject it as an unknown field. If
    // reading throws, the half-filled object is freed with `obj`.
    ReadFields(*type, *obj, data, ctx, {"$type"});
    return obj;
}

void WritePolymorphic(const Reflected& object, nlohmann::json& j, SaveContext& ctx) {
    const TypeInfo* type = TypeRegistry::Instance().Of(object);
    if (!type) throw std::logic_error(std::string("unregistered type ") + typeid(object).name());
    j = nlohmann::json::object();
    // The name is stored so that ReadPolymorphic can choose the class to create.
    j["$type"] = type->name;
    WriteFields(*type, object, j, ctx);
}

// Fills an existing object whose type the caller already knows, so no "$type" key is expected and
// one would be rejected unless the type has such a field.
void ReadRegistered(std::type_index t, Reflected& object, const nlohmann::json& j, LoadContext& ctx) {
    const TypeInfo* type = TypeRegistry::Instance().Find(t);
    if (!type) throw LoadError("", std::string("unregistered value type ") + t.name());
    ReadFields(*type, object, j, ctx);
}
void WriteRegistered(std::type_index t, const Reflected& object, nlohmann::json& j, SaveContext& ctx) {
    const TypeInfo* type = TypeRegistry::Instance().Find(t);
    if (!type) throw std::logic_error(std::string("unregistered value type ") + t.name());
    j = nlohmann::json::object();
    WriteFields(*type, object, j, ctx);
}

} // namespace Orvana
