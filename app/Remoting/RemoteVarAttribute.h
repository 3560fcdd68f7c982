#pragma once
// Marks a field of a RemoteConfigurableComponent as filled from the remote configuration under
// VarName. The derived kinds choose the value type; the plain kind marks without filling.
#include <string>

namespace Remoting {

class RemoteVarAttribute {
public:
    explicit RemoteVarAttribute(std::string varName) : _varName(std::move(varName)) {}
    virtual ~RemoteVarAttribute() = default;
    const std::string& VarName() const { return _varName; }

private:
    std::string _varName;
};

class RemoteFloatAttribute final : public RemoteVarAttribute {
public:
    using RemoteVarAttribute::RemoteVarAttribute;
};
class RemoteIntAttribute final : public RemoteVarAttribute {
public:
    using RemoteVarAttribute::RemoteVarAttribute;
};
class RemoteBoolAttribute final : public RemoteVarAttribute {
public:
    using RemoteVarAttribute::RemoteVarAttribute;
};
class RemoteStringAttribute final : public RemoteVarAttribute {
public:
    using RemoteVarAttribute::RemoteVarAttribute;
};

} // namespace Remoting
