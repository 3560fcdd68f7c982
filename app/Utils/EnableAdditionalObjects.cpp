/*
 * Registers the component with its object list, so that scene data can name the objects that
 * follow it.
 */
#include "Utils/EnableAdditionalObjects.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterEnableAdditionalObjectsType() {
    using namespace Orvana;
    TypeBuilder<EnableAdditionalObjects>("EnableAdditionalObjects")
        .Base<Component>()
        .Field("objects", &EnableAdditionalObjects::objects);
}

} // namespace Utils
