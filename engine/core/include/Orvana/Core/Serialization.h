#pragma once
// Reading and writing registered types from and to JSON, and the builder that registers them.
// Include this only where types are registered or files are read: it pulls in nlohmann/json.
//
//   TypeBuilder<Slider>("Slider").Base<Selectable>()
//       .Field("MinValue", &Slider::MinValue)
//       .Method("SetValue", &Slider::SetValue);
#include "Orvana/Core/Event.h"
#include "Orvana/Core/Math.h"
#include "Orvana/Core/Object.h"
#include "Orvana/Core/SceneObject.h"
#include "Orvana/Core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Orvana {

class Component;
class SceneObject;
class Asset;

// A failure while reading authored data. `where` is the path to the failing value, built up as
// the error travels out ("Canvas/Login", "Submit.Colors.Normal").
class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& message) : std::runtime_error(message), detail(message) {}
    LoadError(std::string where_, std::string detail_)
        : std::runtime_error(where_ + ": " + detail_), where(std::move(where_)), detail(std::move(detail_)) {}
    std::string where;
    std::string detail;
};

// Resolves references while reading; implemented by the scene/template/asset loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // {"$ref": id, "path"?, "component"?} / {"$asset": name, ...} / {"$ptr": instanceId}
    virtual Object* ResolveReference(const nlohmann::json& ref) = 0;
};

// Turns references into JSON while writing; implemented by the writer used by Instantiate.
class SaveContext {
public:
    virtual ~SaveContext() = default;
    virtual nlohmann::json WriteReference(const Object* target) = 0;
};

// Reads every field present in `data` into `object` (whose type is `type`). Fields absent from
// the data keep their default; a key that is not a field of the type is an error.
void ReadFields(const TypeInfo& type, Reflected& object, const nlohmann::json& data, LoadContext& ctx,
                const std::vector<std::string>& ignoredKeys = {});
void WriteFields(const TypeInfo& type, const Reflected& object, nlohmann::json& out, SaveContext& ctx);
// Creates the concrete type named by data["$type"] and reads its fields; checks it is an `expected`.
std::unique_ptr<Reflected> ReadPolymorphic(const nlohmann::json& data, LoadContext& ctx);

template <class T, class Enable = void> struct Serde;

template <class T> void ReadValue(const nlohmann::json& j, T& out, LoadContext& ctx) {
    Serde<T>::Read(j, out, ctx);
}
template <class T> void WriteValue(const T& v, nlohmann::json& out, SaveContext& ctx) {
    Serde<T>::Write(v, out, ctx);
}

[[noreturn]] void ThrowTypeMismatch(const char* expected, const nlohmann::json& got);

template <> struct Serde<bool> {
    static void Read(const nlohmann::json& j, bool& v, LoadContext&) {
        if (!j.is_boolean()) ThrowTypeMismatch("a boolean", j);
        v = j.get<bool>();
    }
    static void Write(const bool& v, nlohmann::json& j, SaveContext&) { j = v; }
};

template <class T> struct Serde<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext&) {
        if (!j.is_number()) ThrowTypeMismatch("a number", j);
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) ThrowTypeMismatch("an integer", j);
        }
        v = j.get<T>();
    }
    static void Write(const T& v, nlohmann::json& j, SaveContext&) { j = v; }
};

template <> struct Serde<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) ThrowTypeMismatch("a string", j);
        v = j.get<std::string>();
    }
    static void Write(const std::string& v, nlohmann::json& j, SaveContext&) { j = v; }
};

int ReadEnumValue(std::type_index type, const nlohmann::json& j);
void WriteEnumValue(std::type_index type, int value, nlohmann::json& j);

template <class T> struct Serde<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext&) {
        v = static_cast<T>(ReadEnumValue(typeid(T), j));
    }
    static void Write(const T& v, nlohmann::json& j, SaveContext&) {
        WriteEnumValue(typeid(T), static_cast<int>(v), j);
    }
};

void ReadFloats(const nlohmann::json& j, float* out, int count, const char* what);

