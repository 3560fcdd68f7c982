#pragma once
// Shared by the factory templates: copying a template and naming keys and types in messages.
#include <Orvana/Core/Component.h>
#include <Orvana/Core/TypeRegistry.h>

#include <string>
#include <typeindex>
#include <typeinfo>

namespace FactorySystem::detail {

// Copies the template component's scene object to the root of the active scene; returns the
// copy's counterpart of `templateComponent`, or null (logged by the copy) if it failed.
Orvana::Component* CopyTemplate(Orvana::Component* templateComponent);

// The registered name of a type, else its demangled C++ name.
std::string SimpleTypeName(std::type_index type);
// The full C++ name of an object's run-time class, namespaces included.
std::string FullTypeName(const std::type_info& type);
// The registered member name of an enumeration value, else its number.
std::string EnumName(std::type_index type, int value);

template <class K> std::string KeyName(const K& key) {
    if constexpr (std::is_enum_v<K>)
        return EnumName(typeid(K), static_cast<int>(key));
    else if constexpr (std::is_arithmetic_v<K>)
        return std::to_string(key);
    else
        return std::string(key);
}

} // namespace FactorySystem::detail
