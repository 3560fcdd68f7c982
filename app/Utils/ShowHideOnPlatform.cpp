#include "Utils/ShowHideOnPlatform.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterShowHideOnPlatformType() {
    using namespace Orvana;
    RegisterEnum<Platform::EPlatform>({{"LinuxPlayer", 0},
                                       {"WindowsPlayer", 1},
                                       {"OSXPlayer", 2},
                                       {"Android", 3},
                                       {"IPhonePlayer", 4},
                                       {"WebGL", 5},
                                       {"LinuxEditor", 6},
                                       {"WindowsEditor", 7},
                                       {"OSXEditor", 8}});
    TypeBuilder<ShowHideOnPlatform>("ShowHideOnPlatform")
        .Base<Component>()
        .Field("Enable", &ShowHideOnPlatform::Enable)
        .Field("Platforms", &ShowHideOnPlatform::Platforms)
        .Field("Objects", &ShowHideOnPlatform::Objects);
}

} // namespace Utils
