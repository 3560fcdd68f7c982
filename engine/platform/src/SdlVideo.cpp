#include "SdlVideo.h"

#include <cstring>
#include <mutex>

namespace Orvana::Platform::detail {

SdlSubsystem::SdlSubsystem(Uint32 flags) : _flags(flags) {
    static std::once_flag once;
    std::call_once(once, [] {
        // We own main(); SDL must not expect its own entry point.
        SDL_SetMainReady();
        // Long input-method compositions arrive whole instead of cut at 32 bytes.
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        // A reading application has no reason to switch the desktop's compositor off.
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    });
    _ok = SDL_InitSubSystem(flags) == 0;
    if (!_ok) _error = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (_ok) SDL_QuitSubSystem(_flags);
}

bool IsHeadlessDriver(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

} // namespace Orvana::Platform::detail
