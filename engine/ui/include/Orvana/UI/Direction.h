#pragma once
// Which way the interface reads: right to left while the current language is written that way.
#include <string_view>

namespace Orvana::UI {

bool IsRightToLeftLanguage(std::string_view code);
// The current language of LocalizationManager::Shared() reads right to left.
bool LayoutIsRightToLeft();

} // namespace Orvana::UI
