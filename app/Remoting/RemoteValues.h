#pragma once
// A key of the remote configuration paired with a fallback. Reading Value asks the remote
// configuration and keeps what it answered as the new fallback, so a value once received stays.
#include <Orvana/Core/Reflected.h>

#include <string>

namespace Remoting {

template <class T> class RemoteValue : public Orvana::Reflected {
public:
    RemoteValue() = default;
    RemoteValue(std::string varKey, T defaultValue)
        : VarKey(std::move(varKey)), _defaultValue(std::move(defaultValue)) {}

    std::string VarKey;

    T Value();
    void SetValue(T value) { _defaultValue = std::move(value); }

    // Stored with the scene.
    T _defaultValue{};
};

template <> float RemoteValue<float>::Value();
template <> int RemoteValue<int>::Value();
template <> bool RemoteValue<bool>::Value();
template <> std::string RemoteValue<std::string>::Value();

class RemoteFloat final : public RemoteValue<float> {
public:
    using RemoteValue::RemoteValue;
};
class RemoteInt final : public RemoteValue<int> {
public:
    using RemoteValue::RemoteValue;
};
class RemoteBool final : public RemoteValue<bool> {
public:
    using RemoteValue::RemoteValue;
};
class RemoteString final : public RemoteValue<std::string> {
public:
    using RemoteValue::RemoteValue;
};

void RegisterRemoteFloatType();
void RegisterRemoteIntType();
void RegisterRemoteBoolType();
void RegisterRemoteStringType();

} // namespace Remoting