template <> struct Serde<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, LoadContext&) { ReadFloats(j, &v.x, 2, "[x, y]"); }
    static void Write(const Vector2& v, nlohmann::json& j, SaveContext&) { j = {v.x, v.y}; }
};
template <> struct Serde<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, LoadContext&) {
        ReadFloats(j, &v.x, 3, "[x, y, z]");
    }
    static void Write(const Vector3& v, nlohmann::json& j, SaveContext&) { j = {v.x, v.y, v.z}; }
};
template <> struct Serde<Rect> {
    static void Read(const nlohmann::json& j, Rect& v, LoadContext&) {
        ReadFloats(j, &v.x, 4, "[x, y, w, h]");
    }
    static void Write(const Rect& v, nlohmann::json& j, SaveContext&) { j = {v.x, v.y, v.width, v.height}; }
};
// Colours are [r, g, b, a] in 0..1 or "#RRGGBB" / "#RRGGBBAA".
Color ParseColor(const nlohmann::json& j);
template <> struct Serde<Color> {
    static void Read(const nlohmann::json& j, Color& v, LoadContext&) { v = ParseColor(j); }
    static void Write(const Color& v, nlohmann::json& j, SaveContext&) { j = {v.r, v.g, v.b, v.a}; }
};

// Values carried by authored bindings.
template <> struct Serde<Value> {
    static void Read(const nlohmann::json& j, Value& v, LoadContext&);
    static void Write(const Value& v, nlohmann::json& j, SaveContext&);
};

std::string IndexWhere(size_t i);
template <class E> void ReadIndexed(size_t i, const nlohmann::json& j, E& out, LoadContext& ctx) {
    try {
        ReadValue(j, out, ctx);
    } catch (const LoadError& e) {
        throw LoadError(IndexWhere(i) + (e.where.empty() || e.where[0] == '[' ? "" : ".") + e.where,
                        e.detail);
    }
}

template <class E> struct Serde<std::vector<E>> {
    static void Read(const nlohmann::json& j, std::vector<E>& v, LoadContext& ctx) {
        if (!j.is_array()) ThrowTypeMismatch("a list", j);
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            ReadIndexed(i, j[i], v[i], ctx);
    }
    static void Write(const std::vector<E>& v, nlohmann::json& j, SaveContext& ctx) {
        j = nlohmann::json::array();
        for (auto& e : v) {
            nlohmann::json x;
            WriteValue(e, x, ctx);
            j.push_back(std::move(x));
        }
    }
};

template <class E, size_t N> struct Serde<std::array<E, N>> {
    static void Read(const nlohmann::json& j, std::array<E, N>& v, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N) ThrowTypeMismatch("a list of fixed length", j);
        for (size_t i = 0; i < N; ++i)
            ReadIndexed(i, j[i], v[i], ctx);
    }
    static void Write(const std::array<E, N>& v, nlohmann::json& j, SaveContext& ctx) {
        j = nlohmann::json::array();
        for (auto& e : v) {
            nlohmann::json x;
            WriteValue(e, x, ctx);
            j.push_back(std::move(x));
        }
    }
};

template <class A, class B> struct Serde<std::pair<A, B>> {
    static void Read(const nlohmann::json& j, std::pair<A, B>& v, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 2) ThrowTypeMismatch("a pair [key, value]", j);
        ReadIndexed(0, j[0], v.first, ctx);
        ReadIndexed(1, j[1], v.second, ctx);
    }
    static void Write(const std::pair<A, B>& v, nlohmann::json& j, SaveContext& ctx) {
        j = nlohmann::json::array({nullptr, nullptr});
        WriteValue(v.first, j[0], ctx);
        WriteValue(v.second, j[1], ctx);
    }
};

// Dictionaries are lists of [key, value] pairs, which keeps any key type and the authored order
// readable; string-keyed ones may also be written as objects.
template <class M> struct MapSerde {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static void Read(const nlohmann::json& j, M& m, LoadContext& ctx) {
        m.clear();
        if constexpr (std::is_same_v<K, std::string>) {
            if (j.is_object()) {
                for (auto it = j.begin(); it != j.end(); ++it) {
                    V val{};
                    try {
                        ReadValue(it.value(), val, ctx);
                    } catch (const LoadError& e) {
                        throw LoadError("[" + it.key() + "]" + (e.where.empty() ? "" : "." + e.where),
                                        e.detail);
                    }
                    m.emplace(it.key(), std::move(val));
                }
                return;
            }
        }
        if (!j.is_array()) ThrowTypeMismatch("a list of [key, value] pairs", j);
        for (size_t i = 0; i < j.size(); ++i) {
            std::pair<K, V> p{};
            ReadIndexed(i, j[i], p, ctx);
            if (!m.emplace(std::move(p.first), std::move(p.second)).second)
                throw LoadError(IndexWhere(i), "duplicate key");
        }
    }
    static void Write(const M& m, nlohmann::json& j, SaveContext& ctx) {
        j = nlohmann::json::array();
        for (auto& [k, v] : m) {
            nlohmann::json p = nlohmann::json::array({nullptr, nullptr});
            WriteValue(k, p[0], ctx);
            WriteValue(v, p[1], ctx);
            j.push_back(std::move(p));
        }
    }
};
template <class K, class V, class C, class A>
struct Serde<std::map<K, V, C, A>> : MapSerde<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct Serde<std::unordered_map<K, V, H, E, A>> : MapSerde<std::unordered_map<K, V, H, E, A>> {};

