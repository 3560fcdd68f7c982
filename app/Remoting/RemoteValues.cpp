#include "Remoting/RemoteValues.h"

#include "Remoting/RemoteConfigUtility.h"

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

} // namespace Remoting
