#pragma once
// The container that lifted tooltip panels move into while shown.
#include "Utils/Singleton.h"

namespace Orvana::UI {

class TooltipRoot final : public ::Utils::Singleton<TooltipRoot> {};

void RegisterTooltipRootType();

} // namespace Orvana::UI
