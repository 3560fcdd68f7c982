#pragma once
// A component whose marked fields are filled from the remote configuration each time its stored
// data has been loaded. A derived class marks its fields once, at type registration:
//
//   RemoteConfigurableComponent::Mark(&Speedometer::MaxSpeed, RemoteFloatAttribute("max_speed"));
//
// The fallback is the type's zero value (false, 0, empty), not what the field held.
#include "Remoting/RemoteVarAttribute.h"

#include <Orvana/Core/Component.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Remoting {

class RemoteConfigurableComponent : public Orvana::Component {
public:
    // Runs after the stored data was loaded: the runtime calls it before the component's first
    // Awake; copies made from a loaded template get their own call the same way.
    virtual void OnAfterDeserialize();

    // Marks an instance field of C.
    template <class C, class V> static void Mark(V C::*field, const RemoteVarAttribute& attribute) {
        static_assert(std::is_base_of_v<RemoteConfigurableComponent, C>);
        AddMark(typeid(C), Filler<V>(attribute, [field](RemoteConfigurableComponent& c) -> V& {
                    return static_cast<C&>(c).*field;
                }));
    }
    // Marks a static field belonging to C.
    template <class C, class V> static void MarkStatic(V* field, const RemoteVarAttribute& attribute) {
        AddMark(typeid(C),
                Filler<V>(attribute, [field](RemoteConfigurableComponent&) -> V& { return *field; }));
    }

protected:
    void Awake() override;

private:
    using Fill = std::function<void(RemoteConfigurableComponent&)>;
    static void AddMark(std::type_index owner, Fill fill);
    static void FillFields(RemoteConfigurableComponent& component);
    static bool ReadBool(const std::string& name);
    static float ReadFloat(const std::string& name);
    static int ReadInt(const std::string& name);
    static std::string ReadString(const std::string& name);

    // The attribute's kind picks the read; a plain mark, or a kind that does not match the
    // field's type, fills nothing.
    template <class V, class Access> static Fill Filler(const RemoteVarAttribute& attribute, Access access) {
        const std::string name = attribute.VarName();
        if constexpr (std::is_same_v<V, bool>) {
            if (dynamic_cast<const RemoteBoolAttribute*>(&attribute))
                return [name, access](RemoteConfigurableComponent& c) { access(c) = ReadBool(name); };
        } else if constexpr (std::is_same_v<V, float>) {
            if (dynamic_cast<const RemoteFloatAttribute*>(&attribute))
                return [name, access](RemoteConfigurableComponent& c) { access(c) = ReadFloat(name); };
        } else if constexpr (std::is_same_v<V, int>) {
            if (dynamic_cast<const RemoteIntAttribute*>(&attribute))
                return [name, access](RemoteConfigurableComponent& c) { access(c) = ReadInt(name); };
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (dynamic_cast<const RemoteStringAttribute*>(&attribute))
                return [name, access](RemoteConfigurableComponent& c) { access(c) = ReadString(name); };
        }
        return nullptr;
    }

    bool _filled = false;
};

void RegisterRemoteConfigurableComponentType();

} // namespace Remoting
