#include "Utils/AspectRatioCanvasScaler.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterAspectRatioCanvasScalerType() {
    using namespace Orvana;
    TypeBuilder<AspectRatioCanvasScaler>("AspectRatioCanvasScaler")
        .Base<Component>()
        .Field("Scaler", &AspectRatioCanvasScaler::Scaler);
}

} // namespace Utils
