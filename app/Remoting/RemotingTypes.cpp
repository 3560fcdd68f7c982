#include "Remoting/RemotingTypes.h"

#include "Remoting/RemoteConfigurableComponent.h"
#include "Remoting/RemoteValues.h"

namespace Orvana::App {

// One line per class, bases first.
void RegisterRemotingTypes() {
    ::Remoting::RegisterRemoteFloatType();
    ::Remoting::RegisterRemoteIntType();
    ::Remoting::RegisterRemoteBoolType();
    ::Remoting::RegisterRemoteStringType();
    ::Remoting::RegisterRemoteConfigurableComponentType();
}

} // namespace Orvana::App
