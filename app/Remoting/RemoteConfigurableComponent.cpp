#include "Remoting/RemoteConfigurableComponent.h"

#include "Remoting/RemoteConfigUtility.h"

#include <Orvana/Core/TypeRegistry.h>

#include <map>

#include <Orvana/Core/Serialization.h>

namespace Remoting {

namespace {
std::map<std::type_index, std::vector<std::function<void(RemoteConfigurableComponent&)>>>& Marks() {
    static std::map<std::type_index, std::vector<std::function<void(RemoteConfigurableComponent&)>>> marks;
    return marks;
}
} // namespace

void RemoteConfigurableComponent::AddMark(std::type_index owner, Fill fill) {
    // A plain mark still counts as a mark; it only has nothing to fill.
    auto& list = Marks()[owner];
    if (fill) list.push_back(std::move(fill));
}

void RemoteConfigurableComponent::Awake() {
    if (!_filled) OnAfterDeserialize();
}

void RemoteConfigurableComponent::OnAfterDeserialize() {
    _filled = true;
    FillFields(*this);
}

void RemoteConfigurableComponent::FillFields(RemoteConfigurableComponent& component) {
    // The component's class and the registered classes it derives from.
    std::vector<std::type_index> chain{typeid(component)};
    for (const Orvana::TypeInfo* t = Orvana::TypeRegistry::Instance().Of(component); t; t = t->base)
        if (t->type != chain.front()) chain.push_back(t->type);
    for (const auto& type : chain) {
        auto it = Marks().find(type);
        if (it == Marks().end()) continue;
        for (const auto& fill : it->second)
            fill(component);
    }
}

bool RemoteConfigurableComponent::ReadBool(const std::string& name) {
    bool v = false;
    return RemoteConfigUtility::GetBool(name, v);
}
float RemoteConfigurableComponent::ReadFloat(const std::string& name) {
    float v = 0;
    return RemoteConfigUtility::GetFloat(name, v);
}
int RemoteConfigurableComponent::ReadInt(const std::string& name) {
    int v = 0;
    return RemoteConfigUtility::GetInt(name, v);
}
std::string RemoteConfigurableComponent::ReadString(const std::string& name) {
    std::string v;
    return RemoteConfigUtility::GetString(name, v);
}

void RegisterRemoteConfigurableComponentType() {
    using namespace Orvana;
    TypeBuilder<Remoting::RemoteConfigurableComponent>("RemoteConfigurableComponent").Base<Component>();
}

} // namespace Remoting
