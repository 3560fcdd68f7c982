#include "Utils/Singleton.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterSingletonBaseType() {
    using namespace Orvana;
    TypeBuilder<SingletonBase>("Singleton")
        .Base<FixedBehaviour>()
        .Field("IsPersistent", &SingletonBase::IsPersistent)
        .Field("ReplaceWithNewest", &SingletonBase::ReplaceWithNewest);
}

} // namespace Utils
