#pragma once
// The system clipboard (UTF-8 text). Headless runs, where no display shares a clipboard, use one
// held in the process, so copy and paste still work inside the application.
#include <string>

namespace Orvana::Platform::Clipboard {

std::string GetText();
// False when the system refused the text; the in-process copy holds it all the same.
bool SetText(const std::string& text);
bool HasText();

} // namespace Orvana::Platform::Clipboard
