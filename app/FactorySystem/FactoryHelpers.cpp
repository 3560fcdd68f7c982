#include "FactorySystem/FactoryHelpers.h"

#include <Orvana/Core/Instantiate.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace FactorySystem::detail {

Orvana::Component* CopyTemplate(Orvana::Component* templateComponent) {
    return Orvana::Instantiate(templateComponent);
}

namespace {
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
} // namespace

std::string FullTypeName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string SimpleTypeName(std::type_index type) {
    if (const Orvana::TypeInfo* info = Orvana::TypeRegistry::Instance().Find(type)) return info->name;
    std::string full = Demangle(type.name());
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

std::string EnumName(std::type_index type, int value) {
    if (auto* members = Orvana::TypeRegistry::Instance().EnumMembers(type))
        for (auto& [name, v] : *members)
            if (v == value) return name;
    return std::to_string(value);
}

} // namespace FactorySystem::detail