template <class T> struct Serde<std::optional<T>> {
    static void Read(const nlohmann::json& j, std::optional<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T x{};
        ReadValue(j, x, ctx);
        v = std::move(x);
    }
    static void Write(const std::optional<T>& v, nlohmann::json& j, SaveContext& ctx) {
        if (!v)
            j = nullptr;
        else
            WriteValue(*v, j, ctx);
    }
};

// References to objects: scene objects, components, assets, or interfaces they implement.
Object* ResolveReferenceChecked(const nlohmann::json& j, LoadContext& ctx);
template <class T> struct Serde<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
        v.Reset();
        if (j.is_null()) return;
        Object* o = ResolveReferenceChecked(j, ctx);
        if (!o) return;
        Object* owner = o;
        T* t = Cast(o, owner);
        if (!t)
            throw LoadError("",
                            std::string("the reference is not of the expected type (") + TypeLabel() + ")");
        v = Ref<T>::FromOwner(t, owner);
    }
    static void Write(const Ref<T>& v, nlohmann::json& j, SaveContext& ctx) {
        const Object* o = v ? dynamic_cast<const Object*>(v.Get()) : nullptr;
        j = o ? ctx.WriteReference(o) : nlohmann::json(nullptr);
    }
    // A reference to a scene object may stand for one of its components, and a component for
    // its scene object.
    static T* Cast(Object* o, Object*& owner) {
        if (T* t = dynamic_cast<T*>(o)) return t;
        if (auto* c = dynamic_cast<Component*>(o)) {
            if constexpr (std::is_same_v<T, SceneObject>) {
                owner = c->GetSceneObject();
                return c->GetSceneObject();
            }
            o = c->GetSceneObject();
        }
        if (auto* so = dynamic_cast<SceneObject*>(o)) {
            for (auto& comp : so->Components())
                if (T* t = dynamic_cast<T*>(comp.get())) {
                    owner = comp.get();
                    return t;
                }
        }
        return nullptr;
    }
    static const char* TypeLabel() {
        const TypeInfo* info = TypeRegistry::Instance().Get<T>();
        return info ? info->name.c_str() : typeid(T).name();
    }
};

// Owned polymorphic values: {"$type": "ConcreteClass", ...fields}.
template <class T> struct Serde<std::unique_ptr<T>> {
    static void Read(const nlohmann::json& j, std::unique_ptr<T>& v, LoadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        auto obj = ReadPolymorphic(j, ctx);
        T* t = dynamic_cast<T*>(obj.get());
        if (!t)
            throw LoadError("",
                            "\"" + j.value("$type", std::string()) + "\" is not a kind of the field's type");
        obj.release();
        v.reset(t);
    }
    static void Write(const std::unique_ptr<T>& v, nlohmann::json& j, SaveContext& ctx);
};
void WritePolymorphic(const Reflected& object, nlohmann::json& j, SaveContext& ctx);
template <class T>
void Serde<std::unique_ptr<T>>::Write(const std::unique_ptr<T>& v, nlohmann::json& j, SaveContext& ctx) {
    if (!v) {
        j = nullptr;
        return;
    }
    WritePolymorphic(dynamic_cast<const Reflected&>(*v), j, ctx);
}

// Registered value structs (by-value members whose type is registered as Plain).
void ReadRegistered(std::type_index type, Reflected& object, const nlohmann::json& j, LoadContext& ctx);
void WriteRegistered(std::type_index type, const Reflected& object, nlohmann::json& j, SaveContext& ctx);
template <class T>
struct Serde<T, std::enable_if_t<std::is_base_of_v<Reflected, T> && !std::is_base_of_v<Object, T>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        ReadRegistered(typeid(T), v, j, ctx);
    }
    static void Write(const T& v, nlohmann::json& j, SaveContext& ctx) {
        WriteRegistered(typeid(T), v, j, ctx);
    }
};

