#pragma once
// Pins a canvas scaler to constant pixel size.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Canvas.h>

namespace Utils {

class AspectRatioCanvasScaler : public Orvana::Component {
public:
    Orvana::Ref<Orvana::UI::CanvasScaler> Scaler;

protected:
    void LateUpdate() override {
        if (Scaler) Scaler->UiScaleMode = Orvana::UI::CanvasScaler::EScaleMode::ConstantPixelSize;
    }
};

void RegisterAspectRatioCanvasScalerType();

} // namespace Utils
