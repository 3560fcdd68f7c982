#include "Orvana/Platform/Clipboard.h"

#include "SdlVideo.h"

#include <mutex>

namespace Orvana::Platform::Clipboard {
namespace {
std::mutex mutex;
std::string localText;

// Only a real display shares a clipboard with other programs.
bool SystemClipboardAvailable() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && !detail::IsHeadlessDriver(SDL_GetCurrentVideoDriver());
}
} // namespace

std::string GetText() {
    if (SystemClipboardAvailable()) {
        char* text = SDL_GetClipboardText();
        std::string result = text != nullptr ? text : "";
        SDL_free(text);
        return result;
    }
    std::lock_guard lock(mutex);
    return localText;
}

bool SetText(const std::string& text) {
    {
        std::lock_guard lock(mutex);
        localText = text;
    }
    if (!SystemClipboardAvailable()) return true;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool HasText() {
    return !GetText().empty();
}

} // namespace Orvana::Platform::Clipboard
