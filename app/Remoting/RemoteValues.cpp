#include "Remoting/RemoteValues.h"

#include "Remoting/RemoteConfigUtility.h"

#include <Orvana/Core/Serialization.h>

namespace Remoting {

template <> float RemoteValue<float>::Value() {
    return RemoteConfigUtility::GetFloat(VarKey, _defaultValue);
}
template <> int RemoteValue<int>::Value() {
    return RemoteConfigUtility::GetInt(VarKey, _defaultValue);
}
template <> bool RemoteValue<bool>::Value() {
    return RemoteConfigUtility::GetBool(VarKey, _defaultValue);
}
template <> std::string RemoteValue<std::string>::Value() {
    return RemoteConfigUtility::GetString(VarKey, _defaultValue);
}

namespace {
template <class R> void RegisterRemoteValue(const char* name) {
    Orvana::TypeBuilder<R>(name).Field("VarKey", &R::VarKey).Field("_defaultValue", &R::_defaultValue);
}
} // namespace

void RegisterRemoteFloatType() {
    RegisterRemoteValue<RemoteFloat>("RemoteFloat");
}
void RegisterRemoteIntType() {
    RegisterRemoteValue<RemoteInt>("RemoteInt");
}
void RegisterRemoteBoolType() {
    RegisterRemoteValue<RemoteBool>("RemoteBool");
}
void RegisterRemoteStringType() {
    RegisterRemoteValue<RemoteString>("RemoteString");
}

} // namespace Remoting