// Authored event bindings: [{"target": ref, "method": "Name", "argument": value?}, ...]
template <class... Args> struct Serde<Event<Args...>> {
    static void Read(const nlohmann::json& j, Event<Args...>& e, LoadContext& ctx) {
        if (!j.is_array()) ThrowTypeMismatch("a list of bindings", j);
        e.Persistent.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            const auto& c = j[i];
            if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string())
                throw LoadError(IndexWhere(i), "a binding needs \"target\" and \"method\"");
            PersistentCall call;
            ReadIndexed(i, c["target"], call.target, ctx);
            call.method = c["method"].template get<std::string>();
            if (c.contains("argument")) ReadIndexed(i, c["argument"], call.argument, ctx);
            e.Persistent.push_back(std::move(call));
        }
    }
    static void Write(const Event<Args...>& e, nlohmann::json& j, SaveContext& ctx) {
        j = nlohmann::json::array();
        for (auto& call : e.Persistent) {
            nlohmann::json c;
            WriteValue(call.target, c["target"], ctx);
            c["method"] = call.method;
            if (!std::holds_alternative<std::monostate>(call.argument))
                WriteValue(call.argument, c["argument"], ctx);
            j.push_back(std::move(c));
        }
    }
};

namespace detail {
template <class A> bool ArgumentFromValue(const Value& v, A& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
    } else if constexpr (std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&v)) return out = static_cast<D>(*i), true;
    } else if constexpr (std::is_arithmetic_v<D>) {
        if (auto* i = std::get_if<int>(&v)) return out = static_cast<D>(*i), true;
        if (auto* f = std::get_if<float>(&v)) return out = static_cast<D>(*f), true;
    }
    return false;
}
[[noreturn]] void ThrowBadArgument(const std::string& method);
} // namespace detail

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(const std::string& name) : _info(TypeRegistry::Instance().Add(name, typeid(T))) {
        if constexpr (std::is_base_of_v<Component, T>)
            _info.kind = TypeKind::Component;
        else if constexpr (std::is_base_of_v<Asset, T>)
            _info.kind = TypeKind::Asset;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            _info.create = [] { return std::unique_ptr<Reflected>(new T()); };
    }

    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _info.base = TypeRegistry::Instance().Get<B>();
        return *this;
    }

    template <class C, class V> TypeBuilder& Field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.push_back(FieldInfo{name,
                                         [member](Reflected& o, const nlohmann::json& j, LoadContext& ctx) {
                                             ReadValue(j, static_cast<T&>(o).*member, ctx);
                                         },
                                         [member](const Reflected& o, nlohmann::json& j, SaveContext& ctx) {
                                             WriteValue(static_cast<const T&>(o).*member, j, ctx);
                                         }});
        return *this;
    }

    // A field kept behind accessors (the setter runs on load).
    template <class V>
    TypeBuilder& Property(const std::string& name, V (T::*getter)() const, void (T::*setter)(V)) {
        using D = std::decay_t<V>;
        _info.fields.push_back(FieldInfo{name,
                                         [setter](Reflected& o, const nlohmann::json& j, LoadContext& ctx) {
                                             D v{};
                                             ReadValue(j, v, ctx);
                                             (static_cast<T&>(o).*setter)(v);
                                         },
                                         [getter](const Reflected& o, nlohmann::json& j, SaveContext& ctx) {
                                             D v = (static_cast<const T&>(o).*getter)();
                                             WriteValue(v, j, ctx);
                                         }});
        return *this;
    }

    template <class C, class R> TypeBuilder& Method(const std::string& name, R (C::*method)()) {
        _info.methods.push_back(
            MethodInfo{name, 0, [method](Reflected& o, const Value*) { (static_cast<T&>(o).*method)(); }});
        return *this;
    }
    template <class C, class R, class A> TypeBuilder& Method(const std::string& name, R (C::*method)(A)) {
        _info.methods.push_back(MethodInfo{name, 1, [method, name](Reflected& o, const Value* v) {
                                               std::decay_t<A> a{};
                                               if (!v || !detail::ArgumentFromValue(*v, a))
                                                   detail::ThrowBadArgument(name);
                                               (static_cast<T&>(o).*method)(a);
                                           }});
        return *this;
    }

    TypeInfo& Info() { return _info; }

private:
    TypeInfo& _info;
};

template <class E> void RegisterEnum(std::vector<std::pair<std::string, int>> members) {
    TypeRegistry::Instance().AddEnum(typeid(E), std::move(members));
}

} // namespace Orvana
