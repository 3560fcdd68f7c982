#include "Utils/ApplicationUtilsComponent.h"

#include "Utils/ApplicationUtils.h"

#include <Orvana/Core/Serialization.h>

void ApplicationUtilsComponent::Quit(int code) {
    ApplicationUtils::Quit(code);
}

void RegisterApplicationUtilsComponentType() {
    using namespace Orvana;
    TypeBuilder<ApplicationUtilsComponent>("ApplicationUtilsComponent")
        .Base<Component>()
        .Method("Quit", &ApplicationUtilsComponent::Quit);
}
