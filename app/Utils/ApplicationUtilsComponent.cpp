#include "Utils/ApplicationUtilsComponent.h"

#include "Utils/ApplicationUtils.h"

void ApplicationUtilsComponent::Quit(int code) {
    ApplicationUtils::Quit(code);
}
