#include "Utils/ApplicationUtils.h"

#include <Orvana/Core/Runtime.h>

namespace ApplicationUtils {

void Quit() {
    Orvana::Runtime::Get().Quit();
}
void Quit(int code) {
    Orvana::Runtime::Get().Quit(code);
}

} // namespace ApplicationUtils
